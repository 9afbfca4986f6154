#include "Platform/Core/PolygonWithHoles.h"

#include <numeric>

namespace Geometry {
namespace {

using Ring = PolygonWithHoles::Ring;

Segment2D EdgeOf(const Ring& Polygon, std::size_t Index)
{
    return {Polygon[Index], Polygon[(Index + 1) % Polygon.size()]};
}

bool Meets(const Segment2D& Segment, const Ring& Polygon)
{
    for (std::size_t Index = 0; Index < Polygon.size(); ++Index)
        if (IntersectSegments(Segment, EdgeOf(Polygon, Index)))
            return true;
    return false;
}

bool OutlinesMeet(const Ring& A, const Ring& B)
{
    for (std::size_t Index = 0; Index < A.size(); ++Index)
        if (Meets(EdgeOf(A, Index), B))
            return true;
    return false;
}

// Turns a polygon with holes into one outline, by walking out to each hole along a bridge and back again.
class HoleBridger {
public:
    explicit HoleBridger(const PolygonWithHoles& InShape)
        : Shape(InShape),
          Vertices(Shape.GetVertices()),
          Winding(SignedArea(Shape.GetOuter()) < 0 ? -1 : 1),
          Walk(Shape.GetOuter().size())
    {
        std::iota(Walk.begin(), Walk.end(), 0);
    }

    // Indices into the shape's vertices.
    std::vector<int> Join()
    {
        for (const std::vector<int>& Hole : ListHolesFromRight())
            if (const std::optional<std::size_t> Foot = FindBridgeFoot(Vertices[Hole.front()]))
                Splice(*Foot, Hole);
        return Walk;
    }

    Ring GetWalkedRing() const
    {
        Ring Walked;
        for (const int Vertex : Walk)
            Walked.push_back(Vertices[Vertex]);
        return Walked;
    }

private:
    // Each starts at its rightmost vertex. In this order every hole sees something that is joined already.
    std::vector<std::vector<int>> ListHolesFromRight() const
    {
        const auto XOf = [this](int Vertex) { return Vertices[Vertex].x; };
        std::vector<std::vector<int>> Holes;
        std::size_t First = Shape.GetOuter().size();
        for (const Ring& Each : Shape.GetHoles()) {
            std::vector<int>& Hole = Holes.emplace_back(Each.size());
            std::iota(Hole.begin(), Hole.end(), std::exchange(First, First + Each.size()));
            std::rotate(Hole.begin(), std::ranges::max_element(Hole, {}, XOf), Hole.end());
        }
        std::ranges::sort(Holes, std::greater(), [&](const std::vector<int>& Hole) { return XOf(Hole.front()); });
        return Holes;
    }

    // The nearest place in the walk from which the target can be seen.
    std::optional<std::size_t> FindBridgeFoot(const FVector2D& Target) const
    {
        std::vector<std::size_t> Places(Walk.size());
        std::iota(Places.begin(), Places.end(), 0);
        std::ranges::sort(Places, {}, [&](std::size_t Place) { return glm::distance(At(Place), Target); });
        for (const std::size_t Place : Places)
            if (OpensTowards(Place, Target) && IsClear(At(Place), Target))
                return Place;
        return std::nullopt;
    }

    // The end of a bridge is in the walk twice, and each visit has its own corner.
    bool OpensTowards(std::size_t Place, const FVector2D& Target) const
    {
        const FVector2D Back = At(Place + Walk.size() - 1) - At(Place);
        const FVector2D Ahead = At(Place + 1) - At(Place);
        const bool bPastAhead = Winding * Math::Cross(Ahead, Target - At(Place)) > 0;
        const bool bBeforeBack = Winding * Math::Cross(Target - At(Place), Back) > 0;
        return Winding * Math::Cross(Ahead, Back) > 0 ? bPastAhead && bBeforeBack : bPastAhead || bBeforeBack;
    }

    bool IsClear(const FVector2D& From, const FVector2D& To) const
    {
        // Without its ends, where it touches by design.
        constexpr double Trim = 1e-3;
        const Segment2D Bridge{glm::mix(From, To, Trim), glm::mix(To, From, Trim)};
        return !Meets(Bridge, GetWalkedRing()) &&
               std::ranges::none_of(Shape.GetHoles(), [&](const Ring& Hole) { return Meets(Bridge, Hole); });
    }

    void Splice(std::size_t Foot, std::vector<int> Detour)
    {
        Detour.insert(Detour.end(), {Detour.front(), Walk[Foot]});
        Walk.insert(Walk.begin() + static_cast<std::ptrdiff_t>(Foot) + 1, Detour.begin(), Detour.end());
    }

    const FVector2D& At(std::size_t Place) const { return Vertices[Walk[Place % Walk.size()]]; }

    const PolygonWithHoles& Shape;
    const std::vector<FVector2D> Vertices;
    const double Winding;
    std::vector<int> Walk;
};

} // namespace

bool PolygonWithHoles::AddHole(Ring Hole)
{
    const auto Overlaps = [&](const Ring& Other) {
        return OutlinesMeet(Hole, Other) || IsPointInPolygon(Hole.front(), Other) ||
               IsPointInPolygon(Other.front(), Hole);
    };
    const bool bWindsAgainst = SignedArea(Hole) * SignedArea(Outer) < 0;
    if (!bWindsAgainst || !IsPointInPolygon(Hole.front(), Outer) || OutlinesMeet(Hole, Outer) ||
        std::ranges::any_of(Holes, Overlaps))
        return false;
    Holes.push_back(std::move(Hole));
    return true;
}

bool PolygonWithHoles::Contains(const FVector2D& Point) const
{
    return IsPointInPolygon(Point, Outer) &&
           std::ranges::none_of(Holes, [&](const Ring& Hole) { return IsPointInPolygon(Point, Hole); });
}

std::vector<FVector2D> PolygonWithHoles::GetVertices() const
{
    std::vector<FVector2D> Vertices = Outer;
    for (const Ring& Hole : Holes)
        Vertices.insert(Vertices.end(), Hole.begin(), Hole.end());
    return Vertices;
}

std::vector<Triangle> PolygonWithHoles::Triangulate() const
{
    HoleBridger Bridger(*this);
    const std::vector<int> Walk = Bridger.Join();
    std::vector<Triangle> Triangles = TriangulateSimplePolygon(Bridger.GetWalkedRing());
    for (Triangle& Each : Triangles)
        for (int& Corner : Each)
            Corner = Walk[Corner];
    return Triangles;
}

} // namespace Geometry
