#include "Common/Geometry/VisualCenter.h"

#include "Platform/Core/Box.h"
#include "Platform/Core/Geometry.h"

#include <queue>

namespace VisualCenter {
namespace {

struct FPolygonCell {
    FPolygonCell(const FVector2f& InCenter, float InHalfSize, std::span<const FVector2f> Polygon)
        : Center(InCenter),
          HalfSize(InHalfSize),
          Distance(static_cast<float>(PointToPolygonDistance(Center, Polygon))),
          MaxDistance(static_cast<float>(Distance + HalfSize * std::numbers::sqrt2))
    {
    }

    bool operator<(const FPolygonCell& Other) const { return MaxDistance < Other.MaxDistance; }

    FVector2f Center;
    float HalfSize;
    float Distance;
    // No point of the square lies farther inside than this.
    float MaxDistance;
};

using CellQueue = std::priority_queue<FPolygonCell>;
using Box = AxisAlignedBox<FVector2f>;

FPolygonCell GetCentroidCell(std::span<const FVector2f> Polygon)
{
    FVector2D Sum(0), Previous = Polygon.back();
    double Weight = 0;
    for (const FVector2D Vertex : Polygon) {
        const double Cross = Math::Cross(Vertex, Previous);
        Sum += (Vertex + Previous) * Cross;
        Weight += 3 * Cross;
        Previous = Vertex;
    }
    return {Weight != 0 ? FVector2f(Sum / Weight) : Polygon.front(), 0, Polygon};
}

// Cells are counted, not stepped to: far from the origin a small step does not change a float.
CellQueue Cover(const Box& Bounds, float CellSize, std::span<const FVector2f> Polygon)
{
    CellQueue Cells;
    const FVector2f Counts = Bounds.GetSize() / CellSize;
    for (int Column = 0; Column < Math::TruncateToInt(std::ceil(Counts.x)); ++Column)
        for (int Row = 0; Row < Math::TruncateToInt(std::ceil(Counts.y)); ++Row)
            Cells.emplace(Bounds.Min + (FVector2f(Column, Row) + 0.5f) * CellSize, CellSize / 2, Polygon);
    return Cells;
}

} // namespace

FVector2f Find(std::span<const FVector2f> Polygon, float Precision)
{
    if (!std::ranges::all_of(Polygon, [](const FVector2f& Vertex) { return Math::IsFinite(Vertex); }))
        return FVector2f(0);
    const Box Bounds = Box::Around(Polygon);
    const float CellSize = std::min(Bounds.GetExtent().x, Bounds.GetExtent().y);
    if (CellSize == 0)
        return Bounds.Min;

    FPolygonCell Best = GetCentroidCell(Polygon);
    const auto Consider = [&](const FPolygonCell& Cell) {
        if (Cell.Distance > Best.Distance)
            Best = Cell;
    };
    Consider({Bounds.Min + Bounds.GetExtent() / 2.f, 0, Polygon});

    for (CellQueue Cells = Cover(Bounds, std::max(CellSize, Precision), Polygon); !Cells.empty();) {
        const FPolygonCell Cell = Cells.top();
        Cells.pop();
        Consider(Cell);
        if (Cell.MaxDistance - Best.Distance > Precision)
            for (const FVector2f& Quarter : {FVector2f(-1, -1), FVector2f(1, -1), FVector2f(-1, 1), FVector2f(1, 1)})
                Cells.emplace(Cell.Center + Quarter * (Cell.HalfSize / 2), Cell.HalfSize / 2, Polygon);
    }
    return Best.Center;
}

double PointToPolygonDistance(const FVector2f& Point, std::span<const FVector2f> Polygon)
{
    bool bInside = false;
    float Nearest = std::numeric_limits<float>::infinity();
    for (std::size_t Index = 0; Index < Polygon.size(); ++Index) {
        const FVector2f &A = Polygon[Index], &B = Index > 0 ? Polygon[Index - 1] : Polygon.back();
        if ((A.y > Point.y) != (B.y > Point.y) && Point.x < (B.x - A.x) * (Point.y - A.y) / (B.y - A.y) + A.x)
            bInside = !bInside;
        Nearest = std::min(Nearest, Math::SizeSquared(Point - Geometry::NearestPointOnSegment(Point, A, B)));
    }
    return bInside ? std::sqrt(Nearest) : -std::sqrt(Nearest);
}

} // namespace VisualCenter
