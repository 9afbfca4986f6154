#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Math.h"

#include <QString>

#include <memory>

class UMaterialInterface;

// The axes of a handle or of the gizmo's highlight, as bits.
namespace GizmoAxis {
inline constexpr int None = 0;
inline constexpr int X = 1;
inline constexpr int Y = 2;
inline constexpr int Z = 4;
inline constexpr int XY = X | Y;
inline constexpr int XZ = X | Z;
inline constexpr int YZ = Y | Z;
inline constexpr int XYZ = X | Y | Z;
inline constexpr int Screen = 8;
} // namespace GizmoAxis

// The modes of the gizmo; None shows no handles.
namespace GizmoMode {
inline constexpr int None = 0;
inline constexpr int Move = 1;
inline constexpr int Rotate = 2;
inline constexpr int Scale = 3;
} // namespace GizmoMode

// What the gizmo shares with its drawing: materials and colours, the orientation, what is hovered, and what the
// drawing of the last frame found out (the handles' scale, the screen directions, the rotation label).
struct SceneToolGizmoState {
    std::shared_ptr<const UMaterialInterface> XMaterial;
    std::shared_ptr<const UMaterialInterface> YMaterial;
    std::shared_ptr<const UMaterialInterface> ZMaterial;
    std::shared_ptr<const UMaterialInterface> CurrentAxisMaterial;
    std::shared_ptr<const UMaterialInterface> OpaquePlaneMaterial;
    // Vertex colours: the rings, arcs, ticks and blocks; and the filled inside of a ring.
    std::shared_ptr<const UMaterialInterface> TransparentPlaneMaterial;
    std::shared_ptr<const UMaterialInterface> GridMaterial;

    FLinearColor AxisColorX{0.594f, 0.0197f, 0, 1};
    FLinearColor AxisColorY{0.1349f, 0.3959f, 0, 1};
    FLinearColor AxisColorZ{0.0251f, 0.207f, 0.85f, 1};
    FLinearColor ScreenAxisColor{0.76f, 0.72f, 0.14f, 1};
    // The highlight of the handle under the pointer.
    FColor CurrentColor{.B = 0, .G = 255, .R = 255, .A = 255};
    FColor ArcBallColor{.B = 128, .G = 128, .R = 128, .A = 6};

    // The handle under the pointer, or the one being dragged.
    int CurrentAxis = GizmoAxis::None;
    // The gizmo's orientation: the first selected element's in scale mode or in local space, else the world's.
    FMatrix CustomCoordSystem{1};
    // Which handles the current mode offers.
    int AxesToDraw = 15;
    FVector2D XAxisDir{0};
    FVector2D YAxisDir{0};
    FVector2D ZAxisDir{0};
    // In world units, added to every axis length and ring radius.
    int SizeAdjustment = 0;
    // Degrees of the running rotation, with its sign.
    float RotationDelta = 0;
    bool bDragging = false;
    // Handles follow CustomCoordSystem also in the plan.
    bool bLocalSpace = false;
    bool bSizeFactorEnabled = false;
    float SizeFactor = 1;
    // In the plan, the world radius round the centre that the ring keeps clear, so that a press on the frame of what
    // it turns takes the frame; zero leaves the ring its own size on the screen.
    double RingClearance = 0;
    // The scale at which the handles were drawn in the last frame; the handles' collision follows it.
    FVector DrawScale{10};
    // 1 turns the drawn arc the other way and keeps the label at the ring's start.
    int RotationDirectionMode = 0;
    bool bFullRing = false;
    bool bArcBallEnabled = false;
    bool bScreenRingEnabled = false;
    // In logical pixels of the view.
    FVector2D LabelPosition{0};
    QString LabelText;
    bool bSnappingEnabled = false;
    // Degrees.
    float SnapStep = 0;
    // The rotation summed in the plan, in degrees, where the plan turns through listeners.
    float OrthoAngle = 0;
};
