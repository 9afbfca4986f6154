#pragma once

#include "Platform/Raster/Gl/GlProgram.h"
#include "Platform/Scene/SceneView.h"

// A view as the passes need it: at the resolution of their targets, shifted by a fraction of a pixel.
struct FFrameView {
    FFrameView(const FSceneView& View, QSize InSize, FVector2D Jitter = {});

    FVector3f PositionAt(const FVector2f& Pixel, float Distance) const;
    // Those of Surface.glsl.
    void SetUniforms(GlProgram& Program) const;

    QSize Size;
    FMatrix ToClip;
    bool bPerspective;
    FVector3f Eye;
    FVector3f Ahead;
    FVector3f StepX;
    FVector3f StepY;
    FVector3f Corner;
};
