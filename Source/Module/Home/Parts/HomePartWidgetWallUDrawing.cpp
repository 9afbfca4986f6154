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

} // namespace

void HomePartWidgetWallU::UpdateProxyData()
{
    FResourceGeometry& Fill = Proxy->Geometry;
    ResetResourceGeometry(Fill);
    Proxy->SignChange();
    const WallPtr Main = OwnWall.lock();
    const WallPtr Left = LeftSideWall.lock();
    const WallPtr Right = RightSideWall.lock();
    FUFrame Frame;
    if (Main && Left && Right) {
        if (!Left->IsAdjacent(*Main) || !Right->IsAdjacent(*Main))
            return Log(ELogLevel::Trace, "nonadjacent...");
        Frame.A = Main->FirstPoint->Location;
        Frame.B = Main->SecondPoint->Location;
        Frame.D1 = Left->GetDirectionFrom(*Main->FirstPoint);
        Frame.D2 = Right->GetDirectionFrom(*Main->SecondPoint);
        Frame.W1 = Left->WallWidth->Value;
        Frame.W2 = Right->WallWidth->Value;
        std::tie(Frame.S1a, Frame.S1b) = GetCap(*Left, *Main->FirstPoint, true);
        std::tie(Frame.S2a, Frame.S2b) = GetCap(*Right, *Main->SecondPoint, false);
    } else {
        // A standard U around the pointer, with the mitres of walls 24 thick.
        const double Mitre = static_cast<double>(16.970562f * 0.70710677f);
        Frame.A = Location - FVector2D(FreeHalfSpan, 0);
        Frame.B = Location + FVector2D(FreeHalfSpan, 0);
        Frame.S1a = Frame.A + FVector2D(-Mitre, -Mitre);
        Frame.S1b = Frame.A + FVector2D(Mitre, Mitre);
        Frame.S2a = Frame.B + FVector2D(Mitre, -Mitre);
        Frame.S2b = Frame.B + FVector2D(-Mitre, Mitre);
    }
    const LineProxyPtr Lines = LineProxy.lock();
    if (Lines)
        Lines->Reset();

    const double L1 = LeftLength->Value, L2 = RightLength->Value;
    const double D0 = Depth->Value, D1 = RightDepth->Value, D2 = LeftDepth->Value;
    const double Side = bInverse ? 1 : -1;
    const FVector2D M1 = (Frame.S1a + Frame.S1b) / 2.0;
    const FVector2D M2 = (Frame.S2a + Frame.S2b) / 2.0;
    const FVector2D U12 = Math::SafeNormal(M2 - M1);
    const FVector2D N12 = Geometry::LeftNormal(U12);
    const FVector2D U21 = Math::SafeNormal(M1 - M2);
    const FVector2D N1 = Geometry::LeftNormal(Frame.D1);
    const FVector2D N2 = Geometry::LeftNormal(Frame.D2);
    const FVector2D D1v = Frame.D1, D2v = Frame.D2;

    std::vector<FVector2D> V{Frame.S1a, M1 + N1 * Frame.W1 + D1v * L1, M1 - N1 * Frame.W1 + D1v * L1, Frame.S1b,
                             Frame.S2b, M2 + N2 * Frame.W2 + D2v * L2, M2 - N2 * Frame.W2 + D2v * L2, Frame.S2a};
    for (const Geometry::Triangle& Corners : Geometry::TriangulateSimplePolygon(V))
        Fill.Triangles.insert(Fill.Triangles.end(), Corners.begin(), Corners.end());

    if (IsTable()) {
        const double T = TableRim;
        const FVector2D BandLine = M1 + N12 * (Side * (D0 - Frame.W2 + T));
        const FVector2D InnerLine = M1 + N12 * (Side * (D0 - Frame.W2));
        V.resize(18);
        V[8] = M1 - N1 * (Side * Frame.W1) + D1v * (L1 + T);
        V[9] = V[8] - N1 * (Side * (D1 - 2 * Frame.W1 + T));
        V[10] = std::abs(Math::Cross(D1v, U12)) <= 1e-8
                    ? V[9] - D1v * (L1 + T)
                    : Geometry::MeetLines(V[9], D1v, BandLine, U12, V[9] - D1v * (L1 + T));
        V[11] = M2 + N2 * (Side * Frame.W2) + D2v * (L2 + T);
        V[12] = V[11] + N2 * (Side * (D2 - 2 * Frame.W2 + T));
        V[13] = Math::Cross(U21, D2v) == 0 ? V[12] - D2v * (L2 + T)
                                           : Geometry::MeetLines(V[12], D2v, BandLine, U12, V[12] - D2v * (L2 + T));
        V[14] = M1 - N1 * (Side * (D1 - Frame.W1)) + D1v * L1;
        V[15] = Math::Cross(U12, D1v) == 0 ? InnerLine : Geometry::MeetLines(V[14], D1v, InnerLine, U12, InnerLine);
        V[16] = M2 + N2 * (Side * (D2 - Frame.W2)) + D2v * L2;
        const FVector2D InnerEnd = M2 + N12 * (Side * (D0 - Frame.W2));
        V[17] = Math::Cross(U21, D2v) == 0 ? InnerEnd : Geometry::MeetLines(V[16], D2v, InnerLine, U12, InnerEnd);
        static constexpr std::array<int, 48> Outward{14, 9,  8,  8,  1,  14, 14, 10, 9,  15, 10, 14, 13, 10, 15, 15,
                                                     17, 13, 12, 13, 17, 16, 12, 17, 16, 11, 12, 6,  11, 16, 16, 17,
                                                     5,  17, 4,  5,  3,  4,  17, 17, 15, 3,  3,  15, 2,  2,  15, 14};
        static constexpr std::array<int, 48> Inward{8,  9,  14, 14, 2,  8,  9,  10, 14, 14, 10, 15, 15, 10, 13, 13,
                                                    17, 15, 17, 13, 12, 17, 12, 16, 12, 11, 16, 16, 11, 5,  5,  17,
                                                    16, 5,  4,  17, 17, 4,  3,  3,  15, 17, 2,  15, 3,  14, 15, 2};
        const auto& Table = bInverse ? Inward : Outward;
        Fill.Triangles.insert(Fill.Triangles.end(), Table.begin(), Table.end());
    }
    for (const FVector2D& Vertex : V)
        Fill.Vertices.emplace_back(Vertex, 0);
    if (!Lines)
        return;

    const auto Line = [&](int From, int To, const FLinearColor& Color = FLinearColor(0, 0, 0, 1)) {
        AddLine(*Lines, V[From], V[To], Color);
    };
    if (!IsTable()) {
        AddLine(*Lines, Frame.A + D1v * L1, Frame.A);
        AddLine(*Lines, Frame.A, Frame.B);
        AddLine(*Lines, Frame.B + D2v * L2, Frame.B);
        for (int Corner = 0; Corner + 1 < 8; ++Corner)
            Line(Corner, Corner + 1);
        Line(7, 0);
        return;
    }
    const FLinearColor Orange = FLinearColor::FromSrgb({.B = 18, .G = 156, .R = 243});
    if (!bInverse) {
        for (const auto& [From, To] : {std::pair{2, 3}, {3, 4}, {4, 5}, {5, 6}})
            Line(From, To);
    } else {
        Line(0, 7, Orange);
        for (const auto& [From, To] : {std::pair{0, 1}, {1, 2}, {5, 6}, {6, 7}})
            Line(From, To);
    }
    const int ArmEnd1 = bInverse ? 2 : 1;
    const int ArmEnd2 = bInverse ? 5 : 6;
    Line(ArmEnd1, 8);
    Line(ArmEnd2, 11);
    for (const auto& [From, To] :
         {std::pair{8, 9}, {9, 10}, {10, 13}, {11, 12}, {13, 12}, {2, 14}, {14, 15}, {15, 17}, {16, 17}, {16, 6}})
        Line(From, To);
    const auto Mid = [&](int X, int Y) { return (V[X] + V[Y]) / 2.0; };
    AddLine(*Lines, Mid(8, ArmEnd1), Mid(9, 14));
    AddLine(*Lines, Mid(9, 14), Mid(10, 15));
    AddLine(*Lines, Mid(10, 15), Mid(13, 17));
    AddLine(*Lines, Mid(13, 17), Mid(12, 16));
    AddLine(*Lines, Mid(11, ArmEnd2), Mid(12, 16));
}
