#include "Platform/Scene/Scene.h"

#include <atomic>

FSceneId NewSceneId()
{
    static std::atomic<FSceneId> Latest = 0;
    return ++Latest;
}

const UMaterialInterface& FMeshInstance::GetMaterial(int Slot) const
{
    for (const FMaterialList* List : {&Materials, &Mesh->GetMaterials()})
        if (Slot >= 0 && Slot < std::ssize(*List) && (*List)[Slot])
            return *(*List)[Slot];
    return *UMaterialInterface::GetDefault();
}

FScene FScene::Snapshot() const
{
    FScene Copy{.Lights = Lights, .Sun = Sun, .Sky = Sky, .Settings = Settings};
    std::map<const UMaterialInterface*, std::shared_ptr<UMaterialInterface>> Frozen;
    for (const auto& [Id, Instance] : Meshes.GetEntries()) {
        FMeshInstance Still = Instance;
        Still.Materials.resize(Instance.Mesh->GetMaterials().size());
        for (int Slot = 0; Slot < std::ssize(Still.Materials); ++Slot) {
            const UMaterialInterface& Material = Instance.GetMaterial(Slot);
            if (!Frozen[&Material])
                Frozen[&Material] = std::make_shared<UMaterialInterface>(Material.GetModel());
            Still.Materials[Slot] = Frozen[&Material];
        }
        Copy.Meshes.Set(Id, std::move(Still));
    }
    return Copy;
}

FScene FScene::WithoutHelpers() const
{
    return {.Meshes = Meshes.Filtered([](const FMeshInstance& Instance) { return !Instance.bHelper; }),
            .Lights = Lights,
            .Sun = Sun,
            .Sky = Sky,
            .Settings = Settings};
}
