#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Net/NetHelper.h"

namespace {

constexpr auto DescriptionFolder = "/Paks/paks_cooked/ue_resource/Content/Data/MAT_INST基础材质库";
constexpr int FramesToAnswer = 3;

} // namespace

const FElementMaterialInfo* UElementModule::FindMaterial(int MaterialID) const
{
    const auto* Material = FindValue(MaterialMap, MaterialID);
    return Material && *Material ? (*Material)->Info.get() : nullptr;
}

std::vector<std::shared_ptr<UElementMaterialObject>> UElementModule::GetMaterialList() const
{
    std::vector<std::shared_ptr<UElementMaterialObject>> Materials;
    for (const auto& [ID, Material] : MaterialMap)
        if (Material && !Material->Info->Delete)
            Materials.push_back(Material);
    return Materials;
}

Delegate<void(int)>& UElementModule::GetMaterialByRef(const QString& Ref, const QString& Name)
{
    const auto OnReady = std::make_shared<Delegate<void(int)>>();
    const auto FindKnown = [this, Ref]() -> std::optional<int> {
        for (const auto& Material : GetMaterialList())
            if (Material->Info->Ref == Ref)
                return Material->MaterialID;
        return std::nullopt;
    };
    if (const std::optional<int> Known = FindKnown()) {
        CallLater(Delay::Frames(FramesToAnswer), {this, [OnReady, ID = *Known] { OnReady->ExecuteIfBound(ID); }});
        return *OnReady;
    }
    const auto Request = NetHelper::Get()->NewRequest(DescriptionFolder + Ref + ".json", {}, {}, {}, true);
    Request->OnCall.Bind(this, [=, this](NetResponse& Reply) {
        // Another request for the same material may have been answered meanwhile.
        const std::optional<int> Known = FindKnown();
        int ID = Known.value_or(ReservedMaterialID::None);
        if (!Known && Reply.bSuccess && Reply.ErrCode == 0)
            NewLibraryMaterialRequest.ExecuteIfBound(Name, Ref, Reply.Content, ID);
        OnReady->ExecuteIfBound(ID);
    });
    return *OnReady;
}

void UElementModule::ChangeMaterialID(int NewID, int OldID)
{
    if (FindMaterial(OldID)) {
        const std::shared_ptr<UElementMaterialObject> Material = MaterialMap.at(OldID);
        Material->MaterialID = NewID;
        Material->Info->Delete = false;
        if (NewID != OldID) {
            MaterialMap.erase(OldID);
            MaterialMap[NewID] = Material;
        }
    }
    OnMaterialListChange.ExecuteIfBound();
}
