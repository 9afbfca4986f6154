#pragma once

#include "ModuleBase/Manager/ManagerComponent.h"
#include "ModuleBase/Resource/ResourceGeometry.h"
#include "ModuleBase/Resource/ResourceLoad.h"
#include "Platform/Core/Strings.h"
#include "Platform/Scene/MeshData.h"

// Loads the meshes, materials, textures and files that are named by a path.
class UResourceModule : public ManagerComponent<UResourceModule> {
public:
    UResourceModule();

    // The caller binds the result at once. It runs once, in a later tick, whether or not the load succeeds.
    Delegate<void(UResourceLoadBase&)>& Load(EResourceKind Kind, const QString& Path,
                                             std::optional<FResourceTextureOption> TextureOption = {});

    // Whether a mesh made here still waits for its distance field or cards.
    static bool IsDistanceFieldBuilding();

    // Fills a mesh that changes often, such as a shape of the plan, from a record: one section and material id for
    // each triangle group, and vertex colours that start black and take the record's colours without their alpha.
    static void UpdateDynamicMesh(FMeshData& Mesh, const FResourceGeometry& Geometry);

protected:
    void TickComponent(float DeltaTime) override;

private:
    friend class UResourceLoadTexture;

    // Says whether the request is complete.
    static bool Advance(UResourceLoadBase& Request);

    std::vector<std::unique_ptr<UResourceLoadBase>> LoadList;
    // By path and wrap modes.
    StringMap<std::shared_ptr<UTexture2D>> TextureCache;
};
