#pragma once

#include "Common/Param/ParamValue.h"
#include "ViewBase/Framework/Page/BasePageView.h"
#include "ViewBase/Framework/ViewDragCall.h"
#include "ViewBase/Framework/ViewTypes.h"
#include "ViewBase/Param/ParamValueNotice.h"

#include <map>

class UButtonBorderTextWidget;
class UButtonBaseWidget;
class UColorPanelView;
class UGradientBar;
class UHueWheel;
class UParamValueFloatView;
class UParamValueStringView;
class UWrapBox;

// One of the fixed colours below the wheel; a release over it picks it.
class UColorPanelColorElement : public UUserWidget {
public:
    UColorPanelColorElement();

    void SetStyleState(bool bHovered, bool bPressed);
    const FLinearColor& GetBorderColor() const { return BorderColor; }

    UColorPanelView* OwnerPanel = nullptr;
    FLinearColor SwatchColor = Colors::White;
    std::map<EViewStyleStateType, FLinearColor> ColorMap;

protected:
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    bool NativeOnMouseButtonUp(const QMouseEvent& Event) override;
    void NativeOnMouseEnter() override;
    void NativeOnMouseLeave() override;
    void paintEvent(QPaintEvent* Event) override;

private:
    FLinearColor BorderColor = Colors::Transparent;
    bool bPressed = false;
};

// Picks one linear colour for the editor that opened it: numbers, hexadecimal texts, a wheel and swatches, all kept in
// step. Every change reaches the editor at once (state 2); closing hands over the colour after Confirm (state 1) or
// the one the panel was opened with (state 0).
class UColorPanelView : public UBasePageView, public IParamValueNotice, public IViewDragCall {
public:
    using FColorCallback = Delegate<void(const FLinearColor&, std::uint8_t)>;
    static constexpr std::uint8_t Restored = 0;
    static constexpr std::uint8_t Confirmed = 1;
    static constexpr std::uint8_t LiveChange = 2;

    UColorPanelView();

    // Ends the pick of the editor that was bound, and gives the callback for the caller to bind.
    FColorCallback& SetColor(const FLinearColor& Color);
    // Shows the colour everywhere and passes it on as a live change.
    void SetShowColor(const FLinearColor& Color, bool bForce);
    const FLinearColor& GetShowColor() const { return ShowColor; }

    // An offset from the wheel's centre, in pixels.
    void PickWheelColor(FVector2D Offset, float Radius);

    // Two digits each of red, green and blue, alpha 1.
    static FLinearColor HexToColor(const QString& Text);
    static float HexPairToFloat(const QString& Text);

    void ViewDragMove(FVector2D Position) override;
    void ViewDragEnd(FVector2D Position) override;

    UParamValueFloatView *ValueR, *ValueG, *ValueB, *ValueH, *ValueS, *ValueV;
    UGradientBar *IMGSignR, *IMGSignG, *IMGSignB, *IMGSignH, *IMGSignS, *IMGSignV;
    UParamValueStringView *Value16Linear, *Value16RGB;
    UHueWheel* BDRColorWheel;
    UWrapBox* WRBColorList;
    UButtonBorderTextWidget *BTNConfirm, *BTNCancel;

protected:
    void NativeInit() override;
    void NativeShow() override;
    void NativeClose() override;

private:
    void ParamOnChange(const ParamValuePtr& Param);
    void ButtonOnClick(UButtonBaseWidget* Button);
    bool OnMouseDownEvent();

    std::shared_ptr<FParamValueFloat> ParamR, ParamG, ParamB, ParamH, ParamS, ParamV;
    std::shared_ptr<FParamValueString> Param16Linear, Param16sRGB;
    FLinearColor OpenColor = Colors::White;
    FLinearColor ShowColor = Colors::White;
    bool bColorUpdating = false;
    bool bConfirm = false;
    FColorCallback ColorCallback;
    FVector2D DragLastPosition{0};
    FVector2D WheelCenter{0};
    float WheelRadius = 0;
};
