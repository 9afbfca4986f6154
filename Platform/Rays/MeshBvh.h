#pragma once

#include "Platform/Core/Box.h"

#include <functional>
#include <memory>
#include <optional>

class UStaticMesh;
struct RTCSceneTy;

// Embree's search tree over the triangles of a mesh, in the mesh's own space. All instances of the mesh share it.
class MeshBvh {
public:
    // Builds the tree unless someone still holds it. For the game thread.
    static std::shared_ptr<const MeshBvh> Of(const std::shared_ptr<const UStaticMesh>& Mesh);

    explicit MeshBvh(std::shared_ptr<const UStaticMesh> InMesh);
    MeshBvh(const MeshBvh&) = delete;
    MeshBvh& operator=(const MeshBvh&) = delete;
    ~MeshBvh();

    // The nearest face between two points among those that are accepted.
    std::optional<int> FindFirstFace(const FVector& Start, const FVector& End,
                                     const std::function<bool(int Face)>& Accepts) const;
    // Visits every face that reaches into the box, and some around it.
    void ForEachFaceNear(const FBox& Box, const std::function<void(int Face)>& Visit) const;

private:
    // Embree reads the mesh's own arrays.
    std::shared_ptr<const UStaticMesh> Mesh;
    RTCSceneTy* Scene;
};
