// The outline and fill of a beam, which spans its room from wall to wall, and of a pillar against its wall.
#include "Module/Canvas/CanvasModule.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidgetAlone.h"
#include "Platform/Core/Geometry.h"

namespace {

constexpr double RayLength = 10000;
constexpr float BoxHalfLength = 36;
constexpr double SameEdge = 1e-4;
// About one degree off the perpendicular.
constexpr double PerpendicularCosine = 0.017455;

struct FEdge {
    FVector2D Center{0};
    FVector2D Direction{0};
    double HalfLength = 0;

    FVector2D GetStart() const { return Center - Direction * HalfLength; }
    FVector2D GetEnd() const { return Center + Direction * HalfLength; }
    Geometry::Segment2D GetSegment() const { return {GetStart(), GetEnd()}; }
};

struct FHit {
    FVector2D Point{0};
    FEdge Edge;
};

// Every edge of the room's outline, then of its holes in order; each ring closes on itself.
std::vector<FEdge> GetRoomEdges(const Geometry::PolygonWithHoles& Shape)
{
    std::vector<FEdge> Edges;
    const auto AddRing = [&](const std::vector<FVector2D>& Ring) {
        for (std::size_t Index = 0; Index < Ring.size(); ++Index) {
            const FVector2D& From = Ring[Index];
            const FVector2D& To = Ring[(Index + 1) % Ring.size()];
            Edges.push_back({(From + To) / 2.0, Math::SafeNormal(To - From), glm::distance(From, To) / 2});
        }
    };
    AddRing(Shape.GetOuter());
    for (const auto& Hole : Shape.GetHoles())
        AddRing(Hole);
    return Edges;
}

std::optional<FHit> CastRay(std::span<const FEdge> Edges, const FVector2D& From, const FVector2D& Direction)
{
    const Geometry::Segment2D Ray{From, From + Direction * RayLength};
    std::optional<FHit> Nearest;
    float NearestDistance = 0;
    for (const FEdge& Edge : Edges) {
        const std::optional<FVector2D> Crossing = Geometry::IntersectSegments(Ray, Edge.GetSegment(), 1e-3);
        if (!Crossing)
            continue;
        const auto Distance = static_cast<float>(glm::dot(*Crossing - From, *Crossing - From));
        if (!Nearest || Distance < NearestDistance) {
            Nearest = FHit{*Crossing, Edge};
            NearestDistance = Distance;
        }
    }
    return Nearest;
}

// The end of the beam at one side: the two hits, and between them where the walls they met turn.
std::vector<FVector2D> MakeCap(const FHit& A, const FHit& B, const FVector2D& Center, const FVector2D& Across,
                               double HalfWidth)
{
    const auto IsNear = [](const FVector2D& X, const FVector2D& Y) {
        return std::abs(X.x - Y.x) <= SameEdge && std::abs(X.y - Y.y) <= SameEdge;
    };
    if (IsNear(A.Edge.Center, B.Edge.Center))
        return {A.Point, B.Point};
    if (Geometry::IntersectSegments(A.Edge.GetSegment(), B.Edge.GetSegment(), 1e-3)) {
        if (std::abs(glm::dot(A.Edge.Direction, B.Edge.Direction)) > HomePartWall::ParallelCosine)
            return {A.Point, B.Point};
        const auto Corner = Geometry::IntersectLines(A.Edge.GetSegment(), B.Edge.GetSegment());
        return Corner ? std::vector{A.Point, *Corner, B.Point} : std::vector{A.Point, B.Point};
    }
    const auto Along = [&](const FVector2D& Point) { return glm::dot(Point - Center, Across); };
    const Geometry::Segment2D Side{Center - Across * HalfWidth, Center + Across * HalfWidth};
    const auto DistanceToSide = [&](const FVector2D& Point) {
        return Geometry::DistanceToSegment(Point, Side.Start, Side.End);
    };
    const auto EndWithin = [&](const FEdge& Edge) {
        const double At = Along(Edge.GetStart());
        return At >= -HalfWidth && At <= HalfWidth ? Edge.GetStart() : Edge.GetEnd();
    };
    if (DistanceToSide(A.Point) >= DistanceToSide(B.Point)) {
        const FVector2D End = EndWithin(B.Edge);
        return {End - Across * (Along(End) + HalfWidth), End, B.Point};
    }
    const FVector2D End = EndWithin(A.Edge);
    return {A.Point, End, End + Across * (HalfWidth - Along(End))};
}

} // namespace

void HomePartWidgetAlone::UpdateGeometry(const FVector2D& Center)
{
    if (!Proxy) {
        bDirty = true;
        return;
    }
    if (IsPillar()) {
        PlaceAgainstHost();
        const double Turn = glm::radians(static_cast<double>(Angle->Value));
        const FVector2D X{std::cos(Turn), std::sin(Turn)};
        const FVector2D Y{-X.y, X.x};
        const double L = Length->Value;
        const double W = Width->Value;
        Outline = {Location - X * L - Y * W, Location + X * L - Y * W, Location + X * L + Y * W,
                   Location - X * L + Y * W};
    } else {
        BuildBeam(Center);
    }
    FillMesh();
}

void HomePartWidgetAlone::BuildBeam(const FVector2D& Center)
{
    const RoomPtr Room = UCanvasModule::Get()->GetRoomAtPoint(Center);
    if (!Room) {
        SetOwnerRoom({});
        return BuildBox();
    }
    SetOwnerRoom(Room);
    const std::vector<FEdge> Edges = GetRoomEdges(Room->Shape);
    FVector2D Span;
    if (bPreview) {
        // Across the wall nearest to the pointer.
        double Nearest = std::numeric_limits<double>::max();
        FVector2D Foot = Center;
        for (const FEdge& Edge : Edges) {
            const FVector2D OnEdge = Geometry::NearestPointOnSegment(Center, Edge.GetStart(), Edge.GetEnd());
            if (const double Distance = glm::distance(OnEdge, Center); Distance < Nearest) {
                Nearest = Distance;
                Foot = OnEdge;
            }
        }
        Span = Math::SafeNormal(Center - Foot);
        SetAngle(static_cast<float>(Math::ClampAxis(glm::degrees(std::atan2(Span.y, Span.x)))));
    } else {
        const float Turn = glm::radians(Angle->Value);
        Span = {std::cos(Turn), std::sin(Turn)};
    }
    const double HalfWidth = Width->Value;
    const FVector2D Across{-Span.y, Span.x};
    const FVector2D Left = Center + Across * HalfWidth;
    const FVector2D Right = Center - Across * HalfWidth;
    if (Span == FVector2D(0) || !Room->Shape.Contains(Left) || !Room->Shape.Contains(Right))
        return BuildBox();
    const auto LeftAhead = CastRay(Edges, Left, Span);
    const auto RightAhead = CastRay(Edges, Right, Span);
    const auto MidAhead = CastRay(Edges, Center, Span);
    const auto LeftBack = CastRay(Edges, Left, -Span);
    const auto RightBack = CastRay(Edges, Right, -Span);
    const auto MidBack = CastRay(Edges, Center, -Span);
    if (!LeftAhead || !RightAhead || !MidAhead || !LeftBack || !RightBack || !MidBack)
        return BuildBox();
    const FVector2D SideAcross = Math::SafeNormal(Right - Left);
    const std::vector<FVector2D> Front = MakeCap(*LeftAhead, *RightAhead, Center, SideAcross, HalfWidth);
    const std::vector<FVector2D> Back = MakeCap(*RightBack, *LeftBack, Center, -SideAcross, HalfWidth);
    Outline = {Back.front()};
    Outline.insert(Outline.end(), Front.rbegin(), Front.rend());
    Outline.insert(Outline.end(), Back.rbegin(), Back.rend() - 1);
    Location = (MidAhead->Point + MidBack->Point) / 2.0;
    Proxy->SetLocation(Location);
}

void HomePartWidgetAlone::BuildBox()
{
    SetHalfSize(Width->Value, BoxHalfLength, false);
    SetAngle(0);
    const double L = Length->Value;
    const double W = Width->Value;
    Outline = {Location + FVector2D(-L, -W), Location + FVector2D(L, -W), Location + FVector2D(L, W),
               Location + FVector2D(-L, W)};
}

void HomePartWidgetAlone::PlaceAgainstHost()
{
    const WallPtr Host = HostWall.lock();
    if (!Host)
        return;
    const FVector2D Along = Host->GetDirection();
    const double Thickness = Host->WallWidth->Value;
    const double Face = bRightOfHost ? Host->GetSecondFaceLength() : Host->GetFirstFaceLength();
    // Before its outline has come, a wall is as long as its chord.
    HostOffset = static_cast<float>(std::clamp<double>(HostOffset, 0, Face > 0 ? Face : Host->GetChordLength()));
    const FVector2D Foot = Host->GetPointAtLength(HostOffset);
    const bool bAcross = std::abs(glm::dot(Math::SafeNormal(Location - Foot), Along)) <= PerpendicularCosine;
    if (bAcross && std::abs(glm::distance(Foot, Location) - (Thickness + Width->Value)) <= 1e-8)
        return;
    const FVector2D Out = bRightOfHost ? FVector2D(Along.y, -Along.x) : FVector2D(-Along.y, Along.x);
    const FVector2D Facing = bRightOfHost ? Along : -Along;
    SetAngle(static_cast<float>(Math::ClampAxis(glm::degrees(std::atan2(Facing.y, Facing.x)))));
    Location = Foot + Out * (Width->Value + Thickness);
    Proxy->SetLocation(Location);
}

void HomePartWidgetAlone::FillMesh()
{
    ResetResourceGeometry(Proxy->Geometry);
    Proxy->SignChange();
    const double Turn = -glm::radians(static_cast<double>(Angle->Value));
    const double Cos = std::cos(Turn);
    const double Sin = std::sin(Turn);
    for (const FVector2D& Point : Outline) {
        const FVector2D Local = Point - Location;
        Proxy->Geometry.Vertices.emplace_back(Local.x * Cos - Local.y * Sin, Local.x * Sin + Local.y * Cos, 0);
    }
    for (const Geometry::Triangle& Corners : Geometry::TriangulateSimplePolygon(Outline))
        Proxy->Geometry.Triangles.insert(Proxy->Geometry.Triangles.end(), Corners.rbegin(), Corners.rend());
}
