#pragma once

#include "Common/Geometry/CycleBasis.h"
#include "Platform/Core/Geometry.h"

// Ids count up from 1 over the whole run; 0 names nothing.
struct FArrangementSegment : Geometry::Segment2D {
    int SegmentId = 0;
    int StartVertexId = 0;
    int EndVertexId = 0;
    // The vertices at which other segments meet it.
    std::vector<int> CrossingVertexIds;
};

struct FArrangementVertex {
    FVector2f Position;
    int VertexId = 0;
};

// Finds the loops that a drawing of segments encloses.
class UTestMgr {
public:
    // Numbers the segments and splits them where they meet.
    explicit UTestMgr(std::span<const Geometry::Segment2D> Drawing);

    std::vector<FCycleTree> FindCycles() const { return ExtractMinimalCycleBasis(Graph); }

    std::vector<FArrangementSegment> Segments;
    std::vector<FArrangementVertex> IntersectionPoints;
    PlanarGraph Graph;

private:
    void FindCrossings();
    const FArrangementVertex& FindOrAddCrossing(const FVector2f& Position);
    void AddToGraph(const FArrangementSegment& Segment);
};

class UTestBPLibrary {
public:
    // For a developer's debugger: finds the loops of a built-in drawing of walls.
    static void Test();
};
