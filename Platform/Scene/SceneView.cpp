#include "Platform/Scene/SceneView.h"

namespace {

FVector2D SizeOf(const FSceneView& View)
{
    return {std::max(View.Size.width(), 1), std::max(View.Size.height(), 1)};
}

// Half the picture's width and height: in centimetres, or for a perspective view at a distance of 1.
FVector2D HalfExtent(const FSceneView& View)
{
    constexpr double Least = 1e-5;
    constexpr double WidestFieldOfView = 179;
    const double HalfWidth = View.IsPerspective()
                                 ? std::tan(glm::radians(std::clamp(View.FieldOfView, Least, WidestFieldOfView)) / 2)
                                 : std::max(View.OrthoWidth, Least) / 2;
    return HalfWidth * SizeOf(View) / SizeOf(View).x;
}

// Right, up and ahead. Rounding errors are dropped, so a view straight down has exact zeros.
glm::dmat3 AxesOf(const FRotator& Rotation)
{
    constexpr double RoundingError = 1e-12;
    glm::dmat3 Axes(Rotation.GetRightVector(), Rotation.GetUpVector(), Rotation.GetForwardVector());
    for (int Axis = 0; Axis < 3; ++Axis)
        Axes[Axis] *= glm::step(RoundingError, glm::abs(Axes[Axis]));
    return Axes;
}

} // namespace

FMatrix FSceneView::GetViewMatrix() const
{
    const glm::dmat3 ToView = glm::transpose(AxesOf(Rotation));
    FMatrix Matrix(ToView);
    Matrix[3] = FVector4(ToView * -Location, 1);
    return Matrix;
}

FMatrix FSceneView::GetProjectionMatrix() const
{
    const FVector2D Scale = 1.0 / HalfExtent(*this);
    if (IsPerspective())
        return {{Scale.x, 0, 0, 0}, {0, Scale.y, 0, 0}, {0, 0, 1, 1}, {0, 0, -2 * NearPlane, 0}};
    return {{Scale.x, 0, 0, 0}, {0, Scale.y, 0, 0}, {0, 0, 1 / OrthoDepth, 0}, {0, 0, 0, 1}};
}

FViewRay FSceneView::Deproject(const FVector2D& Pixel) const
{
    return FViewRays(*this)(Pixel);
}

FViewRays::FViewRays(const FSceneView& View)
    : Location(View.Location),
      Size(SizeOf(View)),
      HalfExtent(::HalfExtent(View)),
      Axes(AxesOf(View.Rotation)),
      bPerspective(View.IsPerspective())
{
}

FViewRay FViewRays::operator()(const FVector2D& Pixel) const
{
    const FVector2D Offset = (Pixel / Size * 2.0 - 1.0) * FVector2D(1, -1) * HalfExtent;
    if (bPerspective)
        return {Location, glm::normalize(Axes * FVector(Offset, 1))};
    return {Location + Axes * FVector(Offset, 0), Axes[2]};
}

FViewRay FSceneView::GetPickRay(const FVector2D& Pixel) const
{
    FViewRay Ray = Deproject(Pixel);
    if (!IsPerspective())
        Ray.Origin -= Ray.Direction * OrthoDepth;
    return Ray;
}

std::optional<FVector2D> FSceneView::Project(const FVector& Point) const
{
    const FVector4 Clip = GetViewProjectionMatrix() * FVector4(Point, 1);
    if (Size.isEmpty() || !Math::IsFinite(Clip) || Clip.w <= 0)
        return std::nullopt;
    return (FVector2D(Clip.x, -Clip.y) / Clip.w + 1.0) / 2.0 * SizeOf(*this);
}

double FSceneView::GetPixelWorldSize(const FVector& Point) const
{
    if (Size.isEmpty())
        return 0;
    const double Depth = IsPerspective() ? std::abs(glm::dot(Point - Location, Rotation.GetForwardVector())) : 1;
    return 2 * HalfExtent(*this).x * Depth / Size.width();
}
