#include "ModuleBase/Element/Mesh/ElementActorLibrary.h"

#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Core/Paths.h"

QString AElementActorLibrary::GetMeshAssetPath(const QString& LoadPath)
{
    if (Strings::StartsWithIgnoreCase(LoadPath, u"/Game/") || !LoadPath.contains('/'))
        return LoadPath;
    const QString Name = "Mesh_" + LoadPath.section('/', -1);
    return "/Game" + LoadPath + '/' + Name + '.' + Name;
}

bool AElementActorLibrary::NativeInit(const FElementInitData& Init)
{
    const auto* Library = std::get_if<FLibraryInit>(&Init);
    if (!Library)
        return false;
    const FResourceLibrary& Model = Library->Data;
    if (Model.ObjectID >= 0)
        SetTSID(Model.ObjectID);
    Tags = {Model.TagList.begin(), Model.TagList.end()};
    OverrideMaterialMap = Model.OverrideMaterialMap;
    Place(Model);
    BoundingBoxInit(*this, {});
    LoadMesh(Model.LoadPath);
    return true;
}

// A record from someone else's solution may hold values that are not numbers; those keep the element's own.
void AElementActorLibrary::Place(const FResourceLibrary& Model)
{
    const FTransform Placed = FTransform::FromMatrix(Model.Matrix);
    OfferValue(*LocationParam, Placed.Translation);
    OfferValue(*RotateParam, Placed.Rotator().Euler());
    OfferValue(*ScaleParam, Model.LibraryScale);
}

void AElementActorLibrary::LoadMesh(const QString& Path)
{
    MeshPath = Path;
    bLoadFailed = false;
    // A path that climbs out of the library is a load that failed.
    if (Paths::HasParentStep(Path)) {
        bLoadFailed = true;
        return Log(ELogLevel::Error, Path);
    }
    UResourceModule::Get()
        ->Load(EResourceKind::Asset, GetMeshAssetPath(Path))
        .Bind(this, &AElementActorLibrary::MeshOnLoaded);
}

void AElementActorLibrary::MeshOnLoaded(UResourceLoadBase& Request)
{
    const auto Mesh = Request.GetAssetAs<UStaticMesh>();
    if (!Mesh) {
        bLoadFailed = true;
        return Log(ELogLevel::Warning, "no model", MeshPath);
    }
    MeshComponent->SetStaticMesh(Mesh);
    FitToBox(Mesh->GetBounds());
    CheckInitMaterial();
}

void AElementActorLibrary::NativeTSIDChange()
{
    bTSIDKnown = true;
    CheckInitMaterial();
}

void AElementActorLibrary::CheckInitMaterial()
{
    ElementTSID = GetTSID();
    if (bTSIDKnown && IsElementReady() && !std::exchange(bMaterialsStarted, true))
        InitMaterial(GetTSID(), OverrideMaterialMap);
}
