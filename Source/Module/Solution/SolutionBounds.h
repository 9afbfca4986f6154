#pragma once

#include "Platform/Core/Delegate.h"

#include <QString>

#include <cstdint>
#include <optional>

// The most that a solution may hold of what the designer adds one at a time, as the script checks a document against
// them (Docs/SolutionFile.md). The editor stops at each and says why: no edit makes a solution that could be neither
// saved nor kept in the local copy.
namespace SolutionBounds {

enum class EKind : std::uint8_t {
    Element,
    Template,
    Storey,
    Camera,
    FilmKey,
    Material,
    Folder,
    FolderDepth,
    // The door and window models swapped into the openings of the home.
    Fitting,
    // What the mouldings sweep together: the points of each profile times the curves of its path.
    Sweep,
    // The material slots of one element or of one part of a template.
    Slot,
    // The parts of one template.
    Part,
};

// Nothing while no script tells.
std::optional<int> MostOf(EKind Kind);
// True when Adding more fit beside the Held ones. Otherwise the designer is told the bound, and nothing is added.
bool Admits(EKind Kind, int Held, int Adding = 1);
// What the designer is told when the bound stops an addition.
QString Refusal(EKind Kind, int Most);
// The interface shows each refusal.
Delegate<void(const QString&)>& OnRefused();

} // namespace SolutionBounds
