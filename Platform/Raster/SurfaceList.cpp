#include "Platform/Raster/SurfaceList.h"

#include <unordered_map>

namespace {

// Beyond 10 km floats cannot place a surface.
constexpr double WorldLimit = 1e6;

FVector4f Sound(const FVector4f& Value)
{
    return Math::IsFinite(Value) ? glm::max(Value, 0.0f) : FVector4f(1);
}

std::shared_ptr<const FMaterialModel> SoundCopy(FMaterialModel Model)
{
    for (auto* Texture : {&Model.BaseColorTexture, &Model.NormalTexture, &Model.RoughnessTexture})
        if (*Texture && (*Texture)->IsEmpty())
            Texture->reset();
    for (FLinearColor* Color : {&Model.BaseColor, &Model.Emissive}) {
        const FVector4f Value = Sound(ToRgba(*Color));
        *Color = {Value.r, Value.g, Value.b, Value.a};
    }
    return std::make_shared<const FMaterialModel>(std::move(Model));
}

} // namespace

bool SurfaceList::Update(const SceneSet<FMeshInstance>& Meshes)
{
    const bool bCurrent = IsCurrent(Meshes);
    MeshRevision = Meshes.GetRevision();
    MaterialRevision = UMaterialInterface::GetLatestRevision();
    if (bCurrent)
        return false;

    std::unordered_map<const UMaterialInterface*, std::shared_ptr<const FMaterialModel>> Copies;
    const auto CopyOf = [&](const UMaterialInterface& Material) {
        auto& Copy = Copies[&Material];
        return Copy ? Copy : Copy = SoundCopy(Material.GetModel());
    };
    Surfaces.clear();
    Sky.reset();
    for (const auto& [Id, Instance] : Meshes.GetEntries()) {
        if (Instance.GetMaterial(0).GetModel().Shading == EShadingModel::Sky) {
            Sky = CopyOf(Instance.GetMaterial(0));
            continue;
        }
        const FBox Bounds = TransformBox(Instance.ToWorld, Instance.Mesh->GetBounds());
        if (!Bounds.bIsValid || !Math::IsNearlyZero(Bounds.GetCenter(), WorldLimit) ||
            !Math::IsFinite(FVector3f(Bounds.GetSize())))
            continue;
        const std::vector<FMeshSection>& Sections = Instance.Mesh->GetSections();
        for (int Section = 0; Section < std::ssize(Sections); ++Section)
            if (Sections[Section].NumTriangles > 0)
                Surfaces.push_back({Id, Instance.Mesh, Section,
                                    CopyOf(Instance.GetMaterial(Sections[Section].MaterialIndex)),
                                    glm::mat4x3(Instance.ToWorld), FBox3f(Bounds.Min, Bounds.Max),
                                    glm::determinant(Instance.ToWorld) < 0, Instance.bCastShadow});
    }
    return true;
}

FSurfaceRefs SurfaceList::FindInView(const FMatrix& ToClip) const
{
    const glm::mat4 Rows = glm::transpose(ToClip);
    const FVector4f Planes[] = {Rows[3] + Rows[0], Rows[3] - Rows[0], Rows[3] + Rows[1], Rows[3] - Rows[1],
                                Rows[3] + Rows[2]};
    FSurfaceRefs Found;
    for (const FSurface& Surface : Surfaces) {
        const FVector4f Centre(Surface.Bounds.GetCenter(), 1);
        const FVector4f Extent(Surface.Bounds.GetExtent(), 0);
        const auto ReachesInside = [&](const FVector4f& Plane) {
            return glm::dot(Plane, Centre) + glm::dot(glm::abs(Plane), Extent) >= 0;
        };
        if (std::ranges::all_of(Planes, ReachesInside))
            Found.push_back(&Surface);
    }
    return Found;
}

bool SurfaceList::IsCurrent(const SceneSet<FMeshInstance>& Meshes) const
{
    if (Meshes.GetRevision() != MeshRevision)
        return false;
    if (UMaterialInterface::GetLatestRevision() == MaterialRevision)
        return true;
    for (const auto& [Id, Instance] : Meshes.GetEntries())
        for (const FMeshSection& Section : Instance.Mesh->GetSections())
            if (Instance.GetMaterial(Section.MaterialIndex).GetRevision() > MaterialRevision)
                return false;
    return true;
}
