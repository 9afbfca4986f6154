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

// The corners of the symbol. Side A lies counter-clockwise of side B; an outer face is the one away from the other
// side.
enum LCorner : int {
    // The bodies of both walls, from their ends to the corner.
    AEndOuter,
    AEndInner,
    CornerOuter,
    CornerInner,
    BEndInner,
    BEndOuter,
    BodyCornerCount,
    // A counter's top on the outer faces: the outer edge of its rim, from past A's end round the corner to past
    // B's end...
    ARimAtWall = BodyCornerCount,
    ARimFront,
    RimCorner,
    BRimFront,
    BRimAtWall,
    // ...and the front edge of the top within the rim.
    ATopEnd,
    TopCorner,
    BTopEnd,
    TableCornerCount,
};

constexpr std::array<std::array<int, 3>, 4> BodyTriangles{{
    {AEndOuter, AEndInner, CornerInner},
    {CornerInner, CornerOuter, AEndOuter},
    {CornerOuter, CornerInner, BEndInner},
    {BEndInner, BEndOuter, CornerOuter},
}};
constexpr std::array<std::array<int, 3>, 12> TopTriangles{{
    {ARimAtWall, AEndOuter, ARimFront},
    {ARimFront, AEndOuter, ATopEnd},
    {ATopEnd, RimCorner, ARimFront},
    {ATopEnd, TopCorner, RimCorner},
    {RimCorner, TopCorner, BRimFront},
    {TopCorner, BTopEnd, BRimFront},
    {BRimFront, BTopEnd, BEndOuter},
    {BEndOuter, BRimAtWall, BRimFront},
    {ATopEnd, AEndOuter, TopCorner},
    {AEndOuter, CornerOuter, TopCorner},
    {CornerOuter, BTopEnd, TopCorner},
    {CornerOuter, BEndOuter, BTopEnd},
}};

// Both sides in their drawing order, from the corner's cap.
struct FLShape {
    FSide A;
    FSide B;
    FVector2D CapStart{0};
    FVector2D CapEnd{0};
    FVector2D Middle{0};
    FVector2D OutA{0};
    FVector2D OutB{0};
};

std::vector<FVector2D> BodyCorners(const FLShape& L)
{
    std::vector<FVector2D> V(BodyCornerCount);
    V[AEndOuter] = L.Middle + L.OutA * L.A.HalfThickness + L.A.Direction * L.A.Length;
    V[AEndInner] = L.Middle - L.OutA * L.A.HalfThickness + L.A.Direction * L.A.Length;
    V[CornerOuter] = L.CapStart;
    V[CornerInner] = L.CapEnd;
    V[BEndInner] = L.Middle + L.OutB * L.B.HalfThickness + L.B.Direction * L.B.Length;
    V[BEndOuter] = L.Middle - L.OutB * L.B.HalfThickness + L.B.Direction * L.B.Length;
    return V;
}

// Adds the corners of a counter's top and its rim after the bodies'.
void AddTopCorners(std::vector<FVector2D>& V, const FLShape& L)
{
    const FSide& A = L.A;
    const FSide& B = L.B;
    const double DepthA = A.Depth - 2 * A.HalfThickness;
    const double DepthB = B.Depth - 2 * B.HalfThickness;
    const bool bInLine = std::abs(Math::Cross(A.Direction, B.Direction)) <= 1e-8;
    V.resize(TableCornerCount);
    V[ARimAtWall] = V[AEndOuter] + A.Direction * TableRim;
    V[ARimFront] = V[ARimAtWall] + L.OutA * (DepthA + TableRim);
    V[BRimFront] = V[BEndOuter] + B.Direction * TableRim - L.OutB * (DepthB + TableRim);
    V[BRimAtWall] = V[BEndOuter] + B.Direction * TableRim;
    V[ATopEnd] = V[AEndOuter] + L.OutA * DepthA;
    V[BTopEnd] = V[BEndOuter] - L.OutB * DepthB;
    const FVector2D RimBack = V[ARimFront] - A.Direction * (TableRim + A.Length);
    const FVector2D TopBack = V[ATopEnd] - A.Direction * (TableRim + A.Length);
    V[RimCorner] =
        bInLine ? RimBack : Geometry::MeetLines(V[ARimFront], -A.Direction, V[BRimFront], -B.Direction, RimBack);
    V[TopCorner] = bInLine ? TopBack : Geometry::MeetLines(V[ATopEnd], -A.Direction, V[BTopEnd], -B.Direction, TopBack);
}

using FAddLine = std::function<void(const FVector2D&, const FVector2D&)>;

void DrawBodyOutline(const FAddLine& Add, const std::vector<FVector2D>& V)
{
    for (const auto& [From, To] : {std::pair{AEndOuter, AEndInner},
                                   {AEndOuter, CornerOuter},
                                   {AEndInner, CornerInner},
                                   {BEndOuter, CornerOuter},
                                   {BEndInner, CornerInner},
                                   {BEndInner, BEndOuter}})
        Add(V[From], V[To]);
}

// A counter: the walls' inner faces, the edges of its rim and top, and a line along the middle of its rim.
void DrawTableLines(const FAddLine& Add, const std::vector<FVector2D>& V)
{
    for (const auto& [From, To] : {std::pair{AEndInner, ATopEnd},
                                   {AEndInner, CornerInner},
                                   {BEndInner, CornerInner},
                                   {BEndInner, BTopEnd},
                                   {ATopEnd, TopCorner},
                                   {TopCorner, BTopEnd},
                                   {AEndOuter, ARimAtWall},
                                   {ARimAtWall, ARimFront},
                                   {ARimFront, RimCorner},
                                   {RimCorner, BRimFront},
                                   {BRimFront, BRimAtWall},
                                   {BRimAtWall, BEndOuter}})
        Add(V[From], V[To]);
    const auto Mid = [&](int X, int Y) { return (V[X] + V[Y]) / 2.0; };
    Add(Mid(AEndOuter, ARimAtWall), Mid(ATopEnd, ARimFront));
    Add(Mid(ARimFront, ATopEnd), Mid(RimCorner, TopCorner));
    Add(Mid(TopCorner, RimCorner), Mid(BRimFront, BTopEnd));
    Add(Mid(BTopEnd, BRimFront), Mid(BEndOuter, BRimAtWall));
}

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

    const FFrame Frame = GetFrame();
    // Side A lies counter-clockwise of side B.
    const bool bLeftFirst = Math::Cross(Frame.Left.Direction, Frame.Right.Direction) < 0;
    FLShape L{.A = bLeftFirst ? Frame.Left : Frame.Right,
              .B = bLeftFirst ? Frame.Right : Frame.Left,
              .CapStart = bLeftFirst ? Frame.CapEnd : Frame.CapStart,
              .CapEnd = bLeftFirst ? Frame.CapStart : Frame.CapEnd};
    L.Middle = (L.CapStart + L.CapEnd) / 2.0;
    L.OutA = Geometry::LeftNormal(L.A.Direction);
    L.OutB = Geometry::LeftNormal(L.B.Direction);

    std::vector<FVector2D> V = BodyCorners(L);
    std::vector<int> Triangles;
    const auto AddTriangles = [&](std::span<const std::array<int, 3>> Table) {
        for (const std::array<int, 3>& Triangle : Table)
            Triangles.insert(Triangles.end(), Triangle.begin(), Triangle.end());
    };
    AddTriangles(BodyTriangles);
    if (IsTable()) {
        AddTopCorners(V, L);
        AddTriangles(TopTriangles);
    }
    for (const FVector2D& Vertex : V)
        Fill.Vertices.emplace_back(Vertex, 0);
    Fill.Triangles = std::move(Triangles);
    if (!Lines)
        return;

    const FAddLine Add = [&](const FVector2D& From, const FVector2D& To) { AddLine(*Lines, From, To); };
    switch (WidgetType) {
    case EHomeWidgetType::LHole:
        DrawBodyOutline(Add, V);
        break;
    case EHomeWidgetType::LWindow:
        Add(Frame.Corner + Frame.Left.Direction * Frame.Left.Length, Frame.Corner);
        Add(Frame.Corner + Frame.Right.Direction * Frame.Right.Length, Frame.Corner);
        DrawBodyOutline(Add, V);
        break;
    case EHomeWidgetType::LTable:
        DrawTableLines(Add, V);
        break;
    default:
        break;
    }
}
