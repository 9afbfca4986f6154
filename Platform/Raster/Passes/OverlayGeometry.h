#pragma once

#include "Platform/Raster/Passes/FrameView.h"
#include "Platform/Scene/PrimitiveDrawInterface.h"

// The attributes of Overlay.vert.
struct FOverlayVertex {
    FVector4f Clip;
    FVector4f Color;
    FVector4f Shape;
};

// Turns lines, icons and handles into projected triangles.
class OverlayGeometry {
public:
    using Vertices = std::vector<FOverlayVertex>;

    OverlayGeometry(const FSceneView& SceneView, const FFrameView& InView);

    // Those of one group, the farthest first.
    Vertices OfLines(std::span<const FLine> Lines, EDepthGroup Group) const;
    Vertices OfTriangles(std::span<const FPrimitiveDrawInterface::FCorner> Corners, EDepthGroup Group) const;
    Vertices OfBillboard(const FBillboard& Billboard) const;

private:
    // Device pixels in x and y, then depth and the clip coordinate w.
    FVector4 ToScreen(const FVector4& Clip) const;
    FVector4f ToClip(const FVector2D& Pixel, double Depth) const;
    // How far behind a surface something may lie and still count as lying on it, in units of depth.
    float ToleranceAt(double ClipW, EDepthGroup Group) const;
    void AddLine(const FLine& Line, Vertices& Target) const;

    const FFrameView& View;
    FVector2D Size;
    double PixelRatio;
    // Of one device pixel, where w is 1.
    double PixelWidth;
};
