// The symbol of a U-shaped widget: the bodies of its three walls, and a counter's top with its rim.
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidgetWallU.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Geometry.h"

namespace {

constexpr double FreeHalfSpan = 50;
constexpr double FloatingHalfThickness = 12;
constexpr double TableRim = 8;

struct FUFrame {
    FVector2D A{0};
    FVector2D B{0};
    FVector2D D1{0, 1};
    FVector2D D2{0, 1};
    double W1 = FloatingHalfThickness;
    double W2 = FloatingHalfThickness;
    // Across the first arm's end at A, and across the second's at B.
    FVector2D S1a{0}, S1b{0}, S2a{0}, S2b{0};
};

// The end edge of a side wall at a corner, as its outline has it, else square across the wall.
std::pair<FVector2D, FVector2D> GetCap(const HomePartWall& Side, const HomePartPoint& Corner, bool bFirstArm)
{
    const FVector2D Along = Side.GetDirectionFrom(Corner);
    const FVector2D Across = Geometry::LeftNormal(Along) * static_cast<double>(Side.WallWidth->Value);
    const std::span<const FVector> Outline = Side.GetOutline();
    const bool bAtFirst = Side.GetPointEnd(Corner) < 0;
    if (Outline.size() >= 4) {
        const FVector2D Start(Outline[bAtFirst ? 0 : 2]);
        const FVector2D End(Outline[bAtFirst ? 1 : 3]);
        return bFirstArm ? std::pair{End, Start} : std::pair{Start, End};
    }
    return bFirstArm ? std::pair{Corner.Location + Across, Corner.Location - Across}
                     : std::pair{Corner.Location - Across, Corner.Location + Across};
}

// The corners of the symbol. The first arm runs along the side wall at the main wall's first point, the second
// along the one at its second point; left and right are as one walks an arm from its corner to its end.
enum UCorner : int {
    // The bodies of the three walls, one outline round the U.
    FirstCornerLeft,
    FirstEndLeft,
    FirstEndRight,
    FirstCornerRight,
    SecondCornerLeft,
    SecondEndLeft,
    SecondEndRight,
    SecondCornerRight,
    BodyCornerCount,
    // A counter's top: the outer edge of its rim, which starts past an arm's end on the face of the wall that the
    // counter stands against, turns at the front, and meets the other arm's along the main wall...
    FirstRimAtWall = BodyCornerCount,
    FirstRimFront,
    FirstRimCorner,
    SecondRimAtWall,
    SecondRimFront,
    SecondRimCorner,
    // ...and the front edge of the top within the rim, at an arm's end and where it turns along the main wall.
    FirstTopEnd,
    FirstTopCorner,
    SecondTopEnd,
    SecondTopCorner,
    TableCornerCount,
};

// The triangles of a counter's top with its rim, for a counter on either side of the arms.
constexpr std::array<std::array<int, 3>, 16> OutwardTop{{
    {FirstTopEnd, FirstRimFront, FirstRimAtWall},
    {FirstRimAtWall, FirstEndLeft, FirstTopEnd},
    {FirstTopEnd, FirstRimCorner, FirstRimFront},
    {FirstTopCorner, FirstRimCorner, FirstTopEnd},
    {SecondRimCorner, FirstRimCorner, FirstTopCorner},
    {FirstTopCorner, SecondTopCorner, SecondRimCorner},
    {SecondRimFront, SecondRimCorner, SecondTopCorner},
    {SecondTopEnd, SecondRimFront, SecondTopCorner},
    {SecondTopEnd, SecondRimAtWall, SecondRimFront},
    {SecondEndRight, SecondRimAtWall, SecondTopEnd},
    {SecondTopEnd, SecondTopCorner, SecondEndLeft},
    {SecondTopCorner, SecondCornerLeft, SecondEndLeft},
    {FirstCornerRight, SecondCornerLeft, SecondTopCorner},
    {SecondTopCorner, FirstTopCorner, FirstCornerRight},
    {FirstCornerRight, FirstTopCorner, FirstEndRight},
    {FirstEndRight, FirstTopCorner, FirstTopEnd},
}};
constexpr std::array<std::array<int, 3>, 16> InwardTop{{
    {FirstRimAtWall, FirstRimFront, FirstTopEnd},
    {FirstTopEnd, FirstEndRight, FirstRimAtWall},
    {FirstRimFront, FirstRimCorner, FirstTopEnd},
    {FirstTopEnd, FirstRimCorner, FirstTopCorner},
    {FirstTopCorner, FirstRimCorner, SecondRimCorner},
    {SecondRimCorner, SecondTopCorner, FirstTopCorner},
    {SecondTopCorner, SecondRimCorner, SecondRimFront},
    {SecondTopCorner, SecondRimFront, SecondTopEnd},
    {SecondRimFront, SecondRimAtWall, SecondTopEnd},
    {SecondTopEnd, SecondRimAtWall, SecondEndLeft},
    {SecondEndLeft, SecondTopCorner, SecondTopEnd},
    {SecondEndLeft, SecondCornerLeft, SecondTopCorner},
    {SecondTopCorner, SecondCornerLeft, FirstCornerRight},
    {FirstCornerRight, FirstTopCorner, SecondTopCorner},
    {FirstEndRight, FirstTopCorner, FirstCornerRight},
    {FirstTopEnd, FirstTopCorner, FirstEndRight},
}};

// The frame with the widget's sizes, and the directions that the symbol is built along.
struct FUMeasure {
    FUFrame Frame;
    // The lengths of the first and second arms.
    double L1 = 0, L2 = 0;
    // The depths of the main wall's counter and of the first and second arms' counters.
    double D0 = 0, D1 = 0, D2 = 0;
    // The side of the arms that a counter stands on: 1 when inverse, else -1.
    double Side = -1;
    // The middles of the arms' ends at their corners.
    FVector2D M1{0}, M2{0};
    // From the first corner to the second and its left normal, the other way round, and the arms' left normals.
    FVector2D U12{0}, N12{0}, U21{0}, N1{0}, N2{0};
};

// The frame on the widget's three walls, or round its location while it has none; nothing when a side wall does not
// meet the main wall.
std::optional<FUFrame> FrameOf(const HomePartWidgetWallU& Widget)
{
    const WallPtr Main = Widget.OwnWall.lock();
    const WallPtr Left = Widget.LeftSideWall.lock();
    const WallPtr Right = Widget.RightSideWall.lock();
    FUFrame Frame;
    if (Main && Left && Right) {
        if (!Left->IsAdjacent(*Main) || !Right->IsAdjacent(*Main))
            return std::nullopt;
        Frame.A = Main->FirstPoint->Location;
        Frame.B = Main->SecondPoint->Location;
        Frame.D1 = Left->GetDirectionFrom(*Main->FirstPoint);
        Frame.D2 = Right->GetDirectionFrom(*Main->SecondPoint);
        Frame.W1 = Left->WallWidth->Value;
        Frame.W2 = Right->WallWidth->Value;
        std::tie(Frame.S1a, Frame.S1b) = GetCap(*Left, *Main->FirstPoint, true);
        std::tie(Frame.S2a, Frame.S2b) = GetCap(*Right, *Main->SecondPoint, false);
        return Frame;
    }
    // A standard U around the pointer, with the mitres of walls 24 thick.
    const double Mitre = static_cast<double>(16.970562f * 0.70710677f);
    Frame.A = Widget.Location - FVector2D(FreeHalfSpan, 0);
    Frame.B = Widget.Location + FVector2D(FreeHalfSpan, 0);
    Frame.S1a = Frame.A + FVector2D(-Mitre, -Mitre);
    Frame.S1b = Frame.A + FVector2D(Mitre, Mitre);
    Frame.S2a = Frame.B + FVector2D(Mitre, -Mitre);
    Frame.S2b = Frame.B + FVector2D(-Mitre, Mitre);
    return Frame;
}

FUMeasure MeasureOf(const HomePartWidgetWallU& Widget, const FUFrame& Frame)
{
    FUMeasure M{.Frame = Frame};
    M.L1 = Widget.LeftLength->Value;
    M.L2 = Widget.RightLength->Value;
    M.D0 = Widget.Depth->Value;
    M.D1 = Widget.RightDepth->Value;
    M.D2 = Widget.LeftDepth->Value;
    M.Side = Widget.bInverse ? 1 : -1;
    M.M1 = (Frame.S1a + Frame.S1b) / 2.0;
    M.M2 = (Frame.S2a + Frame.S2b) / 2.0;
    M.U12 = Math::SafeNormal(M.M2 - M.M1);
    M.N12 = Geometry::LeftNormal(M.U12);
    M.U21 = Math::SafeNormal(M.M1 - M.M2);
    M.N1 = Geometry::LeftNormal(Frame.D1);
    M.N2 = Geometry::LeftNormal(Frame.D2);
    return M;
}

// The outline of the three walls' bodies, from the corners out to the ends of the arms.
std::vector<FVector2D> BodyCorners(const FUMeasure& M)
{
    const FUFrame& F = M.Frame;
    std::vector<FVector2D> V(BodyCornerCount);
    V[FirstCornerLeft] = F.S1a;
    V[FirstEndLeft] = M.M1 + M.N1 * F.W1 + F.D1 * M.L1;
    V[FirstEndRight] = M.M1 - M.N1 * F.W1 + F.D1 * M.L1;
    V[FirstCornerRight] = F.S1b;
    V[SecondCornerLeft] = F.S2b;
    V[SecondEndLeft] = M.M2 + M.N2 * F.W2 + F.D2 * M.L2;
    V[SecondEndRight] = M.M2 - M.N2 * F.W2 + F.D2 * M.L2;
    V[SecondCornerRight] = F.S2a;
    return V;
}

// Adds the corners of a counter's top and its rim after the bodies'.
void AddTopCorners(std::vector<FVector2D>& V, const FUMeasure& M)
{
    const FUFrame& F = M.Frame;
    const FVector2D D1v = F.D1, D2v = F.D2;
    const double T = TableRim, Side = M.Side;
    const FVector2D BandLine = M.M1 + M.N12 * (Side * (M.D0 - F.W2 + T));
    const FVector2D InnerLine = M.M1 + M.N12 * (Side * (M.D0 - F.W2));
    V.resize(TableCornerCount);
    V[FirstRimAtWall] = M.M1 - M.N1 * (Side * F.W1) + D1v * (M.L1 + T);
    V[FirstRimFront] = V[FirstRimAtWall] - M.N1 * (Side * (M.D1 - 2 * F.W1 + T));
    const FVector2D FirstRimBack = V[FirstRimFront] - D1v * (M.L1 + T);
    V[FirstRimCorner] = std::abs(Math::Cross(D1v, M.U12)) <= 1e-8
                            ? FirstRimBack
                            : Geometry::MeetLines(V[FirstRimFront], D1v, BandLine, M.U12, FirstRimBack);
    V[SecondRimAtWall] = M.M2 + M.N2 * (Side * F.W2) + D2v * (M.L2 + T);
    V[SecondRimFront] = V[SecondRimAtWall] + M.N2 * (Side * (M.D2 - 2 * F.W2 + T));
    const FVector2D SecondRimBack = V[SecondRimFront] - D2v * (M.L2 + T);
    V[SecondRimCorner] = Math::Cross(M.U21, D2v) == 0
                             ? SecondRimBack
                             : Geometry::MeetLines(V[SecondRimFront], D2v, BandLine, M.U12, SecondRimBack);
    V[FirstTopEnd] = M.M1 - M.N1 * (Side * (M.D1 - F.W1)) + D1v * M.L1;
    V[FirstTopCorner] = Math::Cross(M.U12, D1v) == 0
                            ? InnerLine
                            : Geometry::MeetLines(V[FirstTopEnd], D1v, InnerLine, M.U12, InnerLine);
    V[SecondTopEnd] = M.M2 + M.N2 * (Side * (M.D2 - F.W2)) + D2v * M.L2;
    const FVector2D InnerEnd = M.M2 + M.N12 * (Side * (M.D0 - F.W2));
    V[SecondTopCorner] =
        Math::Cross(M.U21, D2v) == 0 ? InnerEnd : Geometry::MeetLines(V[SecondTopEnd], D2v, InnerLine, M.U12, InnerEnd);
}

using FAddLine = std::function<void(const FVector2D&, const FVector2D&, const FLinearColor&)>;
const FLinearColor LineBlack(0, 0, 0, 1);

// An opening or window: its centre line along the three walls, and the outline of their bodies.
void DrawWallLines(const FAddLine& Add, const std::vector<FVector2D>& V, const FUMeasure& M)
{
    const FUFrame& F = M.Frame;
    Add(F.A + F.D1 * M.L1, F.A, LineBlack);
    Add(F.A, F.B, LineBlack);
    Add(F.B + F.D2 * M.L2, F.B, LineBlack);
    for (int Corner = 0; Corner + 1 < BodyCornerCount; ++Corner)
        Add(V[Corner], V[Corner + 1], LineBlack);
    Add(V[SecondCornerRight], V[FirstCornerLeft], LineBlack);
}

// A counter: the outline of the walls that its top leaves uncovered, the edges of its rim and top, and a line along
// the middle of its rim.
void DrawTableLines(const FAddLine& Add, const std::vector<FVector2D>& V, bool bInverse)
{
    const auto Line = [&](int From, int To) { Add(V[From], V[To], LineBlack); };
    if (!bInverse) {
        for (const auto& [From, To] : {std::pair{FirstEndRight, FirstCornerRight},
                                       {FirstCornerRight, SecondCornerLeft},
                                       {SecondCornerLeft, SecondEndLeft},
                                       {SecondEndLeft, SecondEndRight}})
            Line(From, To);
    } else {
        Add(V[FirstCornerLeft], V[SecondCornerRight], FLinearColor::FromSrgb({.B = 18, .G = 156, .R = 243}));
        for (const auto& [From, To] : {std::pair{FirstCornerLeft, FirstEndLeft},
                                       {FirstEndLeft, FirstEndRight},
                                       {SecondEndLeft, SecondEndRight},
                                       {SecondEndRight, SecondCornerRight}})
            Line(From, To);
    }
    // The arm's end on the counter's side.
    const int FirstEnd = bInverse ? FirstEndRight : FirstEndLeft;
    const int SecondEnd = bInverse ? SecondEndLeft : SecondEndRight;
    Line(FirstEnd, FirstRimAtWall);
    Line(SecondEnd, SecondRimAtWall);
    for (const auto& [From, To] : {std::pair{FirstRimAtWall, FirstRimFront},
                                   {FirstRimFront, FirstRimCorner},
                                   {FirstRimCorner, SecondRimCorner},
                                   {SecondRimAtWall, SecondRimFront},
                                   {SecondRimCorner, SecondRimFront},
                                   {FirstEndRight, FirstTopEnd},
                                   {FirstTopEnd, FirstTopCorner},
                                   {FirstTopCorner, SecondTopCorner},
                                   {SecondTopEnd, SecondTopCorner},
                                   {SecondTopEnd, SecondEndRight}})
        Line(From, To);
    const auto Mid = [&](int X, int Y) { return (V[X] + V[Y]) / 2.0; };
    Add(Mid(FirstRimAtWall, FirstEnd), Mid(FirstRimFront, FirstTopEnd), LineBlack);
    Add(Mid(FirstRimFront, FirstTopEnd), Mid(FirstRimCorner, FirstTopCorner), LineBlack);
    Add(Mid(FirstRimCorner, FirstTopCorner), Mid(SecondRimCorner, SecondTopCorner), LineBlack);
    Add(Mid(SecondRimCorner, SecondTopCorner), Mid(SecondRimFront, SecondTopEnd), LineBlack);
    Add(Mid(SecondRimAtWall, SecondEnd), Mid(SecondRimFront, SecondTopEnd), LineBlack);
}

} // namespace

void HomePartWidgetWallU::UpdateProxyData()
{
    FResourceGeometry& Fill = Proxy->Geometry;
    ResetResourceGeometry(Fill);
    Proxy->SignChange();
    const std::optional<FUFrame> Frame = FrameOf(*this);
    if (!Frame)
        return Log(ELogLevel::Trace, "nonadjacent...");
    const LineProxyPtr Lines = LineProxy.lock();
    if (Lines)
        Lines->Reset();

    const FUMeasure M = MeasureOf(*this, *Frame);
    std::vector<FVector2D> V = BodyCorners(M);
    for (const Geometry::Triangle& Corners : Geometry::TriangulateSimplePolygon(V))
        Fill.Triangles.insert(Fill.Triangles.end(), Corners.begin(), Corners.end());
    if (IsTable()) {
        AddTopCorners(V, M);
        for (const std::array<int, 3>& Triangle : bInverse ? InwardTop : OutwardTop)
            Fill.Triangles.insert(Fill.Triangles.end(), Triangle.begin(), Triangle.end());
    }
    for (const FVector2D& Vertex : V)
        Fill.Vertices.emplace_back(Vertex, 0);
    if (!Lines)
        return;
    const FAddLine Add = [&](const FVector2D& From, const FVector2D& To, const FLinearColor& Color) {
        AddLine(*Lines, From, To, Color);
    };
    if (IsTable())
        DrawTableLines(Add, V, bInverse);
    else
        DrawWallLines(Add, V, M);
}
