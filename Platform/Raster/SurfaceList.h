#pragma once

#include "Platform/Scene/Scene.h"

// One section of a mesh in its place, with its material.
struct FSurface {
    FSceneId Id = 0;
    std::shared_ptr<const UStaticMesh> Mesh;
    int Section = 0;
    // Surfaces with the same material share this copy.
    std::shared_ptr<const FMaterialModel> Material;
    glm::mat4x3 ToWorld{1};
    // Of the whole mesh.
    FBox3f Bounds;
    bool bMirrored = false;
    bool bCastShadow = false;

    bool IsLit() const { return Material->Shading == EShadingModel::Lit; }
    bool IsTranslucent() const { return Material->Blend == EBlendMode::Translucent; }
    bool BlocksLight() const { return bCastShadow && IsLit() && !IsTranslucent(); }
};

using FSurfaceRefs = std::vector<const FSurface*>;

// The surfaces of a set of meshes, in the order of their ids and sections.
class SurfaceList {
public:
    // False when neither the meshes nor their materials have changed since the last call.
    bool Update(const SceneSet<FMeshInstance>& Meshes);

    const std::vector<FSurface>& GetAll() const { return Surfaces; }
    FSurfaceRefs FindInView(const FMatrix& ToClip) const;
    // Null without a sky mesh.
    const FMaterialModel* GetSky() const { return Sky.get(); }

private:
    bool IsCurrent(const SceneSet<FMeshInstance>& Meshes) const;

    std::vector<FSurface> Surfaces;
    std::shared_ptr<const FMaterialModel> Sky;
    std::uint64_t MeshRevision = 0;
    std::uint64_t MaterialRevision = 0;
};
