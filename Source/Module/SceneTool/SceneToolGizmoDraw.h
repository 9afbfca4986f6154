#pragma once

#include "Module/SceneTool/SceneToolGizmoState.h"

#include <glm/gtc/matrix_transform.hpp>

class FPrimitiveDrawInterface;
struct FSceneView;

// How one view sees the gizmo: whether it looks along a world plane, and the scale that keeps the handles' size on
// the screen.
struct FGizmoSpaceDescriptor {
    FGizmoSpaceDescriptor(const FSceneView& View, const FVector& Location, bool bInLocalSpace, float SizeFactor);

    bool bPerspective = true;
    bool bLocalSpace = false;
    // An orthographic view that looks along Z, Y or X.
    bool bOrthoXY = false;
    bool bOrthoXZ = false;
    bool bOrthoYZ = false;
    // World units of two pixels at the gizmo.
    double UniformScale = 1;
    // The uniform scale, but 1 along the axis that an orthographic view looks along.
    FVector Scale{1};
};

// A band between two radii about a centre, for the rings of the rotate mode.
struct FGizmoThickArcParams {
    FPrimitiveDrawInterface* Drawer = nullptr;
    FVector Position{0};
    const class UMaterialInterface* Material = nullptr;
    float InnerRadius = 0;
    float OuterRadius = 0;
};

namespace GizmoDraw {

double GetScreenScale(const FSceneView& View, const FVector& Location, float SizeFactor);
// The unit direction on the screen from Origin to End; Previous when neither way of projecting them works.
FVector2D ScreenDirection(const FSceneView& View, const FVector& Origin, const FVector& End, const FVector2D& Previous);
// The highlight colour while the current axis holds Bit, else the axis' own colour.
FLinearColor Highlight(const SceneToolGizmoState& State, int Bit, const FLinearColor& Own);

} // namespace GizmoDraw
