#include "ModuleBase/Resource/ResourceModule.h"

#include "ModuleBase/Resource/DownloadQueue.h"
#include "ModuleBase/Resource/GeometryMesh.h"
#include "ModuleBase/Resource/PathUnit.h"
#include "Platform/World/LoadingChecks.h"
#include "Plugins/DistanceFieldHelper/DistanceFieldHelperModule.h"

namespace {

std::unique_ptr<UResourceLoadBase> NewRequest(EResourceKind Kind)
{
    if (Kind == EResourceKind::Asset)
        return std::make_unique<UResourceLoadAsset>();
    if (Kind == EResourceKind::Texture)
        return std::make_unique<UResourceLoadTexture>();
    return std::make_unique<UResourceLoadCustom>();
}

} // namespace

UResourceModule::UResourceModule()
{
    bCanEverTick = true;
    // A picture waits for the models and textures that are on their way.
    LoadingChecks::Add(this, [this] { return !LoadList.empty(); });
}

Delegate<void(UResourceLoadBase&)>& UResourceModule::Load(EResourceKind Kind, const QString& Path,
                                                          std::optional<FResourceTextureOption> TextureOption)
{
    UResourceLoadBase& Request = *LoadList.emplace_back(NewRequest(Kind));
    Request.Record->Kind = Kind;
    Request.Record->Path = Path;
    Request.Record->TextureOption = TextureOption;
    return Request.OnLoadOver;
}

void UResourceModule::UpdateDynamicMesh(FMeshData& Mesh, const FResourceGeometry& Geometry)
{
    Mesh = MakeMeshData(Geometry);
    for (std::size_t Index = 0; Index < Mesh.Vertices.size(); ++Index) {
        const FLinearColor Color = Index < Geometry.Colors.size() ? Geometry.Colors[Index] : Colors::Black;
        Mesh.Vertices[Index].Color = {Color.R, Color.G, Color.B, 1};
    }
}

void UResourceModule::TickComponent(float /*DeltaTime*/)
{
    DownloadQueue::Get().Tick();
    std::vector<std::unique_ptr<UResourceLoadBase>> Completed;
    for (std::unique_ptr<UResourceLoadBase>& Request : LoadList)
        if (Advance(*Request))
            Completed.push_back(std::move(Request));
    std::erase(LoadList, nullptr);
    // A handler may make new requests, which start in the next tick.
    for (const std::unique_ptr<UResourceLoadBase>& Request : Completed)
        Request->OnLoadOver.ExecuteIfBound(*Request);
}

bool UResourceModule::Advance(UResourceLoadBase& Request)
{
    PathRecord& Record = *Request.Record;
    if (std::exchange(Request.bStarted, true)) {
        if (!Record.IsOver())
            return false;
        Request.NativeOver();
        return true;
    }
    if (Request.NativeBegin()) {
        Record.State = EResourceState::Ready;
        return true;
    }
    PathUnit::AppendPath(Request.Record);
    return false;
}

bool UResourceModule::IsDistanceFieldBuilding()
{
    return ::IsDistanceFieldBuilding();
}
