#include "Module/Scene/SceneMaterialWork.h"

#include "Module/Solution/SolutionBounds.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Material/ElementMaterial.h"
#include "ModuleBase/Element/Template/ElementTemplate.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Outline/OutlineObject.h"

namespace {

constexpr auto HomeFloorTag = "HomeFloor";

UObject* PaintableOf(const FHitResult& Hit)
{
    if (dynamic_cast<IElementMaterial*>(Hit.Actor))
        return Hit.Actor;
    if (dynamic_cast<IElementMaterial*>(Hit.Component))
        return Hit.Component;
    return nullptr;
}

std::vector<FStackMaterialSlot> SlotsOf(const std::vector<int>& IDs)
{
    std::vector<FStackMaterialSlot> Slots;
    Slots.reserve(IDs.size());
    for (const int ID : IDs)
        Slots.push_back(FStackMaterialSlot::Of(ID));
    return Slots;
}

// A solution keeps at most so many slots of one element, or of one part of a template: one of more could be painted
// but not saved, so the designer is told and nothing is painted.
bool SlotsFit(const IElementTemplate* Template, const std::vector<int>& Slots)
{
    int Largest = 0;
    if (Template)
        for (const auto& [Part, Count] : Template->GetMaterialPartCounts())
            Largest = std::max(Largest, Count);
    else
        Largest = static_cast<int>(Slots.size());
    return SolutionBounds::Admits(SolutionBounds::EKind::Slot, Largest, 0);
}

} // namespace

void SceneMaterialWork::Begin(int InMaterialID)
{
    End();
    MaterialID = InMaterialID;
}

void SceneMaterialWork::End()
{
    SetTarget(nullptr);
    MaterialID = -1;
}

IElementMaterial* SceneMaterialWork::GetTarget() const
{
    return dynamic_cast<IElementMaterial*>(Target.Get());
}

void SceneMaterialWork::SetTarget(UObject* NewTarget)
{
    if (Target.Get() == NewTarget)
        return;
    if (IElementMaterial* Previous = GetTarget())
        Previous->RestoreMaterialIDs();
    Target = NewTarget;
}

void SceneMaterialWork::SetVisible(bool bNowVisible)
{
    bVisible = bNowVisible;
    if (!bVisible)
        SetTarget(nullptr);
}

void SceneMaterialWork::SetPickupElementMaterial(bool bPreview)
{
    if (!IsActive() || (bPreview && !bVisible))
        return;
    const UInputModule& Input = *UInputModule::Get();
    const std::optional<FHitResult> Hit = Input.GetRayHit(Input.GetMouseTraceLine());
    SetTarget(Hit ? PaintableOf(*Hit) : nullptr);
    IElementMaterial* Painted = GetTarget();
    auto* Element = Hit ? Cast<AElementActor>(Hit->Actor) : nullptr;
    if (!Painted || !Element)
        return;
    const bool bHome = Element->GetActorType() == EElementActorType::Home;
    const UOutlineElement* Entry = UOutlineModule::Get()->FindElement(Element);
    if (!bHome && !Entry) {
        Log(ELogLevel::Warning, "unregistered element cannot be painted", static_cast<int>(Element->GetActorType()));
        return;
    }
    auto* Template = dynamic_cast<IElementTemplate*>(Element);
    const bool bWhole = Element->GetActorType() == EElementActorType::Template && Template && Template->bHasHCEChild;

    if (bPreview) {
        const std::vector<int> IDs = Painted->GetPickMaterialIDs(Hit->Component, Hit->FaceIndex, MaterialID, true);
        if (IDs.empty())
            return;
        if (bWhole)
            for (const auto& [Part, Count] : Template->GetMaterialPartCounts())
                Part->SetMaterialIDs(std::vector<int>(Count, MaterialID), true);
        else
            Painted->SetMaterialIDs(IDs, true);
        return;
    }

    auto Record = std::make_shared<FStackMaterialRecord>();
    if (bHome) {
        Record->HomePartID = Element->GetTSID();
        Record->bHomeFloor = Element->ActorHasTag(HomeFloorTag);
    } else {
        Record->ElementID = Entry->GetID();
    }
    std::vector<int> Before;
    std::vector<int> After;
    if (Template && Element->GetActorType() == EElementActorType::Template) {
        Before = Template->GetTemplateMaterialIDs();
        After = bWhole ? std::vector<int>(Before.size(), MaterialID)
                       : Template->GetTemplateFaceMaterialIDs(Hit->Component, Hit->FaceIndex, MaterialID);
    } else {
        Before = Painted->GetSavedMaterialIDs();
        After = Painted->GetPickMaterialIDs(Hit->Component, Hit->FaceIndex, MaterialID, false);
    }
    if (After.size() != Before.size())
        return;
    if (!SlotsFit(Template && Element->GetActorType() == EElementActorType::Template ? Template : nullptr, After)) {
        SetTarget(nullptr);
        return;
    }
    Record->BeforeList = SlotsOf(Before);
    Record->AfterList = SlotsOf(After);
    // The preview is the new state now: ending it would flash the old material.
    Target = nullptr;
    UStackModule::Get()->NewStack<UStackElementMaterial>(std::vector{Record});
}
