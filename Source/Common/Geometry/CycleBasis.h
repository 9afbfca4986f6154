#pragma once

#include "Platform/Core/Math.h"

#include <map>
#include <vector>

// Straight edges that meet only at their ends. Both maps are keyed by vertex id; an edge is listed at both its ends.
struct PlanarGraph {
    std::map<int, FVector2f> Positions;
    std::map<int, std::vector<int>> Neighbours;
};

struct FCycleTree {
    // The vertex ids of one loop, counter-clockwise, with the first repeated at the end.
    std::vector<int> Cycle;
    // The loops that hang from it on the inside.
    std::vector<FCycleTree> Children;
};

// The smallest loops of the graph, by Eberly's minimal cycle basis. Each connected component gives one tree, whose
// root has no cycle of its own.
std::vector<FCycleTree> ExtractMinimalCycleBasis(const PlanarGraph& Graph);
