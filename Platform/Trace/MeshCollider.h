#pragma once

#include "Platform/Trace/Contact.h"

#include <functional>
#include <memory>

class MeshBvh;
class UStaticMesh;

// A mesh in its place, as an obstacle.
struct FMeshCollider {
    FBox GetBounds() const;

    // Passes through the back of a face, as the eye does, unless that face is drawn on both sides.
    std::optional<FContact> Line(const FVector& Start, const FVector& Motion) const;
    // Visits the faces with an area that reach into a box of the world.
    void ForEachFaceIn(const FBox& Box, const std::function<void(int Face, const FTriangle&)>& Visit) const;

    // Never null.
    std::shared_ptr<const UStaticMesh> Mesh;
    FMatrix ToWorld{1};
    // Such a mesh would be replaced before a search tree had paid off, so its triangles are tested directly.
    bool bChangesOften = false;
    std::function<bool(int Face)> IsTwoSided;
    // Made by the first query that comes near.
    mutable std::shared_ptr<const MeshBvh> Tree;

private:
    const MeshBvh* FindTree() const;
    FTriangle GetFace(int Face) const;
};
