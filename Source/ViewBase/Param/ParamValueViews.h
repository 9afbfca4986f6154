#pragma once

#include "ViewBase/Param/BaseParamValueView.h"

#include <map>

class UCheckTextWidget;
class UTextBoxWidget;
class UImage;
class UBaseMainView;
class UBasePageView;
class UColorSwatchWidget;
enum class ETextCommit;

// A check box; several different values show the undetermined state.
class UParamValueBoolView : public TParamValueView<FParamValueBool> {
public:
    static inline const QString LayoutPath = "/VeloraCanvasLogic/ViewBase/Common/ParamValue/BP_ParamValueBoolView";

    UParamValueBoolView();

    UCheckTextWidget* CKTValue;

protected:
    void InitValueType() override { ValueType = 0; }
    void NativeInit() override;
    void NativeUpdateValue() override;

private:
    void CheckOnChange();
};

// A text field; several different texts show MultiSignText.
class UParamValueStringView : public TParamValueView<FParamValueString> {
public:
    static inline const QString LayoutPath = "/VeloraCanvasLogic/ViewBase/Common/ParamValue/BP_ParamValueStringView";

    UParamValueStringView();

    UTextBoxWidget* TXBValue;
    FText MultiSignText;

protected:
    void InitValueType() override { ValueType = 5; }
    void NativeInit() override;
    void NativeUpdateValue() override;

private:
    void TextOnCommit(const QString& Text, ETextCommit Kind);
};

// A swatch that opens the colour panel. Live picks are written at once; only a confirmed colour is reported.
class UParamValueColorView : public TParamValueView<FParamValueColor> {
public:
    static inline const QString LayoutPath = "/VeloraCanvasLogic/ViewBase/Common/ParamValue/BP_ParamValueColorView";

    UParamValueColorView();

    // The colour panel's result: 0 restored, 1 confirmed, 2 a live change.
    void ColorPanelOnCallback(const FLinearColor& Color, std::uint8_t State);

    UColorSwatchWidget* ColorValue;
    UTextBlock* MultiText;

protected:
    void InitValueType() override { ValueType = 4; }
    void NativeUpdateValue() override;

private:
    bool ValueOnChange();
    void PlaceBesideOpener(UBaseMainView& MainView, UBasePageView& Panel) const;

    // Each bound parameter's colour when the panel was opened, for a cancel to give back.
    std::map<const FParamValueColor*, FLinearColor> OpenColors;
};
