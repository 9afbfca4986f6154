#pragma once

#include "Platform/Core/Geometry.h"

namespace Geometry {

// An outline and the holes in it, which keep clear of it and of each other and wind the other way.
class PolygonWithHoles {
public:
    using Ring = std::vector<FVector2D>;

    PolygonWithHoles() = default;
    explicit PolygonWithHoles(Ring InOuter) : Outer(std::move(InOuter)) {}

    // False, with nothing changed, for a ring that cannot be a hole.
    bool AddHole(Ring Hole);
    const Ring& GetOuter() const { return Outer; }
    const std::vector<Ring>& GetHoles() const { return Holes; }
    bool Contains(const FVector2D& Point) const;

    // The outline's, then those of each hole.
    std::vector<FVector2D> GetVertices() const;
    // Indices into GetVertices. They wind as the outline does.
    std::vector<Triangle> Triangulate() const;

    bool operator==(const PolygonWithHoles&) const = default;

private:
    Ring Outer;
    std::vector<Ring> Holes;
};

} // namespace Geometry
