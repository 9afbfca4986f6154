#include "Platform/World/Components/ComponentsToStaticMesh.h"

#include "Platform/Core/Color.h"
#include "Platform/World/Components/StaticMeshComponent.h"

namespace {

// Our meshes keep one level of detail.
constexpr int LevelsOfDetail = 1;
constexpr int MostLightMapCoordinateIndex = 7;

std::uint32_t PackColor(const FVector4f& Linear)
{
    const FColor Color = FLinearColor{Linear.r, Linear.g, Linear.b, Linear.a}.ToSrgb();
    return std::uint32_t(Color.B) | std::uint32_t(Color.G) << 8 | std::uint32_t(Color.R) << 16 |
           std::uint32_t(Color.A) << 24;
}

FVector3f TransformDirection(const FMatrix& Matrix, const FVector3f& Direction)
{
    return FVector3f(Math::TransformVector(Matrix, FVector(Direction)));
}

} // namespace

void AppendStaticMeshToRawMeshes(const UStaticMeshComponent& Component, const FMatrix& ComponentToRoot,
                                 std::span<FRawMesh> RawMeshes, std::span<FRawMeshTracker> Trackers,
                                 FMaterialList& Materials)
{
    const UStaticMesh& Mesh = *Component.GetStaticMesh();
    const int MaterialBase = static_cast<int>(Materials.size());
    for (std::size_t Level = 0; Level < RawMeshes.size(); ++Level) {
        FRawMesh& Raw = RawMeshes[Level];
        FRawMeshTracker& Tracker = Trackers[Level];
        const auto VertexBase = static_cast<std::uint32_t>(Raw.VertexPositions.size());
        for (const FMeshVertex& Vertex : Mesh.GetVertices())
            Raw.VertexPositions.push_back(
                FVector3f(Math::TransformPosition(ComponentToRoot, FVector(Vertex.Position))));
        for (const FMeshSection& Section : Mesh.GetSections()) {
            const std::size_t First = std::size_t(Section.FirstTriangle) * 3;
            for (std::size_t Index = First; Index < First + std::size_t(Section.NumTriangles) * 3; ++Index) {
                const std::uint32_t VertexIndex = Mesh.GetIndices()[Index];
                const FMeshVertex& Vertex = Mesh.GetVertices()[VertexIndex];
                Raw.WedgeIndices.push_back(VertexBase + VertexIndex);
                // The vertices carry no tangent: the raw mesh gets none, and its users work them out.
                Raw.WedgeTangentX.push_back(FVector3f(0));
                Raw.WedgeTangentY.push_back(FVector3f(0));
                Raw.WedgeTangentZ.push_back(TransformDirection(ComponentToRoot, Vertex.Normal));
                for (int Channel = 0; Channel < MaxMeshTexCoords; ++Channel) {
                    Raw.WedgeTexCoords[Channel].push_back(Mesh.GetData().GetUV(Channel, VertexIndex));
                    Tracker.bValidTexCoords[Channel] |= Channel < Mesh.GetData().GetNumUVChannels();
                }
                Raw.WedgeColors.push_back(PackColor(Vertex.Color));
                Tracker.bValidColors = true;
            }
            for (int Face = 0; Face < Section.NumTriangles; ++Face) {
                Raw.FaceMaterialIndices.push_back(MaterialBase + Section.MaterialIndex);
                Raw.FaceSmoothingMasks.push_back(0);
            }
        }
    }
    for (int Slot = 0; Slot < Component.GetNumMaterials(); ++Slot)
        Materials.push_back(Component.GetMaterial(Slot));
}

std::shared_ptr<UStaticMesh> ConvertComponentsToStaticMesh(std::span<UMeshComponent* const> Components,
                                                           const FTransform& RootTransform, const QString& PackageName)
{
    if (PackageName.isEmpty())
        return nullptr;
    const QString AssetName = PackageName.section('/', -1);
    if (AssetName.isEmpty())
        return nullptr;
    const FMatrix WorldToRoot = glm::inverse(RootTransform.ToMatrix());

    std::vector<const UStaticMeshComponent*> Contributing;
    for (const UMeshComponent* Component : Components) {
        const auto* StaticComponent = dynamic_cast<const UStaticMeshComponent*>(Component);
        if (StaticComponent && StaticComponent->GetStaticMesh() && StaticComponent->IsVisible())
            Contributing.push_back(StaticComponent);
    }
    const int Levels = Contributing.empty() ? 0 : LevelsOfDetail;
    std::vector<FRawMesh> RawMeshes(Levels);
    std::vector<FRawMeshTracker> Trackers(Levels);
    FMaterialList Materials;
    for (const UStaticMeshComponent* Component : Contributing)
        AppendStaticMeshToRawMeshes(*Component, WorldToRoot * Component->GetComponentTransform().ToMatrix(), RawMeshes,
                                    Trackers, Materials);

    int HighestChannel = 0;
    for (int Level = 0; Level < Levels; ++Level) {
        if (!Trackers[Level].bValidColors)
            RawMeshes[Level].WedgeColors.clear();
        for (int Channel = 0; Channel < MaxMeshTexCoords; ++Channel)
            if (!Trackers[Level].bValidTexCoords[Channel])
                RawMeshes[Level].WedgeTexCoords[Channel].clear();
            else
                HighestChannel = std::max(HighestChannel, Channel);
    }
    if (std::ranges::none_of(RawMeshes, &FRawMesh::IsValid))
        return nullptr;

    auto Mesh = std::make_shared<UStaticMesh>(FMeshData{}, std::move(Materials));
    Mesh->SetName(AssetName);
    Mesh->SetLightMapCoordinateIndex(std::min(HighestChannel + 1, MostLightMapCoordinateIndex));
    return Mesh;
}
