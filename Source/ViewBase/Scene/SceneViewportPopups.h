#pragma once

#include "Platform/Core/Text.h"
#include "ViewBase/Framework/Popup/BasePopupView.h"

#include <array>

class ASceneToolGizmo;
class UButtonBaseWidget;
class UCheckTextWidget;
class UNumberWidget;
class UTextBlock;
class USceneViewportView;

// The snapping step of the gizmo's current mode, from presets or typed; stored when the popup closes.
class UGizmoLockView : public UBasePopupView {
public:
    UGizmoLockView();

    // In cm, degrees and hundredths. A move's step is shown in mm, as every length is.
    std::vector<int> TransformValueList{1, 5, 10, 20, 50, 100, 500};
    FText TransformValueName{"GizmoLock", "TransformUnit", "mm"};
    std::vector<int> RotateValueList{1, 5, 10, 15, 30, 45, 90};
    FText RotateValueName{"GizmoLock", "RotateUnit", "°"};
    std::vector<int> ScaleValueList{1, 5, 10, 25, 50, 100, 200};
    FText ScaleValueName{"GizmoLock", "ScaleUnit", "x"};
    // Told of the new step when the popup closes.
    USceneViewportView* Viewport = nullptr;

protected:
    void NativeInit() override;
    void NativeShow(FVector2D Position) override;
    void NativeClose() override;

private:
    void PresetOnCheck(UCheckTextWidget* Box);
    void ValueOnCommit();
    void GizmoOnChange();
    void Relabel(int Mode);
    const std::vector<int>* PresetsOf(int Mode) const;
    void Choose(UCheckTextWidget* Box);

    std::array<UCheckTextWidget*, 7> CKBValue;
    UNumberWidget* NMBValue;
    UCheckTextWidget* SelectValue = nullptr;
    WeakObject<ASceneToolGizmo> Gizmo;
    int ShownMode = 0;
    bool bGizmoChanged = false;
};

// The camera's field of view, height and pitch, and whether its pitch is held.
class UCameraInfoView : public UBasePopupView {
public:
    UCameraInfoView();

    bool IsHovered() const override;

protected:
    void NativeInit() override;
    void NativeShow(FVector2D Position) override;
    void NativeClose() override;
    void NativeOnMouseLeave() override;

private:
    void NumberOnCommit(UNumberWidget* Box, float Value, bool bEnter);

    UButtonBaseWidget* BTNHold;
    UNumberWidget* NMBFOV;
    UNumberWidget* NMBHeight;
    UNumberWidget* NMBAngle;
    UCheckTextWidget* CKTLockAngle;
    // After a commit by Enter the popup counts as under the pointer until the pointer leaves it.
    bool bEnterCommit = false;
};

// How fast the camera roams, as a whole level, and beside it the speed that the level gives.
class URoamSpeedView : public UBasePopupView {
public:
    URoamSpeedView();

    // In m/s, for a speed in cm/s: "0.27 m/s", "3 m/s", "29 m/s".
    static QString SpeedText(double Speed);

protected:
    void NativeInit() override;
    void NativeShow(FVector2D Position) override;

private:
    void ShowSpeed(float Level);

    UNumberWidget* NMBSpeed;
    UTextBlock* TBKSpeed;
    float BaseSpeed = 1000;
};

// Bird's-eye, fly, first person or third person.
class URoamTypeView : public UBasePopupView {
public:
    URoamTypeView();

protected:
    void NativeInit() override;
    void NativeShow(FVector2D Position) override;

private:
    void TypeOnCheck(UCheckTextWidget* Box);
    void Choose(UCheckTextWidget* Box);

    std::array<UCheckTextWidget*, 4> Boxes;
    UCheckTextWidget* Select = nullptr;
};
