#include "ModuleBase/Element/Mesh/ElementActorLibrary.h"

#include "ModuleBase/Resource/ResourceModule.h"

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

void AElementActorLibrary::Place(const FResourceLibrary& Model)
{
    SetActorTransform(FTransform::FromMatrix(Model.Matrix));
    SetActorScale3D(Model.LibraryScale);
    LocationParam->Value = GetActorLocation();
    RotateParam->Value = GetActorRotation().Euler();
    ScaleParam->Value = GetActorScale3D();
}

void AElementActorLibrary::LoadMesh(const QString& Path)
{
    MeshPath = Path;
    UResourceModule::Get()
        ->Load(EResourceKind::Asset, GetMeshAssetPath(Path))
        .Bind(this, &AElementActorLibrary::MeshOnLoaded);
}

void AElementActorLibrary::MeshOnLoaded(UResourceLoadBase& Request)
{
    const auto Mesh = Request.GetAssetAs<UStaticMesh>();
    if (!Mesh)
        return;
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
