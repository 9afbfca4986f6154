#include "Platform/Raster/Passes/OverlayGeometry.h"

#include "Platform/Raster/Passes/MeshDrawer.h"

namespace {

constexpr int QuadCorners[] = {0, 1, 2, 2, 1, 3};

// Cuts a line down to what lies before the near plane and not far off the picture. False when nothing is left.
bool ClipLine(FVector4& Start, FVector4& End)
{
    constexpr double Guard = 1.5;
    constexpr FVector4 Planes[] = {
        {0, 0, 1, 1}, {1, 0, 0, Guard}, {-1, 0, 0, Guard}, {0, 1, 0, Guard}, {0, -1, 0, Guard}};
    for (const FVector4& Plane : Planes) {
        const double AtStart = glm::dot(Plane, Start);
        const double AtEnd = glm::dot(Plane, End);
        if (AtStart < 0 && AtEnd < 0)
            return false;
        if (AtStart < 0 || AtEnd < 0)
            (AtStart < 0 ? Start : End) = glm::mix(Start, End, AtStart / (AtStart - AtEnd));
    }
    return true;
}

} // namespace

OverlayGeometry::OverlayGeometry(const FSceneView& SceneView, const FFrameView& InView)
    : View(InView),
      Size(View.Size.width(), View.Size.height()),
      PixelRatio(SceneView.DevicePixelRatio),
      PixelWidth(glm::length(View.StepX))
{
}

OverlayGeometry::Vertices OverlayGeometry::OfLines(std::span<const FLine> Lines, EDepthGroup Group) const
{
    std::vector<std::pair<double, const FLine*>> Sorted;
    for (const FLine& Line : Lines)
        if (Line.DepthGroup == Group)
            Sorted.emplace_back(static_cast<float>((View.ToClip * FVector4(Line.Start + Line.End, 2)).z), &Line);
    std::ranges::stable_sort(Sorted, std::greater(), [](const auto& Entry) { return Entry.first; });
    Vertices Result;
    for (const auto& [Depth, Line] : Sorted)
        AddLine(*Line, Result);
    return Result;
}

OverlayGeometry::Vertices OverlayGeometry::OfTriangles(std::span<const FPrimitiveDrawInterface::FCorner> Corners,
                                                       EDepthGroup Group) const
{
    Vertices Result;
    for (const auto& Corner : Corners) {
        const FVector4 Clip = View.ToClip * FVector4(Corner.Position, 1);
        Result.push_back({Clip, ToStored(Corner.Color), {0, 1, 0, ToleranceAt(Clip.w, Group)}});
    }
    return Result;
}

OverlayGeometry::Vertices OverlayGeometry::OfBillboard(const FBillboard& Billboard) const
{
    const FVector4 Clip = View.ToClip * FVector4(Billboard.Position, 1);
    if (Clip.z < -Clip.w)
        return {};
    const FVector4 Centre = ToScreen(Clip);
    const double Aspect = static_cast<double>(Billboard.Sprite->GetSizeX()) / Billboard.Sprite->GetSizeY();
    const FVector2D Extent = FVector2D(Aspect, 1) * (Billboard.Size * PixelRatio);
    // The icon of a lamp on a wall is not cut in half by that wall.
    const float Tolerance = ToleranceAt(Clip.w, EDepthGroup::World) * std::max(Billboard.Size / 4, 1.0f);
    Vertices Result;
    for (const int Corner : QuadCorners) {
        const FVector2D UV(Corner % 2, Corner / 2);
        Result.push_back({ToClip(FVector2D(Centre) + (UV - 0.5) * Extent, Centre.z), FVector4f(1), {UV, 0, Tolerance}});
    }
    return Result;
}

FVector4 OverlayGeometry::ToScreen(const FVector4& Clip) const
{
    return {(FVector2D(Clip) / Clip.w + 1.0) / 2.0 * Size, Clip.z / Clip.w, Clip.w};
}

FVector4f OverlayGeometry::ToClip(const FVector2D& Pixel, double Depth) const
{
    return {Pixel / Size * 2.0 - 1.0, Depth, 1};
}

float OverlayGeometry::ToleranceAt(double ClipW, EDepthGroup Group) const
{
    constexpr double PlanTolerance = 0.05;
    // The scene's depth may be coarser than the picture, and a floor is seen at a slant.
    constexpr double PixelsOfSlant = 8;
    if (Group == EDepthGroup::Foreground)
        return 1;
    if (!View.bPerspective)
        return PlanTolerance / (2 * FSceneView::OrthoDepth);
    return static_cast<float>(FSceneView::NearPlane * PixelsOfSlant * PixelWidth * PixelRatio /
                              std::max(ClipW, FSceneView::NearPlane));
}

void OverlayGeometry::AddLine(const FLine& Line, Vertices& Target) const
{
    FVector4 Start = View.ToClip * FVector4(Line.Start, 1);
    FVector4 End = View.ToClip * FVector4(Line.End, 1);
    if (!ClipLine(Start, End))
        return;
    FVector4 Ends[] = {ToScreen(Start), ToScreen(End)};
    const bool bDot = Line.Start == Line.End;
    const FVector2D Along = bDot ? FVector2D(1, 0) : Math::SafeNormal(FVector2D(Ends[1] - Ends[0]));
    const FVector2D Across(-Along.y, Along.x);

    double Widths[2];
    for (const int Side : {0, 1}) {
        const double Wanted =
            Line.bScreenSpace ? Line.Thickness * PixelRatio : Line.Thickness / (PixelWidth * Ends[Side].w);
        Widths[Side] = std::max(Wanted, PixelRatio);
        // A level or upright line of a drawing covers whole pixels, and so is crisp.
        for (const int Axis : {0, 1})
            if (!View.bPerspective && Math::IsNearlyZero(Along[Axis], 1e-6)) {
                Widths[Side] = std::round(Widths[Side]);
                Ends[Side][Axis] = std::floor(Ends[Side][Axis] - Widths[Side] / 2 + 0.501) + Widths[Side] / 2;
            }
    }

    const FVector4f Color = ToStored(ToRgba(Line.Color));
    for (const int Corner : QuadCorners) {
        const int Side = Corner / 2;
        const double Half = Widths[Side] / 2;
        // Square caps close the corners of an outline; where colour is translucent they would show as dots.
        const double Cap = bDot || Line.Color.A >= 1 ? Half : 0;
        const double Aside = Corner % 2 == 0 ? -Half - 0.5 : Half + 0.5;
        const FVector2D Pixel = FVector2D(Ends[Side]) + Along * (Side == 0 ? -Cap : Cap) + Across * Aside;
        Target.push_back(
            {ToClip(Pixel, Ends[Side].z), Color, {Aside, Half, 0, ToleranceAt(Ends[Side].w, Line.DepthGroup)}});
    }
}
