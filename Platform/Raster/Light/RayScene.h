#pragma once

#include "Platform/Raster/SurfaceList.h"

#include <optional>

struct RTCSceneTy;

// The surfaces that stop light, as they were at one moment, ready for rays from any thread.
class RayScene {
public:
    struct FHit {
        float Distance = 0;
        // Of unit length, on the side that the ray came from.
        FVector3f Normal;
        bool bBackFace = false;
        FVector3f Albedo;
        FVector3f Glow;
    };

    // Takes over the search trees of the meshes that Previous has too.
    RayScene(const std::vector<FSurface>& Blockers, const RayScene* Previous);

    // The direction is of unit length.
    std::optional<FHit> Trace(const FVector3f& Origin, const FVector3f& Direction, float Length) const;
    bool IsBlocked(const FVector3f& Origin, const FVector3f& Direction, float Length) const;

private:
    using TreePointer = std::shared_ptr<RTCSceneTy>;
    // A mesh, and which of its sections count.
    using TreeKey = std::pair<std::shared_ptr<const UStaticMesh>, std::vector<int>>;

    struct FLook {
        FVector3f Albedo;
        FVector3f Glow;
        bool bTwoSided = false;
    };

    struct FInstance {
        glm::mat3 NormalToWorld;
        std::vector<FLook> Looks;
    };

    static TreePointer BuildTree(const TreeKey& Key);
    void AddInstance(std::span<const FSurface> Surfaces, const RayScene* Previous);

    std::map<TreeKey, TreePointer> Trees;
    std::vector<FInstance> Instances;
    TreePointer Top;
};
