#pragma once

#include "ModuleBase/Element/ElementTypes.h"
#include "Platform/Core/Strings.h"
#include "Platform/Core/Text.h"
#include "ViewBase/Framework/Popup/BasePopupView.h"
#include "ViewBase/Param/ParamValueNotice.h"

class UButtonBaseWidget;
class UCheckTextWidget;
class UComboBoxWidget;
class UNumberWidget;
class UParamValueFloatView;

// How fast the plan pans and zooms, as whole levels.
class UHomeSpeedView : public UBasePopupView {
public:
    UHomeSpeedView();

protected:
    void NativeInit() override;
    void NativeShow(FVector2D Position) override;

private:
    void SpeedOnCommit(UNumberWidget* Box, float Value);

    UNumberWidget* NMBMoveSpeed;
    UNumberWidget* NMBScaleSpeed;
    float BaseMoveSpeed = 1;
    float BaseScaleSpeed = 1;
};

// The storeys: choose the one that is edited, add one above or below, delete one, and set its height.
class UHomeLayerView : public UBasePopupView, public IParamValueNotice {
public:
    UHomeLayerView();

    void NoticeValueChange(const QString& ParamKey, UBaseParamValueView* View) override;

    FText BottomLayerName{"HomeLayer", "BottomLayerName", "地下"};
    FText LayerName{"HomeLayer", "LayerName", "层"};
    float TitleWidth = 70;

protected:
    void NativeInit() override;
    void NativeShow(FVector2D Position) override;

private:
    void ButtonOnClick(UButtonBaseWidget* Button);
    void ListOnSelect(const QString& Option);
    void BuildList();
    void FillEditors();
    void ShowUsedArea();
    QString GetLayerName(int Level) const;

    UComboBoxWidget* CBBList;
    UButtonBaseWidget* BTNInsert;
    UButtonBaseWidget* BTNAdd;
    UButtonBaseWidget* BTNDelete;
    UParamValueFloatView* PV_LayerHeight;
    UParamValueFloatView* PV_BottomSize;
    UTextBlock* TBKUseArea;
    StringMap<int> LayerNameMap;
    int LowestLevel = 0;
    int HighestLevel = 0;
};

// Which kinds of elements the plan shows.
class UHomeShowView : public UBasePopupView {
public:
    UHomeShowView();

    // Every kind of element; a kind without a name gets no box.
    std::map<EElementActorType, FText> TypeNameMap;

protected:
    void NativeInit() override;
    void NativeShow(FVector2D Position) override;

private:
    static constexpr int BoxHeight = 25;
    static constexpr int BoxesMargin = 10;

    void TypeOnCheck(UCheckTextWidget* Box);

    UVerticalBox* VCBElement;
    std::vector<std::pair<EElementActorType, UCheckTextWidget*>> TypeBoxes;
};
