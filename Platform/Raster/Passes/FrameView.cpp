#include "Platform/Raster/Passes/FrameView.h"

FFrameView::FFrameView(const FSceneView& View, QSize InSize, FVector2D Jitter)
    : Size(InSize), bPerspective(View.IsPerspective()), Eye(View.Location), Ahead(View.Rotation.GetForwardVector())
{
    const FVector2D Pixels(Size.width(), Size.height());
    // The flip puts the picture's top row first, as our images have it, and so makes front faces clockwise.
    const FTransform FlipAndShift{.Translation = {-2.0 * Jitter / Pixels, 0}, .Scale3D = {1, -1, 1}};
    ToClip = FlipAndShift.ToMatrix() * View.GetViewProjectionMatrix();

    const FMatrix Projection = View.GetProjectionMatrix();
    StepX = View.Rotation.GetRightVector() * (2 / Projection[0][0] / Pixels.x);
    StepY = View.Rotation.GetUpVector() * (-2 / Projection[1][1] / Pixels.y);
    const FVector2f FirstPixel = Jitter + 0.5 - Pixels / 2.0;
    Corner = StepX * FirstPixel.x + StepY * FirstPixel.y;
}

FVector3f FFrameView::PositionAt(const FVector2f& Pixel, float Distance) const
{
    return Eye + Ahead * Distance + (Corner + StepX * Pixel.x + StepY * Pixel.y) * (bPerspective ? Distance : 1);
}

void FFrameView::SetUniforms(GlProgram& Program) const
{
    constexpr FVector4f PerspectiveDepth(FSceneView::NearPlane, 0, 1, -1);
    constexpr FVector4f OrthographicDepth(-FSceneView::OrthoDepth, 2 * FSceneView::OrthoDepth, 1, 0);
    Program.Set("Eye", Eye);
    Program.Set("Ahead", Ahead);
    Program.Set("Corner", Corner);
    Program.Set("StepX", StepX);
    Program.Set("StepY", StepY);
    Program.Set("Perspective", bPerspective ? 1.0f : 0.0f);
    Program.Set("DepthToDistance", bPerspective ? PerspectiveDepth : OrthographicDepth);
    Program.Set("LastPixel", FIntPoint(Size.width(), Size.height()) - 1);
}
