#include "ModuleBase/Element/Material/ElementMaterial.h"

#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Material/BaseMaterials.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/GeometryMesh.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "Platform/Core/Paths.h"
#include "Platform/World/Components/MeshComponent.h"

void IElementMaterial::SetMaterialIDs(std::vector<int> IDs, bool bTemporary)
{
    const std::vector<int> Old = std::exchange(MaterialIDs, std::move(IDs));
    if (!bTemporary)
        SavedMaterialIDs = MaterialIDs;
    ApplyMaterialIDDiff(MaterialIDs, Old);
}

void IElementMaterial::SetStoredMaterialIDs(std::vector<int> IDs)
{
    if (SavedMaterialIDs.empty()) {
        WaitingMaterialIDs = std::move(IDs);
        return;
    }
    std::vector<int> Fitted = SavedMaterialIDs;
    std::copy_n(IDs.begin(), std::min(IDs.size(), Fitted.size()), Fitted.begin());
    SetMaterialIDs(std::move(Fitted), false);
}

void IElementMaterial::InitMaterial(int ID, const std::map<int, int>& Overrides)
{
    ElementTSID = ID;
    // A model that is loaded again keeps its paint.
    std::vector<int> Stored = SavedMaterialIDs.empty() ? std::exchange(WaitingMaterialIDs, {}) : SavedMaterialIDs;
    MaterialSlot->OrigMaterialList = GetPaintedMesh()->GetMaterials();
    SavedMaterialIDs.assign(MaterialSlot->OrigMaterialList.size(), ReservedMaterialID::Own);
    MaterialIDs = SavedMaterialIDs;
    GlassSlotList.clear();
    GetPaintedMesh()->SetCastShadow(true);

    if (Stored.empty())
        Stored = SavedMaterialIDs;
    for (const auto& [Slot, MaterialID] : Overrides) {
        if (Slot >= 0 && Slot < std::ssize(Stored))
            Stored[Slot] = MaterialID;
        else
            Log(ELogLevel::Error, Slot, MaterialID);
    }
    SetStoredMaterialIDs(std::move(Stored));
}

void IElementMaterial::InitMaterialIDs(int ID, std::vector<int> IDs)
{
    ElementTSID = ID;
    SavedMaterialIDs = MaterialIDs = std::move(IDs);
    GlassSlotList.erase(GlassSlotList.lower_bound(static_cast<int>(MaterialIDs.size())), GlassSlotList.end());
    ApplyMaterialIDDiff(MaterialIDs, {});
}

std::vector<int> IElementMaterial::ConvertForGeometry(const FResourceGeometry& Geometry) const
{
    std::vector<int> IDs = Geometry.MaterialList;
    if (std::ssize(IDs) > Geometry.GroupCount)
        Log(ELogLevel::Error, ElementTSID, IDs.size(), Geometry.GroupCount);
    else
        IDs.resize(std::min(Geometry.GroupCount, MaxGeometryGroups), IDs.empty() ? ReservedMaterialID::Unlit : IDs[0]);
    return IDs;
}

std::optional<int> IElementMaterial::FindSlotOfFace(int FaceIndex) const
{
    const std::shared_ptr<UStaticMesh>& Mesh = GetPaintedMesh()->GetMesh();
    const int Section = Mesh ? Mesh->GetSectionOfFace(FaceIndex) : -1;
    return Section < 0 ? std::nullopt : std::optional(Mesh->GetSections()[Section].MaterialIndex);
}

void IElementMaterial::SetMeshComponentMaterial(int Slot, std::shared_ptr<UMaterialInterface> Material)
{
    if (Slot >= 0 && Slot < GetPaintedMesh()->GetNumMaterials())
        GetPaintedMesh()->SetMaterial(Slot, std::move(Material));
    else
        Log(ELogLevel::Error, ElementTSID, Slot);
}

void IElementMaterial::ApplyMaterialIDDiff(const std::vector<int>& New, const std::vector<int>& Old)
{
    for (int Slot = 0; Slot < std::ssize(New); ++Slot)
        if (Slot >= std::ssize(Old) || Old[Slot] != New[Slot])
            DownAndLoadMaterial(Slot, New[Slot]);
    for (int Slot = static_cast<int>(New.size()); Slot < std::ssize(Old); ++Slot)
        ApplySlotMaterial(Slot, nullptr);
}

void IElementMaterial::DownAndLoadMaterial(int Slot, int MaterialID)
{
    if (MaterialID == ReservedMaterialID::Own) {
        const FMaterialList& Orig = MaterialSlot->OrigMaterialList;
        const bool bRecorded = Slot < std::ssize(Orig);
        if (!bRecorded)
            Log(ELogLevel::Error, "复原失败：原材质未被保存");
        return ApplySlotMaterial(Slot, bRecorded ? Orig[Slot] : nullptr);
    }
    if (MaterialID == ReservedMaterialID::Unlit)
        return ApplySlotMaterial(Slot, UElementModule::Get()->UnlitMaterial);

    const FElementMaterialInfo* Info = UElementModule::Get()->FindMaterial(MaterialID);
    if (!Info) {
        Log(ELogLevel::Error, MaterialID);
        return ApplySlotMaterial(Slot, nullptr);
    }
    // The description comes from a solution, which may be someone else's.
    const QString AssetPath = BaseMaterials::GetAssetPath(*Info);
    if (Paths::HasParentStep(AssetPath)) {
        Log(ELogLevel::Error, MaterialID, AssetPath);
        return ApplySlotMaterial(Slot, nullptr);
    }
    // Without the resource module nothing can be loaded: the slot shows the mesh's own material meanwhile.
    UResourceModule* Resources = UResourceModule::Get();
    if (!Resources) {
        Log(ELogLevel::Error, "no resource module for a material", MaterialID);
        return ApplySlotMaterial(Slot, nullptr);
    }
    Resources->Load(EResourceKind::Asset, AssetPath)
        .Bind(GetPaintedMesh(), std::bind_front(&IElementMaterial::BaseMaterialOnLoaded, this, Slot, MaterialID));
}

void IElementMaterial::BaseMaterialOnLoaded(int Slot, int MaterialID, UResourceLoadBase& Request)
{
    if (!IsStillWanted(Slot, MaterialID))
        return;
    const auto Material = Request.GetAssetAs<UMaterialInterface>();
    if (!Material)
        return ApplySlotMaterial(Slot, nullptr);
    const FElementMaterialInfo* Info = UElementModule::Get()->FindMaterial(MaterialID);
    if (!Info)
        return Log(ELogLevel::Error, MaterialID);
    // A library material is used as it is.
    if (!Info->Ref.isEmpty())
        return ApplySlotMaterial(Slot, Material, Info->Type);
    // The script may replace the description while it is asked.
    DressAndApply(Slot, MaterialID, UMaterialInstanceDynamic::Create(Material), QString(Info->Type));
}

void IElementMaterial::DressAndApply(int Slot, int MaterialID,
                                     const std::shared_ptr<UMaterialInstanceDynamic>& LoadMaterial, const QString& Type)
{
    MaterialSlot->LoadMaterial = LoadMaterial;
    FElementMaterialTexture Picture;
    int Result = 0;
    UElementModule::Get()->MaterialParamRequest.ExecuteIfBound(MaterialID, LoadMaterial, Picture, Result);
    UResourceModule* Resources = UResourceModule::Get();
    if (Picture.Url.isEmpty() || !Resources) {
        if (!Picture.Url.isEmpty())
            Log(ELogLevel::Error, "no resource module for a texture", Picture.Url);
        return ApplySlotMaterial(Slot, LoadMaterial, Type);
    }
    Resources->Load(EResourceKind::Texture, Picture.Url, FResourceTextureOption{Picture.WrapX, Picture.WrapY})
        .Bind(GetPaintedMesh(), [=, this](UResourceLoadBase& Request) {
            if (!IsStillWanted(Slot, MaterialID))
                return;
            if (const auto Texture = Request.GetTexture())
                LoadMaterial->SetTextureParameterValue("基础色", Texture);
            else
                Log(ELogLevel::Error, Request.GetLoadPath());
            ApplySlotMaterial(Slot, LoadMaterial, Type);
        });
}

void IElementMaterial::ApplySlotMaterial(int Slot, std::shared_ptr<UMaterialInterface> Material, const QString& Type)
{
    if (!GetPaintedMesh())
        return;
    if (Type == BaseMaterials::GlassType)
        GlassSlotList.insert(Slot);
    else
        GlassSlotList.erase(Slot);
    GetPaintedMesh()->SetCastShadow(GlassSlotList.empty());
    SetMeshComponentMaterial(Slot, std::move(Material));
}

bool IElementMaterial::IsStillWanted(int Slot, int MaterialID) const
{
    return Slot < std::ssize(MaterialIDs) && MaterialIDs[Slot] == MaterialID;
}
