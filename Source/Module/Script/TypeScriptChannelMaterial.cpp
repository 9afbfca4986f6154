#include "Module/Script/TypeScriptChannelMaterial.h"

#include "Platform/Scene/Material.h"
#include "Platform/Script/ScriptApi.h"

void UTypeScriptChannelMaterial::Describe(ScriptApi& Api)
{
    using Self = UTypeScriptChannelMaterial;
    Api.Class<Self>()
        .Delegate("OnNewMaterialFormData", &Self::OnNewMaterialFormData, "InName", "InData", "OutID")
        .Delegate("OnNewMaterialFormCollection", &Self::OnNewMaterialFormCollection, "InName", "InData", "OutID")
        .Delegate("OnNewMaterialFormUserCenter", &Self::OnNewMaterialFormUserCenter, "InName", "InData", "OutID")
        .Delegate("OnNewMaterialFormLibrary", &Self::OnNewMaterialFormLibrary, "InName", "InPath", "InData", "OutID")
        .Delegate("OnNewMaterialFormStack", &Self::OnNewMaterialFormStack, "InName", "InData", "OutID")
        .Delegate("OnSetEntityMaterial", &Self::OnSetEntityMaterial, "InID", "InMaterialList", "OutRes")
        .Delegate("OnSetEntityMaterialParam", &Self::OnSetEntityMaterialParam, "InID", "InMaterial", "OutTexture",
                  "OutRes")
        .Delegate("OnGetSerializeMaterial", &Self::OnGetSerializeMaterial, "InID", "OutData")
        .Delegate("OnDeleteMaterial", &Self::OnDeleteMaterial, "InID")
        .Delegate("OnSetDefaultMaterialInTS", &Self::OnSetDefaultMaterialInTS, "InType", "InID");
}
