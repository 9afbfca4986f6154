#include "Common/Geometry/TestMgr.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> NextSegmentId = 1;
std::atomic<int> NextVertexId = 1;

void AddCrossing(FArrangementSegment& Segment, const FArrangementVertex& Vertex)
{
    if (std::ranges::count(Segment.CrossingVertexIds, Vertex.VertexId) > 0)
        return;
    Segment.CrossingVertexIds.push_back(Vertex.VertexId);
    if (Math::IsNearlyEqual(Vertex.Position, FVector2f(Segment.Start)))
        Segment.StartVertexId = Vertex.VertexId;
    else if (Math::IsNearlyEqual(Vertex.Position, FVector2f(Segment.End)))
        Segment.EndVertexId = Vertex.VertexId;
}

} // namespace

UTestMgr::UTestMgr(std::span<const Geometry::Segment2D> Drawing)
{
    for (const Geometry::Segment2D& Segment : Drawing)
        Segments.push_back({Segment, NextSegmentId++, NextVertexId++, NextVertexId++});
    FindCrossings();
    for (const FArrangementVertex& Vertex : IntersectionPoints)
        Graph.Positions[Vertex.VertexId] = Vertex.Position;
    for (const FArrangementSegment& Segment : Segments)
        AddToGraph(Segment);
}

void UTestMgr::FindCrossings()
{
    constexpr double ParallelThreshold = 1e-6;
    for (auto First = Segments.begin(); First != Segments.end(); ++First)
        for (auto Second = std::next(First); Second != Segments.end(); ++Second)
            if (const auto Point = Geometry::IntersectSegments(*First, *Second, Math::SmallNumber, ParallelThreshold)) {
                const FArrangementVertex& Vertex = FindOrAddCrossing(*Point);
                AddCrossing(*First, Vertex);
                AddCrossing(*Second, Vertex);
            }
}

const FArrangementVertex& UTestMgr::FindOrAddCrossing(const FVector2f& Position)
{
    for (const FArrangementVertex& Known : IntersectionPoints)
        if (Math::IsNearlyEqual(Known.Position, Position))
            return Known;
    return IntersectionPoints.emplace_back(FArrangementVertex{Position, NextVertexId++});
}

void UTestMgr::AddToGraph(const FArrangementSegment& Segment)
{
    Graph.Positions.try_emplace(Segment.StartVertexId, Segment.Start);
    Graph.Positions.try_emplace(Segment.EndVertexId, Segment.End);

    std::vector<int> Chain = Segment.CrossingVertexIds;
    std::ranges::sort(Chain, {}, [&](int Id) { return glm::distance(FVector2D(Graph.Positions[Id]), Segment.Start); });
    Chain.push_back(Segment.EndVertexId);
    int Previous = Segment.StartVertexId;
    for (const int Id : Chain)
        if (Id != Previous) {
            Graph.Neighbours[Previous].push_back(Id);
            Graph.Neighbours[Id].push_back(std::exchange(Previous, Id));
        }
}

void UTestBPLibrary::Test()
{
    const Geometry::Segment2D Walls[] = {
        {{-50, -50}, {-60, -50}}, {{-60, -60}, {-60, -50}}, {{-60, -60}, {-50, -50}}, {{-50, -50}, {-40, -55}},
        {{-40, -45}, {-40, -55}}, {{-40, -45}, {-50, -45}}, {{-50, -50}, {-50, -45}}, {{-50, -45}, {-60, -45}},
        {{-60, -50}, {-60, -45}}, {{-50, -50}, {-54, -52}}, {{-58, -56}, {-58, -52}}, {{-58, -56}, {-54, -52}},
        {{-54, -52}, {-58, -52}},
    };
    UTestMgr(Walls).FindCycles();
}
