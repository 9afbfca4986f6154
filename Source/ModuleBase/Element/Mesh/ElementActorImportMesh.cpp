#include "ModuleBase/Element/Mesh/ElementActorImportMesh.h"

#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Resource/CustomModule.h"

namespace {

void Dress(UMaterialInstanceDynamic& Material, const UCustomImportMaterial& Source)
{
    // Alpha says how much the colour tints.
    FLinearColor Color = Source.BaseColor;
    Color.A = Source.DiffuseTexture ? 0 : 1;
    if (Source.DiffuseTexture)
        Material.SetTextureParameterValue("Diffuse", Source.DiffuseTexture);
    Material.SetVectorParameterValue("BaseColor", Color);
    if (Source.NormalTexture)
        Material.SetTextureParameterValue("Normal", Source.NormalTexture);
}

} // namespace

bool AElementActorImportMesh::NativeInit(const FElementInitData& Init)
{
    const auto* Import = std::get_if<FImportMeshInit>(&Init);
    const UCustomImport* Model = Import ? UCustomModule::Get()->FindImport(Import->ID) : nullptr;
    if (!Model || Model->Status == ECustomStatusType::NoFile || Model->Status == ECustomStatusType::Fail)
        return false;
    CustomID = Model->Guid;
    if (Model->Status == ECustomStatusType::NoUse)
        UCustomModule::Get()->UpdateCustom(CustomID);
    Follow();
    return true;
}

bool AElementActorImportMesh::InitByData(const std::vector<QString>& Texts)
{
    return !Texts.empty() && NativeInit(FImportMeshInit{Texts[0]});
}

void AElementActorImportMesh::OnElementRemove()
{
    if (UCustomModule* Customs = UCustomModule::Get())
        Customs->OnCustomChange.RemoveAll(this);
}

void AElementActorImportMesh::Follow()
{
    UCustomModule& Customs = *UCustomModule::Get();
    Customs.OnCustomChange.RemoveAll(this);
    Customs.OnCustomChange.Add(this, &AElementActorImportMesh::CustomOnChange);
    const UCustomImport* Model = Customs.FindImport(CustomID);
    if (Model && Model->Status == ECustomStatusType::OK && Model->Mesh != MeshComponent->GetStaticMesh())
        ShowModel(*Model);
}

void AElementActorImportMesh::CustomOnChange(const QStringList& CustomIDs, bool bReady)
{
    if (!CustomIDs.contains(CustomID))
        return;
    const UCustomImport* Model = UCustomModule::Get()->FindImport(CustomID);
    if (bReady) {
        // A load that failed leaves the model that is shown; the library page reports the failure.
        if (Model && (Model->Status == ECustomStatusType::NoFile || Model->Status == ECustomStatusType::Fail))
            return;
        if (!Model || Model->Status != ECustomStatusType::OK)
            return Log(ELogLevel::Error, CustomID);
        ShowModel(*Model);
    } else if (UOutlineElement* Node = UOutlineModule::Get()->FindElement(this); Node && !Model) {
        UOutlineModule::Get()->DoDelete({Node}, false);
    }
}

void AElementActorImportMesh::ShowModel(const UCustomImport& Model)
{
    MeshComponent->SetStaticMesh(Model.Mesh);
    for (int Slot = 0; Slot < MeshComponent->GetNumMaterials(); ++Slot) {
        MeshComponent->SetMaterial(Slot, UElementModule::Get()->ImportMaterial);
        if (Slot < std::ssize(Model.MaterialList))
            Dress(*MeshComponent->CreateDynamicMaterialInstance(Slot), Model.MaterialList[Slot]);
    }
    InitMaterial(GetTSID());
}
