// The symbol of a corner widget: the bodies of both walls from the corner to the ends of the sides, and a counter's
// top with its rim.
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidgetPoint.h"
#include "Platform/Core/Geometry.h"

namespace {

constexpr double FloatingHalfThickness = 12;
constexpr double TableRim = 8;

struct FSide {
    FVector2D Direction{0};
    double HalfThickness = FloatingHalfThickness;
    double Length = 0;
    double Depth = 0;
};

} // namespace

struct HomePartWidgetPoint::FFrame {
    FVector2D Corner{0};
    FSide Left;
    FSide Right;
    FVector2D CapStart{0};
    FVector2D CapEnd{0};
};

HomePartWidgetPoint::FFrame HomePartWidgetPoint::GetFrame() const
{
    FFrame Frame;
    const PointPtr Point = CornerPoint.lock();
    const WallPtr Left = LeftSideWall.lock();
    const WallPtr Right = RightSideWall.lock();
    Frame.Left = {{0, 1}, FloatingHalfThickness, LeftLength->Value, LeftDepth->Value};
    Frame.Right = {{-1, 0}, FloatingHalfThickness, RightLength->Value, RightDepth->Value};
    Frame.Corner = Point ? Point->Location : Location;
    if (Point && Left && Right) {
        Frame.Left.Direction = Left->GetDirectionFrom(*Point);
        Frame.Left.HalfThickness = Left->WallWidth->Value;
        Frame.Right.Direction = Right->GetDirectionFrom(*Point);
        Frame.Right.HalfThickness = Right->WallWidth->Value;
    }
    const std::span<const FVector> Outline = Left ? Left->GetOutline() : std::span<const FVector>();
    if (Left && Point && Outline.size() >= 4) {
        const bool bAtFirst = Left->GetPointEnd(*Point) < 0;
        Frame.CapStart = FVector2D(Outline[bAtFirst ? 0 : 2]);
        Frame.CapEnd = FVector2D(Outline[bAtFirst ? 1 : 3]);
    } else if (Left && Point) {
        // Before its outline has come, the wall ends square at the corner.
        const FVector2D Across = Geometry::LeftNormal(Frame.Left.Direction) * Frame.Left.HalfThickness;
        Frame.CapStart = Frame.Corner - Across;
        Frame.CapEnd = Frame.Corner + Across;
    } else {
        // Two walls of 24 mitred at the corner.
        const double Mitre = static_cast<double>(16.970562f * 0.70710677f);
        Frame.CapStart = Location + FVector2D(Mitre, -Mitre);
        Frame.CapEnd = Location + FVector2D(-Mitre, Mitre);
    }
    return Frame;
}

void HomePartWidgetPoint::UpdateProxyData()
{
    FResourceGeometry& Fill = Proxy->Geometry;
    ResetResourceGeometry(Fill);
    Proxy->SignChange();
    const LineProxyPtr Lines = LineProxy.lock();
    if (Lines)
        Lines->Reset();

    FFrame Frame = GetFrame();
    // Side A lies counter-clockwise of side B.
    const bool bLeftFirst = Math::Cross(Frame.Left.Direction, Frame.Right.Direction) < 0;
    const FSide& A = bLeftFirst ? Frame.Left : Frame.Right;
    const FSide& B = bLeftFirst ? Frame.Right : Frame.Left;
    if (bLeftFirst)
        std::swap(Frame.CapStart, Frame.CapEnd);
    const FVector2D Middle = (Frame.CapStart + Frame.CapEnd) / 2.0;
    const FVector2D OutA = Geometry::LeftNormal(A.Direction);
    const FVector2D OutB = Geometry::LeftNormal(B.Direction);

    std::vector<FVector2D> V{
        Middle + OutA * A.HalfThickness + A.Direction * A.Length,
        Middle - OutA * A.HalfThickness + A.Direction * A.Length,
        Frame.CapStart,
        Frame.CapEnd,
        Middle + OutB * B.HalfThickness + B.Direction * B.Length,
        Middle - OutB * B.HalfThickness + B.Direction * B.Length,
    };
    std::vector<int> Triangles{0, 1, 3, 3, 2, 0, 2, 3, 4, 4, 5, 2};
    if (IsTable()) {
        const double DepthA = A.Depth - 2 * A.HalfThickness;
        const double DepthB = B.Depth - 2 * B.HalfThickness;
        const bool bInLine = std::abs(Math::Cross(A.Direction, B.Direction)) <= 1e-8;
        V.resize(14);
        V[6] = V[0] + A.Direction * TableRim;
        V[7] = V[6] + OutA * (DepthA + TableRim);
        V[9] = V[5] + B.Direction * TableRim - OutB * (DepthB + TableRim);
        V[10] = V[5] + B.Direction * TableRim;
        V[11] = V[0] + OutA * DepthA;
        V[13] = V[5] - OutB * DepthB;
        const FVector2D RimBack = V[7] - A.Direction * (TableRim + A.Length);
        const FVector2D TopBack = V[11] - A.Direction * (TableRim + A.Length);
        V[8] = bInLine ? RimBack : Geometry::MeetLines(V[7], -A.Direction, V[9], -B.Direction, RimBack);
        V[12] = bInLine ? TopBack : Geometry::MeetLines(V[11], -A.Direction, V[13], -B.Direction, TopBack);
        Triangles.insert(Triangles.end(), {6, 0,  7, 7, 0,  11, 11, 8, 7,  11, 12, 8,  8, 12, 9,  12, 13, 9,
                                           9, 13, 5, 5, 10, 9,  11, 0, 12, 0,  2,  12, 2, 13, 12, 2,  5,  13});
    }
    for (const FVector2D& Vertex : V)
        Fill.Vertices.emplace_back(Vertex, 0);
    Fill.Triangles = std::move(Triangles);
    if (!Lines)
        return;

    const auto Line = [&](int From, int To) { AddLine(*Lines, V[From], V[To]); };
    const auto Mid = [&](int X, int Y) { return (V[X] + V[Y]) / 2.0; };
    const auto Outline = [&] {
        for (const auto& [From, To] : {std::pair{0, 1}, {0, 2}, {1, 3}, {5, 2}, {4, 3}, {4, 5}})
            Line(From, To);
    };
    switch (WidgetType) {
    case EHomeWidgetType::LHole:
        Outline();
        break;
    case EHomeWidgetType::LWindow:
        AddLine(*Lines, Frame.Corner + Frame.Left.Direction * Frame.Left.Length, Frame.Corner);
        AddLine(*Lines, Frame.Corner + Frame.Right.Direction * Frame.Right.Length, Frame.Corner);
        Outline();
        break;
    case EHomeWidgetType::LTable:
        for (const auto& [From, To] : {std::pair{1, 11},
                                       {1, 3},
                                       {4, 3},
                                       {4, 13},
                                       {11, 12},
                                       {12, 13},
                                       {0, 6},
                                       {6, 7},
                                       {7, 8},
                                       {8, 9},
                                       {9, 10},
                                       {10, 5}})
            Line(From, To);
        AddLine(*Lines, Mid(0, 6), Mid(11, 7));
        AddLine(*Lines, Mid(7, 11), Mid(8, 12));
        AddLine(*Lines, Mid(12, 8), Mid(9, 13));
        AddLine(*Lines, Mid(13, 9), Mid(5, 10));
        break;
    default:
        break;
    }
}
