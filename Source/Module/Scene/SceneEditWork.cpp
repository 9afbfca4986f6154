#include "Module/Scene/SceneEditWork.h"

#include "Module/Scene/SceneEditWorkLine.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/Scene/SceneView.h"

#include <algorithm>

namespace {

bool IsEditable(const AElementActor& Actor)
{
    return std::ranges::count(SceneEditWork::EditableTypes, Actor.GetActorType()) > 0;
}

} // namespace

void SceneEditWork::RegisterEditWorks()
{
    if (UOutlineModule* Outline = UOutlineModule::Get())
        Outline->OnSelectChange.Add(this, [this] { OutlineSelectOnChange(); });
    Works[static_cast<int>(EElementActorType::Line)] = std::make_shared<SceneEditWorkLine>();
}

ISceneEditWorkBase* SceneEditWork::FindWork(EElementActorType Type) const
{
    const auto Found = Works.find(static_cast<int>(Type));
    return Found == Works.end() ? nullptr : Found->second.get();
}

void SceneEditWork::OutlineSelectOnChange()
{
    const UOutlineModule* Outline = UOutlineModule::Get();
    if (!Outline)
        return;
    std::vector<AElementActor*> Wanted;
    for (AElementActor* Actor : Outline->GetSelectActorList())
        if (Actor && IsEditable(*Actor))
            Wanted.push_back(Actor);

    std::vector<WeakObject<AElementActor>> Kept;
    for (const WeakObject<AElementActor>& Target : Targets)
        if (AElementActor* Actor = Target.Get(); Actor && std::ranges::count(Wanted, Actor) > 0)
            Kept.push_back(Target);
    const bool bLost = Kept.size() != Targets.size();
    for (AElementActor* Actor : Wanted)
        if (std::ranges::none_of(Kept, [Actor](const WeakObject<AElementActor>& Each) { return Each.Get() == Actor; }))
            Kept.emplace_back(Actor);
    if (!bLost && Kept.size() == Targets.size())
        return;
    Targets = std::move(Kept);

    if (Targets.empty()) {
        for (const auto& [Type, Work] : Works)
            Work->Clear();
        return;
    }
    for (const auto& [Type, Work] : Works)
        Work->SelectBegin();
    for (const WeakObject<AElementActor>& Target : Targets) {
        AElementActor* Actor = Target.Get();
        const UOutlineElement* Entry = Outline->FindElement(Actor);
        if (!Entry) {
            Log(ELogLevel::Error, "an edited element outside the outline", Actor->GetTSID());
            continue;
        }
        ISceneEditWorkBase* Work = FindWork(Actor->GetActorType());
        if (!Work) {
            Log(ELogLevel::Error, "no editor for the kind", static_cast<int>(Actor->GetActorType()));
            continue;
        }
        Work->SelectAdd(Entry->GetID(), Actor, Actor->GetActorType());
    }
    // Only the end of the pass draws the handles.
    for (const auto& [Type, Work] : Works)
        Work->SelectEnd();
}

bool SceneEditWork::HandleDrag(int Phase)
{
    const UInputModule* Input = UInputModule::Get();
    const std::optional<FViewRay> Ray = Input ? Input->DeprojectMouse() : std::nullopt;
    if (!Ray)
        return false;
    return std::ranges::any_of(
        Works, [&](const auto& Entry) { return Entry.second->DragPoint(Ray->Origin, Ray->Direction, Phase); });
}

void SceneEditWork::CancelDrag()
{
    for (const auto& [Type, Work] : Works)
        Work->CancelDrag();
}

bool SceneEditWork::UpdateHover()
{
    const UInputModule* Input = UInputModule::Get();
    const std::optional<FViewRay> Ray = Input ? Input->DeprojectMouse() : std::nullopt;
    if (!Ray)
        return false;
    return std::ranges::any_of(Works,
                               [&](const auto& Entry) { return Entry.second->HoverTest(Ray->Origin, Ray->Direction); });
}

void SceneEditWork::Refresh()
{
    for (const auto& [Type, Work] : Works)
        Work->Refresh();
}
