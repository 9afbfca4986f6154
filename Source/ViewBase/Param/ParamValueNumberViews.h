#pragma once

#include "ViewBase/Param/BaseParamValueView.h"

class UAnglePanelWidget;
class UButtonTextWidget;
class UComboBoxWidget;
class UNumberWidget;
class UWrapBox;
enum class ETextCommit;

// A number; while it is spun or typed the objects follow at once, and the owner hears when the entry ends.
class UParamValueFloatView : public TParamValueView<FParamValueFloat> {
public:
    static inline const QString LayoutPath = "/VeloraCanvasLogic/ViewBase/Common/ParamValue/BP_ParamValueFloatView";

    UParamValueFloatView();

    // Links a dial that shows the value and sets it when dragged.
    void SetAnglePanel(UAnglePanelWidget* Dial);

    UNumberWidget* NMBValue;
    bool bHaveChangeCommit = true;
    QPointer<UAnglePanelWidget> AnglePanelWidget;

protected:
    void InitValueType() override { ValueType = 1; }
    void NativeInit() override;
    void NativeUpdateValue() override;
    void NativeBackValue() override;

private:
    void NumberOnChange(UNumberWidget* Widget, float Value, ETextCommit Kind);
    void AngleOnChange(float Angle, bool bMoving);

    // From the stored value to the shown one.
    float ValueScale = 1;
    bool bAngleChanging = false;
};

// The float is the index of the chosen option.
class UParamValueFloatComboView : public TParamValueView<FParamValueFloat> {
public:
    static inline const QString LayoutPath =
        "/VeloraCanvasLogic/ViewBase/Common/ParamValue/BP_ParamValueFloatComboView";

    UParamValueFloatComboView();

    UComboBoxWidget* CBXValue;

protected:
    void InitValueType() override { ValueType = 1; }
    void NativeInit() override;
    void NativeUpdateValue() override;

private:
    void ComboOnSelect();
};

// One button per option; the float is the index of the chosen one.
class UParamValueFloatDirectView : public TParamValueView<FParamValueFloat> {
public:
    static inline const QString LayoutPath =
        "/VeloraCanvasLogic/ViewBase/Common/ParamValue/BP_ParamValueFloatDirectView";

    UParamValueFloatDirectView();

    UWrapBox* WRBValue;
    float InnerPaddingLeft = 0;
    std::vector<UButtonTextWidget*> OptionButtonList;
    UButtonTextWidget* SelectOption = nullptr;

protected:
    void InitValueType() override { ValueType = 1; }
    void NativeInit() override;
    void NativeUpdateValue() override;

private:
    void OptionOnClick(UButtonTextWidget* Button);
    void Deselect();
};

// Two or three numbers with axis captions. With several objects, each axis on which they agree shows their value.
template <class Param, int AxisCount>
class TParamValueAxesView : public TParamValueView<Param> {
public:
    TParamValueAxesView();

    std::array<UTextBlock*, AxisCount> TBKNames;
    std::array<UNumberWidget*, AxisCount> NMBValues;
    bool bHaveChangeCommit = true;

protected:
    void NativeInit() override;
    void NativeUpdateValue() override;

    // The vector editor scales what it shows; the size editor does not.
    float ValueScale = 1;
    bool bScaled = false;

private:
    void NumberOnChange(UNumberWidget* Widget, float Value, ETextCommit Kind);
};

class UParamValueSizeView : public TParamValueAxesView<FParamValueSize, 2> {
public:
    static inline const QString LayoutPath = "/VeloraCanvasLogic/ViewBase/Common/ParamValue/BP_ParamValueSizeView";

protected:
    void InitValueType() override { ValueType = 2; }
};

class UParamValueVectorView : public TParamValueAxesView<FParamValueVector, 3> {
public:
    static inline const QString LayoutPath = "/VeloraCanvasLogic/ViewBase/Common/ParamValue/BP_ParamValueVectorView";

    UParamValueVectorView() { bScaled = true; }

protected:
    void InitValueType() override { ValueType = 3; }
};

extern template class TParamValueAxesView<FParamValueSize, 2>;
extern template class TParamValueAxesView<FParamValueVector, 3>;
