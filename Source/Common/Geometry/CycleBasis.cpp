#include "Common/Geometry/CycleBasis.h"

#include <algorithm>
#include <deque>
#include <set>

namespace {

struct Node {
    int Id = 0;
    FVector2f Position;
    // Counter-clockwise around the node, beginning just past the direction of minus X.
    std::vector<Node*> Neighbours;
};

using Nodes = std::vector<Node*>;

void SortNeighbours(Node& Centre)
{
    std::ranges::sort(Centre.Neighbours, {}, [&](const Node* Each) {
        const FVector2D Way = Each->Position - Centre.Position;
        return std::pair(std::atan2(Way.y, Way.x), Each->Id);
    });
}

// The sharpest left turn for one who arrives at At from From.
Node* CounterClockwiseMost(const Node* From, const Node* At)
{
    const auto Back = std::ranges::find(At->Neighbours, From);
    return Back == At->Neighbours.begin() ? At->Neighbours.back() : *std::prev(Back);
}

void RemoveEdge(Node* A, Node* B)
{
    std::erase(A->Neighbours, B);
    std::erase(B->Neighbours, A);
}

Nodes ComponentOf(Node* Seed)
{
    Nodes Found{Seed};
    std::set<Node*> Visited{Seed};
    for (std::size_t Index = 0; Index < Found.size(); ++Index)
        for (Node* Neighbour : Found[Index]->Neighbours)
            if (Visited.insert(Neighbour).second)
                Found.push_back(Neighbour);
    return Found;
}

// Removes the dead ends, which belong to no loop.
void RemoveFilaments(Nodes& Component)
{
    for (Node* End : Component)
        while (End->Neighbours.size() == 1) {
            Node* Next = End->Neighbours.front();
            RemoveEdge(std::exchange(End, Next), Next);
        }
    std::erase_if(Component, [](const Node* Each) { return Each->Neighbours.empty(); });
}

// Keeps to the left from the component's leftmost node until it is back there. Detours that return to a node are cut.
Nodes WalkFromLeftmost(const Nodes& Component)
{
    Node* Start =
        std::ranges::min(Component, {}, [](const Node* Each) { return std::pair(Each->Position.x, Each->Position.y); });
    Nodes Walk{Start};
    for (Node* Next = Start->Neighbours.front(); Next != Start;) {
        const Node* From = Walk.back();
        Walk.erase(std::ranges::find(Walk, Next), Walk.end());
        Walk.push_back(Next);
        Next = CounterClockwiseMost(From, Next);
    }
    return Walk;
}

// Takes the graph apart as it finds the loops.
class CycleExtractor {
public:
    explicit CycleExtractor(const PlanarGraph& Graph)
    {
        for (const auto& [Id, Position] : Graph.Positions)
            ById[Id] = &Storage.emplace_back(Node{Id, Position});
        for (const auto& [Id, Neighbours] : Graph.Neighbours) {
            for (const int Neighbour : std::set(Neighbours.begin(), Neighbours.end()))
                if (Neighbour != Id)
                    ById[Id]->Neighbours.push_back(ById[Neighbour]);
            SortNeighbours(*ById[Id]);
        }
    }

    std::vector<FCycleTree> ExtractForest()
    {
        std::vector<FCycleTree> Forest;
        while (!ById.empty()) {
            const Nodes Component = ComponentOf(ById.begin()->second);
            for (const Node* Each : Component)
                ById.erase(Each->Id);
            ExtractLoops(Component, Forest.emplace_back().Children);
        }
        return Forest;
    }

private:
    void ExtractLoops(Nodes Component, std::vector<FCycleTree>& OutLoops)
    {
        for (RemoveFilaments(Component); !Component.empty(); RemoveFilaments(Component)) {
            // A walk of two nodes went out over a bridge and came back over it.
            const Nodes Walk = WalkFromLeftmost(Component);
            if (Walk.size() > 2)
                OutLoops.push_back(MakeTree(Walk));
            RemoveEdge(Walk[0], Walk[1]);
        }
    }

    FCycleTree MakeTree(const Nodes& Loop)
    {
        FCycleTree Tree;
        for (std::size_t Index = 0; Index < Loop.size(); ++Index) {
            Tree.Cycle.push_back(Loop[Index]->Id);
            Node* Inside = DetachInside(Loop[(Index + Loop.size() - 1) % Loop.size()], Loop[Index],
                                        Loop[(Index + 1) % Loop.size()]);
            ExtractLoops(ComponentOf(Inside), Tree.Children);
        }
        Tree.Cycle.push_back(Loop.front()->Id);
        return Tree;
    }

    // Moves the edges that lead from Corner into the loop over to a twin of Corner.
    Node* DetachInside(const Node* Previous, Node* Corner, const Node* Next)
    {
        Node* Twin = &Storage.emplace_back(Node{Corner->Id, Corner->Position});
        for (Node* Inner; (Inner = CounterClockwiseMost(Previous, Corner)) != Next;) {
            std::erase(Corner->Neighbours, Inner);
            std::ranges::replace(Inner->Neighbours, Corner, Twin);
            Twin->Neighbours.push_back(Inner);
        }
        SortNeighbours(*Twin);
        return Twin;
    }

    std::deque<Node> Storage;
    std::map<int, Node*> ById;
};

} // namespace

std::vector<FCycleTree> ExtractMinimalCycleBasis(const PlanarGraph& Graph)
{
    return CycleExtractor(Graph).ExtractForest();
}
