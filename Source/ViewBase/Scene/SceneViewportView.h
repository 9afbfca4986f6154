#pragma once

#include "ViewBase/Framework/BaseViewportView.h"

class ASceneToolGizmo;
class UBorder;
class UButtonBaseWidget;
class UButtonTextWidget;
struct LineDragLengthRequest;

// The bars over the 3D view: the gizmo's modes, space and snapping; the camera's popups; the switch that hides the
// signs of lights; and, in the viewer of a shared solution, the settings. It mirrors the gizmo and keeps no state.
class USceneViewportView : public UBaseViewportView {
public:
    USceneViewportView();

    void ShowByWorkType() override;
    // "GizmoLock" writes the snapping step of the current mode again.
    void UpdateButton(const QString& Name);

private:
    void GizmoOnClick(UButtonBaseWidget* Button);
    void RoamOnClick(UButtonBaseWidget* Button);
    void ToolOnClick(UButtonBaseWidget* Button);
    void GizmoOnChange();
    // Offers the length that a moulding's point was dragged, to confirm or to type exactly.
    void FixedValueOnNeed(const std::shared_ptr<LineDragLengthRequest>& Request);
    // Below the bar, at the button's left edge.
    void ShowPopupBelow(int PopupType, const QWidget* Button, const QWidget* Bar) const;

    UBorder* BDRGizmo_L;
    UBorder* BDRGizmo_S;
    UWidget* HZBGizmo;
    UButtonBaseWidget* BTNGizmoSelect;
    UButtonBaseWidget* BTNGizmoTransform;
    UButtonBaseWidget* BTNGizmoRotate;
    UButtonBaseWidget* BTNGizmoScale;
    UButtonBaseWidget* BTNGizmoSpace;
    UButtonBaseWidget* BTNGizmoLock;
    UButtonTextWidget* BTNGizmoLockNumber;
    UButtonBaseWidget* BTNHideAssist;
    UWidget* BDRRoam;
    UButtonBaseWidget* BTNCameraInfo;
    UButtonBaseWidget* BTNRoamSpeed;
    UButtonBaseWidget* BTNRoamType;
    UWidget* BDRSetting;
    UButtonBaseWidget* BTNSetting;
    WeakObject<ASceneToolGizmo> Gizmo;
};
