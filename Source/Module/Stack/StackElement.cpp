#include "Module/Stack/StackElement.h"

#include "Module/Home/HomeModule.h"
#include "Module/Home/ScaleBox/OrthoScaleBoundBox.h"
#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/Script/TypeScriptChannelElement.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "Module/Script/TypeScriptChannelMaterial.h"
#include "Module/Stack/StackModule.h"
#include "Module/Stack/StackSync.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Material/ElementMaterial.h"
#include "ModuleBase/Element/Template/ElementActorTemplate.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"

namespace {

constexpr auto HomeFloorTag = "HomeFloor";

// Steps act on the whole home: one that is still being built is finished first.
AElementActor* FindHomePart(int HomePartID)
{
    if (const UHomeModule* Home = UHomeModule::Get()) {
        Home->LayerManager->FinishBuilding();
        const auto Found = Home->LayerManager->ElementActors.find(HomePartID);
        return Found == Home->LayerManager->ElementActors.end() ? nullptr : Found->second.Get();
    }
    return nullptr;
}

std::vector<AElementActor*> HomeParts()
{
    const UHomeModule* Home = UHomeModule::Get();
    if (!Home)
        return {};
    Home->LayerManager->FinishBuilding();
    return Home->LayerManager->GetElementActors();
}

AElementActor* FindActorOf(const FStackMaterialRecord& Record)
{
    return Record.ElementID.isEmpty() ? FindHomePart(Record.HomePartID) : StackSync::FindElementActor(Record.ElementID);
}

// What an empty place becomes: the model's own material where the element has one, else the default of its kind.
int EmptyPlaceID(const FStackMaterialRecord& Record, const AElementActor* Actor, bool bTemplateKeepsOwn)
{
    const EElementActorType Type = Actor ? Actor->GetActorType() : EElementActorType::No;
    if (Type == EElementActorType::Library || (bTemplateKeepsOwn && Type == EElementActorType::Template))
        return ReservedMaterialID::Own;
    const UStackModule* Stack = UStackModule::Get();
    if (!Record.ElementID.isEmpty())
        return Stack->DefaultElementMaterialID;
    return Record.bHomeFloor ? Stack->DefaultFloorMaterialID : Stack->DefaultWallMaterialID;
}

std::vector<int> IDsOf(const std::vector<FStackMaterialSlot>& Slots, const FStackMaterialRecord& Record,
                       const AElementActor* Actor, bool bTemplateKeepsOwn)
{
    std::vector<int> IDs;
    for (const FStackMaterialSlot& Slot : Slots) {
        if (Slot.Material)
            IDs.push_back(Slot.Material->MaterialID);
        else if (Slot.ReservedID != 0)
            IDs.push_back(Slot.ReservedID);
        else
            IDs.push_back(EmptyPlaceID(Record, Actor, bTemplateKeepsOwn));
    }
    return IDs;
}

// 0 accepts; an unbound channel counts as a refusal.
int AskScript(int ScriptID, const std::vector<int>& IDs)
{
    int Result = -1;
    if (const UTypeScriptChannelMaterial* Channel = UTypeScriptChannelMaterial::Get())
        Channel->OnSetEntityMaterial.ExecuteIfBound(ScriptID, IDs, Result);
    return Result;
}

void Paint(IElementMaterial& Painted, int Answer, std::vector<int> IDs)
{
    if (Answer != 0)
        Painted.RestoreMaterialIDs();
    else
        Painted.SetMaterialIDs(std::move(IDs), false);
}

// False when an element has nothing to paint; the records after it are left as they are.
bool ApplyList(const std::vector<std::shared_ptr<FStackMaterialRecord>>& Records,
               std::vector<FStackMaterialSlot> FStackMaterialRecord::*Side, bool bAlwaysAsk)
{
    for (const auto& Record : Records) {
        AElementActor* Actor = FindActorOf(*Record);
        if (!Actor)
            continue;
        std::vector<int> IDs = IDsOf((*Record).*Side, *Record, Actor, !bAlwaysAsk);
        if (auto* Template = dynamic_cast<AElementActorTemplate*>(Actor)) {
            auto Next = IDs.begin();
            for (const UElementMeshComponent* Part : Template->MeshComponentList) {
                const int Count = static_cast<int>(Part->GetSavedMaterialIDs().size());
                if (Count == 0)
                    continue;
                if (Next == IDs.end())
                    break;
                const auto End = std::ranges::next(Next, Count, IDs.end());
                std::vector<int> PartIDs(Next, End);
                const int Answer = AskScript(Part->GetTSID(), PartIDs);
                if (Answer != 0 && bAlwaysAsk)
                    Log(ELogLevel::Notice, Answer);
                Paint(*const_cast<UElementMeshComponent*>(Part), Answer, std::move(PartIDs));
                Next = End;
            }
            continue;
        }
        auto* Painted = dynamic_cast<IElementMaterial*>(Actor);
        if (!Painted) {
            Log(ELogLevel::Error, "nothing to paint", Record->ElementID);
            return false;
        }
        const int Answer = bAlwaysAsk || Actor->GetTSID() != -1 ? AskScript(Actor->GetTSID(), IDs) : 0;
        Paint(*Painted, Answer, std::move(IDs));
    }
    return true;
}

std::vector<int> CurrentIDsOf(AElementActor& Actor)
{
    if (const auto* Template = dynamic_cast<const AElementActorTemplate*>(&Actor))
        return Template->GetTemplateMaterialIDs();
    if (const auto* Painted = dynamic_cast<const IElementMaterial*>(&Actor))
        return Painted->GetSavedMaterialIDs();
    return {};
}

} // namespace

FStackMaterialSlot FStackMaterialSlot::Of(int MaterialID)
{
    if (MaterialID == ReservedMaterialID::Own || MaterialID == ReservedMaterialID::Unlit)
        return {nullptr, MaterialID};
    const auto* Found = FindValue(UElementModule::Get()->MaterialMap, MaterialID);
    return {Found ? *Found : nullptr, 0};
}

bool UStackElementMaterial::OnUndo()
{
    return ApplyList(RecordList, &FStackMaterialRecord::BeforeList, false);
}

bool UStackElementMaterial::OnRedo()
{
    return ApplyList(RecordList, &FStackMaterialRecord::AfterList, false);
}

UStackDeleteMaterial::UStackDeleteMaterial(int MaterialID)
{
    const auto* Found = FindValue(UElementModule::Get()->MaterialMap, MaterialID);
    MaterialInfo = Found ? *Found : nullptr;

    std::vector<AElementActor*> Actors = UOutlineModule::Get()->GetActorList();
    std::ranges::copy(HomeParts(), std::back_inserter(Actors));
    for (AElementActor* Actor : Actors) {
        const std::vector<int> IDs = CurrentIDsOf(*Actor);
        if (std::ranges::count(IDs, MaterialID) == 0)
            continue;
        auto Record = std::make_shared<FStackMaterialRecord>();
        if (Actor->GetActorType() == EElementActorType::Home) {
            Record->HomePartID = Actor->GetTSID();
            Record->bHomeFloor = Actor->ActorHasTag(HomeFloorTag);
        } else if (const UOutlineElement* Element = UOutlineModule::Get()->FindElement(Actor)) {
            Record->ElementID = Element->GetID();
        }
        for (const int ID : IDs) {
            Record->BeforeList.push_back(FStackMaterialSlot::Of(ID));
            Record->AfterList.push_back(ID == MaterialID ? FStackMaterialSlot{} : FStackMaterialSlot::Of(ID));
        }
        RecordList.push_back(std::move(Record));
    }
}

bool UStackDeleteMaterial::OnRedo()
{
    const UTypeScriptChannelMaterial* Channel = UTypeScriptChannelMaterial::Get();
    if (MaterialInfo && Channel)
        Channel->OnDeleteMaterial.ExecuteIfBound(MaterialInfo->MaterialID);
    return ApplyList(RecordList, &FStackMaterialRecord::AfterList, true);
}

bool UStackDeleteMaterial::OnUndo()
{
    if (!MaterialInfo)
        return false;
    int NewID = ReservedMaterialID::None;
    if (const UTypeScriptChannelMaterial* Channel = UTypeScriptChannelMaterial::Get())
        Channel->OnNewMaterialFormStack.ExecuteIfBound(MaterialInfo->Info->Name, MaterialInfo->Info->Data, NewID);
    if (NewID == ReservedMaterialID::None)
        return false;
    UElementModule::Get()->ChangeMaterialID(NewID, MaterialInfo->MaterialID);
    return ApplyList(RecordList, &FStackMaterialRecord::BeforeList, true);
}

UStackElementProperty::UStackElementProperty(const QString& InKey, const StringMap<QString>& InBefore,
                                             const StringMap<QString>& InAfter)
    : PropertyKey(InKey), BeforeValues(InBefore), AfterValues(InAfter)
{
}

void UStackElementProperty::OnCreate()
{
    TellScript(AfterValues);
}

bool UStackElementProperty::SetValues(const StringMap<QString>& Values) const
{
    for (const auto& [ID, Text] : Values) {
        const AElementActor* Actor = StackSync::FindElementActor(ID);
        if (!Actor)
            continue;
        for (const ParamValuePtr& Param : Actor->GetParamValueList()) {
            if (Param && Param->GetKey(true) == PropertyKey) {
                Param->FromString(Text);
                break;
            }
        }
    }
    TellScript(Values);
    return true;
}

void UStackElementProperty::TellScript(const StringMap<QString>& Values) const
{
    std::vector<AElementActor*> Actors;
    for (const auto& [ID, Text] : Values)
        if (AElementActor* Actor = StackSync::FindElementActor(ID); Actor && std::ranges::count(Actors, Actor) == 0)
            Actors.push_back(Actor);
    if (!Actors.empty())
        StackSync::TellScript(Actors, EElementSyncType::Property);
}

UStackElementTransform::UStackElementTransform(StringMap<FTransform>&& Before)
{
    for (const auto& [ID, Transform] : std::exchange(Before, {}))
        if (const AElementActor* Actor = StackSync::FindElementActor(ID))
            RecordList.push_back({ID, Transform, GetTransform(*Actor)});
}

void UStackElementTransform::OnCreate()
{
    TellScript();
}

FTransform UStackElementTransform::GetTransform(const AElementActor& Element)
{
    return {FRotator::FromEuler(Element.RotateParam->Value).Quaternion(), Element.LocationParam->Value,
            Element.ScaleParam->Value};
}

bool UStackElementTransform::SetTransforms(FTransform FStackTransformRecord::*Side) const
{
    for (const FStackTransformRecord& Record : RecordList) {
        const AElementActor* Actor = StackSync::FindElementActor(Record.ElementID);
        if (!Actor)
            continue;
        const FTransform& Transform = Record.*Side;
        Actor->LocationParam->SetValue(Transform.Translation);
        Actor->RotateParam->SetValue(Transform.Rotator().Euler());
        Actor->ScaleParam->SetValue(Transform.Scale3D);
    }
    // In the plan the frame and the ring would keep the size and the place from before.
    if (ASceneToolGizmo::IsOrthographicView())
        if (UHomeModule* Home = UHomeModule::Get())
            if (AOrthoScaleBoundBox* Box = Home->GetScaleBox())
                Box->SetBindActor(nullptr);
    TellScript();
    return true;
}

void UStackElementTransform::TellScript() const
{
    std::vector<AElementActor*> Actors;
    Actors.reserve(RecordList.size());
    for (const FStackTransformRecord& Record : RecordList)
        Actors.push_back(StackSync::FindElementActor(Record.ElementID));
    StackSync::TellScript(Actors, EElementSyncType::Transform);
    if (UElementModule* Elements = UElementModule::Get())
        Elements->BroadcastTransformSettled();
}

bool UStackTemplateReplace::Replace(const FSceneElementReplaceHome& Replacement)
{
    std::vector<int> Deleted;
    std::vector<FResourceLibrary> Libraries;
    if (const UTypeScriptChannelElement* Channel = UTypeScriptChannelElement::Get())
        Channel->OnReplaceHomeHoleRef.ExecuteIfBound(Replacement, Deleted, Libraries);
    std::vector<AElementActor*> Made;
    if (const UTypeScriptChannelHome* Home = UTypeScriptChannelHome::Get(); Home && UHomeModule::Get())
        Home->ChangeHomeScene(Made, Deleted, Libraries);
    return true;
}
