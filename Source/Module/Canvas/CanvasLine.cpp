#include "Module/Canvas/CanvasLine.h"

#include "Module/Canvas/CanvasProxy.h"
#include "Platform/World/Components/LineBatchComponent.h"

namespace {

constexpr int ArcPoints = 24;
// In widths of the solid line.
constexpr double DashLength = 2.5;
constexpr double DashWidth = 1.5;
// A line so long, or so thin, that it would have more gets longer dashes.
constexpr int MostDashes = 4000;

struct Pen {
    ULineBatchComponent& Batch;
    double Z;
    double Unit;

    void DrawSolid(const FVector2D& Start, const FVector2D& End, const FLinearColor& Color, double Width) const
    {
        Batch.DrawLine(FVector(Start, Z), FVector(End, Z), Color, EDepthGroup::World, static_cast<float>(Width));
    }

    void DrawDashed(const FVector2D& Start, const FVector2D& End, const FLinearColor& Color, double Width) const
    {
        const double Length = glm::distance(Start, End);
        const double Dash = std::max(DashLength * Width, Length / (2 * MostDashes));
        for (double From = 0; From < Length; From += 2 * Dash)
            DrawSolid(glm::mix(Start, End, From / Length), glm::mix(Start, End, std::min((From + Dash) / Length, 1.0)),
                      Color, DashWidth * Width);
    }

    void Draw(const FVector2D& Start, const FVector2D& End, const FLineProxyData& Look) const
    {
        if (!Math::IsFinite(End - Start))
            return;
        if (Look.Style == ELineStyle::Solid)
            DrawSolid(Start, End, Look.Color, Look.Width * Unit);
        else if (Look.Style == ELineStyle::Dashed)
            DrawDashed(Start, End, Look.Color, Look.Width * Unit);
    }

    void DrawArc(const FArcProxyData& Arc) const
    {
        const auto PointAt = [&](int Index) {
            const double Angle =
                (Arc.Direction > 0 ? Arc.StartAngle : Arc.EndAngle) + Arc.Angle * Index / (ArcPoints - 1);
            return Arc.Center + Arc.Radius * FVector2D(std::cos(Angle), std::sin(Angle));
        };
        for (int Index = 1; Index < ArcPoints; ++Index)
            Draw(PointAt(Index - 1), PointAt(Index), Arc);
    }
};

} // namespace

ACanvasLine::ACanvasLine() : LineBatcherCOM(CreateComponent<ULineBatchComponent>("TipLineComponent"))
{
    SetRootComponent(LineBatcherCOM);
}

void ACanvasLine::Redraw(const FCanvasLineProxy& Proxy, double Unit)
{
    LineBatcherCOM->Flush();
    const Pen Lines{*LineBatcherCOM, static_cast<double>(Proxy.Depth), Unit};
    for (const FLineProxyData& Segment : Proxy.Segments)
        Lines.Draw(Segment.Start, Segment.End, Segment);
    for (const FArcProxyData& Arc : Proxy.Arcs)
        Lines.DrawArc(Arc);
}
