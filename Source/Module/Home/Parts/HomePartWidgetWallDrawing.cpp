// The symbol of a widget in a wall: a door's swing and leaf, an opening's or a window's frame, a counter's top.
#include "Common/Geometry/MathAloLibrary.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"

namespace {

constexpr int SwingSteps = 9;
constexpr double SwingStep = 10;
constexpr double LeafThickness = 6;
constexpr double TableRim = 6;
constexpr float SideTolerance = 1e-7f;

void AddVertex(FResourceGeometry& Fill, const FVector2D& Point)
{
    Fill.Vertices.emplace_back(Point, 0);
}

FVector2D VertexAt(const FResourceGeometry& Fill, int Index)
{
    return FVector2D(Fill.Vertices[Index]);
}

void AddTriangles(FResourceGeometry& Fill, std::initializer_list<int> Corners)
{
    Fill.Triangles.insert(Fill.Triangles.end(), Corners);
}

} // namespace

void HomePartWidgetWall::UpdateProxyData()
{
    const LineProxyPtr Lines = LineProxy.lock();
    if (!Proxy || !Lines)
        return;
    // The wall's lengths make way for the symbol.
    if (const WallPtr Wall = HostWall.lock(); Wall && Wall->HasLiveProxy())
        Wall->UpdateTip();
    Lines->Reset();
    switch (WidgetType) {
    case EHomeWidgetType::Door:
        return DrawDoor(Proxy->Geometry, *Lines);
    case EHomeWidgetType::Hole:
    case EHomeWidgetType::Window:
        return DrawOpening(Proxy->Geometry, *Lines, WidgetType == EHomeWidgetType::Window);
    case EHomeWidgetType::Table:
        return DrawTable(Proxy->Geometry, *Lines);
    default:
        return;
    }
}

// The leaf swings a quarter circle from the wall on the side away from the open direction; its hinge is at the start,
// or at the end when mirrored.
void HomePartWidgetWall::DrawDoor(FResourceGeometry& Fill, FCanvasLineProxy& Lines) const
{
    ResetResourceGeometry(Fill);
    Proxy->SignChange();
    const FVector2D Along = GetAlong();
    const FVector2D Open = HostWall.expired() ? FVector2D(0, 1) : GetOpenDirection();
    const FVector2D Center = GetCenter();
    const double Span = 2.0 * HalfLength;
    const FVector2D Start = Center - Along * static_cast<double>(HalfLength);
    const FVector2D End = Start + Along * Span;
    const FVector2D Face = Open * GetHalfThickness();

    // From the wall's direction turned back a quarter, counter-clockwise to the wall's direction.
    const double From = std::atan2(-Along.x, Along.y);
    AddVertex(Fill, Start);
    for (int Step = 0; Step <= SwingSteps; ++Step) {
        const float Angle = static_cast<float>(From + glm::radians(SwingStep * Step));
        AddVertex(Fill, {Start.x + Span * std::cos(Angle), Start.y + Span * std::sin(Angle)});
    }
    const bool bFan =
        UMathAloLibrary::GetPointSide(VertexAt(Fill, 1), VertexAt(Fill, 0), VertexAt(Fill, 2), SideTolerance) != 0;
    const auto Reflect = [&](const FVector2D& Normal) {
        for (FVector& Vertex : Fill.Vertices)
            Vertex = FVector(UMathAloLibrary::MirrorPointAlongLine(FVector2D(Vertex), Center, Normal), 0);
    };
    if (bMirrorFlag)
        Reflect(Along);
    if (bInverse)
        Reflect(Open);
    // One winding for the fan, whichever way it was reflected.
    const bool bRewind =
        UMathAloLibrary::GetPointSide(VertexAt(Fill, 1), VertexAt(Fill, 0), VertexAt(Fill, 2), SideTolerance) == 2;
    for (int Corner = 2; bFan && Corner <= SwingSteps + 1; ++Corner)
        AddTriangles(Fill, bRewind ? std::initializer_list<int>{Corner - 1, Corner, 0}
                                   : std::initializer_list<int>{Corner - 1, 0, Corner});
    for (int Corner = 1; Corner <= SwingSteps; ++Corner)
        AddLine(Lines, VertexAt(Fill, Corner), VertexAt(Fill, Corner + 1));

    const FVector2D FaceStart = Start + Face;
    const FVector2D FaceEnd = End + Face;
    AddVertex(Fill, bMirrorFlag ? FaceEnd : FaceStart);
    AddVertex(Fill, bMirrorFlag ? FaceStart : FaceEnd);
    AddLine(Lines, VertexAt(Fill, 10), VertexAt(Fill, 12));
    AddLine(Lines, VertexAt(Fill, 12), VertexAt(Fill, 11));
    // The jamb at the hinge.
    AddLine(Lines, VertexAt(Fill, 11), VertexAt(Fill, 0));
    if (UMathAloLibrary::GetPointSide(VertexAt(Fill, 0), VertexAt(Fill, 12), VertexAt(Fill, 11), SideTolerance) == 1)
        AddTriangles(Fill, {0, 12, 11, 0, 10, 12});
    else
        AddTriangles(Fill, {0, 11, 12, 0, 12, 10});

    const FVector2D Hinge = bMirrorFlag ? End : Start;
    const double Thickness = bMirrorFlag ? -LeafThickness : LeafThickness;
    const FVector2D Tip = Hinge - Open * Span;
    const FVector2D TipBack = Tip + Along * Thickness;
    const FVector2D HingeBack = TipBack + Open * Span;
    AddLine(Lines, Hinge, Tip);
    AddLine(Lines, Tip, TipBack);
    AddLine(Lines, TipBack, HingeBack);
    AddLine(Lines, HingeBack, Hinge);
}

void HomePartWidgetWall::DrawOpening(FResourceGeometry& Fill, FCanvasLineProxy& Lines, bool bWindow) const
{
    ResetResourceGeometry(Fill);
    Proxy->SignChange();
    const FVector2D Along = GetAlong();
    const FVector2D Face = (HostWall.expired() ? FVector2D(0, 1) : GetOpenDirection()) * GetHalfThickness();
    const FVector2D Start = GetCenter() - Along * static_cast<double>(HalfLength);
    const FVector2D End = Start + Along * (2.0 * HalfLength);
    const FVector2D F1 = Start + Face, F2 = End + Face, G1 = Start - Face, G2 = End - Face;
    AddLine(Lines, F1, F2);
    AddLine(Lines, F2, G2);
    AddLine(Lines, G2, G1);
    AddLine(Lines, G1, F1);
    if (bWindow)
        AddLine(Lines, Start, End);
    for (const FVector2D& Corner : bInverse ? std::array{G1, G2, F2, F1} : std::array{F1, F2, G2, G1})
        AddVertex(Fill, Corner);
    AddTriangles(Fill, {2, 3, 0, 0, 1, 2});
}

// The top reaches Depth from the face on the open side, through the wall, with a rim along its three free edges.
void HomePartWidgetWall::DrawTable(FResourceGeometry& Fill, FCanvasLineProxy& Lines) const
{
    ResetResourceGeometry(Fill);
    Proxy->SignChange();
    const FVector2D Along = GetAlong();
    const double Thickness = GetHalfThickness();
    const FVector2D Face = (HostWall.expired() ? FVector2D(0, 1) : GetOpenDirection()) * Thickness;
    const FVector2D Start = GetCenter() - Along * static_cast<double>(HalfLength);
    const FVector2D End = Start + Along * (2.0 * HalfLength);
    FVector2D F1 = Start + Face, F2 = End + Face, G1 = Start - Face, G2 = End - Face;
    if (bInverse) {
        std::swap(F1, F2);
        std::swap(G1, G2);
    }
    const FVector2D From = G2;
    const FVector2D To = G1;
    const FVector2D Edge = Math::SafeNormal(To - From);
    const FVector2D Out{-Edge.y, Edge.x};
    const double Chord = glm::distance(To, From);
    const double Beyond = Depth->Value - 2 * Thickness;

    std::array<FVector2D, 10> V;
    V[0] = To;
    V[1] = To + Edge * TableRim;
    V[2] = V[1] + Out * (Beyond + TableRim);
    V[3] = V[2] - Edge * (Chord + 2 * TableRim);
    V[4] = V[3] - Out * (Beyond + TableRim);
    V[5] = V[4] + Edge * TableRim;
    V[6] = From + Out * Beyond;
    V[7] = V[6] + Edge * Chord;
    V[8] = From - Out * (2 * Thickness);
    V[9] = To - Out * (2 * Thickness);
    for (const FVector2D& Corner : V)
        AddVertex(Fill, Corner);
    AddTriangles(Fill, {0, 2, 1, 0, 7, 2, 2, 7, 3, 3, 7, 6, 6, 4, 3, 6, 5, 4, 8, 7, 9, 8, 6, 7});

    for (int Corner = 0; Corner < 7; ++Corner)
        AddLine(Lines, V[Corner], V[Corner + 1]);
    AddLine(Lines, V[0], V[7]);
    AddLine(Lines, F1, F2);
    AddLine(Lines, F1, G1);
    AddLine(Lines, F2, G2);
    const auto Mid = [&](int A, int B) { return (V[A] + V[B]) / 2.0; };
    AddLine(Lines, Mid(0, 1), Mid(2, 7));
    AddLine(Lines, Mid(2, 7), Mid(3, 6));
    AddLine(Lines, Mid(3, 6), Mid(4, 5));
}
