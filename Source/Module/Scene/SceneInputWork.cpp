#include "Module/Scene/SceneInputWork.h"

#include "Module/Character/MainCharacter.h"
#include "Module/Scene/SceneElementWork.h"
#include "Module/Scene/SceneMaterialWork.h"
#include "Module/Scene/SceneModule.h"
#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/World/HitResult.h"
#include "Platform/World/World.h"

namespace {

// True when this release was the end of looking around, and so means nothing else.
bool EndLook(EInputButton Released)
{
    return Released == EInputButton::Right && AMainCharacter::Get() && AMainCharacter::Get()->EndRoamLook();
}

// The element under the pointer, also a sign of a light.
AElementActor* PointedElement()
{
    const UInputModule& Input = *UInputModule::Get();
    const std::optional<FHitResult> Hit = Input.GetRayHit(Input.GetMouseTraceLine(), {.bWithAssistSigns = true});
    return Hit ? Cast<AElementActor>(Hit->Actor) : nullptr;
}

ASceneToolGizmo* FindGizmo()
{
    USceneToolModule* Tools = USceneToolModule::Get();
    return Tools ? Tools->GetGizmo() : nullptr;
}

EOutlineSelectMode SelectModeOfKeys()
{
    const UInputModule& Input = *UInputModule::Get();
    if (Input.IsKeyDown(EKeys::LeftShift))
        return EOutlineSelectMode::Range;
    if (Input.IsKeyDown(EKeys::LeftControl))
        return EOutlineSelectMode::Toggle;
    if (Input.IsKeyDown(EKeys::LeftAlt))
        return EOutlineSelectMode::Group;
    return EOutlineSelectMode::Single;
}

} // namespace

SceneInputWork::SceneInputWork()
    : ElementWork(std::make_shared<SceneElementWork>()), MaterialWork(std::make_shared<SceneMaterialWork>())
{
}

bool SceneInputWork::IsPutting() const
{
    return ElementWork->GetPut() || MaterialWork->IsActive();
}

double SceneInputWork::Now() const
{
    const USceneModule* Module = USceneModule::Get();
    return Module && Module->GetWorld() ? Module->GetWorld()->GetTimeSeconds() : 0;
}

void SceneInputWork::Enter()
{
    Gizmo = USceneToolModule::Get() ? USceneToolModule::Get()->GetGizmo() : nullptr;
    if (Gizmo)
        Gizmo->GetState()->AxesToDraw = GizmoAxis::XYZ;
}

void SceneInputWork::Leave(EInputWorkType, const std::shared_ptr<InputWork>&)
{
    if (!ElementWork->PutCancel())
        MaterialWork->End();
    ElementWork->NormalWork->SurfaceDragEnd();
    // A gizmo drag that the plan interrupts is finished, and recorded, here.
    if (Gizmo && Gizmo->IsDragging())
        Gizmo->HandleDrag(2);
    if (UOutlineModule* Outline = UOutlineModule::Get())
        Outline->ClearSelect();
}

void SceneInputWork::ConfirmPut()
{
    if (ElementWork->GetPut()) {
        ElementWork->PutConfirm();
        return;
    }
    if (!MaterialWork->IsActive())
        return;
    MaterialWork->SetPickupElementMaterial(false);
    if (UInputModule::Get()->IsKeyDown(EKeys::LeftShift))
        MaterialWork->End();
}

void SceneInputWork::CancelPut()
{
    if (!ElementWork->PutCancel())
        MaterialWork->End();
}

void SceneInputWork::Click(EInputButton Button)
{
    if (EndLook(Button) || !bEditEnabled)
        return;
    if (Button == EInputButton::Left) {
        const double Time = Now();
        if (LastClickTime >= 0 && Time - LastClickTime < DoubleClickSeconds) {
            DoubleClick();
            return;
        }
        LastClickTime = Time;
    }
    if (!IsPutting()) {
        ClickSelect();
        return;
    }
    if (Button == EInputButton::Left)
        ConfirmPut();
    else if (Button == EInputButton::Right)
        CancelPut();
}

void SceneInputWork::DoubleClick()
{
    LastClickTime = -1;
    UOutlineModule& Outline = *UOutlineModule::Get();
    Outline.ClearSelect();
    if (const AElementActor* Element = PointedElement(); Element && !Element->bFrozen && !Element->bHidden)
        Outline.DoSelectByActor(Element);
    if (USceneModule* Module = USceneModule::Get())
        Module->OnPropertyPageRequest.ExecuteIfBound(!Outline.GetSelectActorList().empty());
}

void SceneInputWork::ClickSelect()
{
    UOutlineModule& Outline = *UOutlineModule::Get();
    const AElementActor* Element = PointedElement();
    UOutlineElement* Entry = Element ? Outline.FindElement(Element) : nullptr;
    if (Entry && Outline.DoSelect(Entry, SelectModeOfKeys()))
        return;
    Outline.ClearSelect();
}

void SceneInputWork::Drag(EInputButton Button, EDragPhase Phase)
{
    if (Phase == EDragPhase::End && EndLook(Button))
        return;
    if (!bEditEnabled || Button != EInputButton::Left)
        return;
    if (IsPutting()) {
        if (Phase == EDragPhase::End)
            ConfirmPut();
        else if (ElementWork->GetPut())
            ElementWork->PutUpdate();
        else
            MaterialWork->SetPickupElementMaterial(true);
        return;
    }
    // A press on a gizmo handle starts a drag that the gizmo holds to its end, even when it has become inactive
    // meanwhile; a press beside the handles drags the selection over the surfaces.
    if (Gizmo && (Gizmo->IsDragging() || (Phase == EDragPhase::Start && Gizmo->IsActive() && Gizmo->HandleDrag(0)))) {
        if (Phase != EDragPhase::Start)
            Gizmo->HandleDrag(static_cast<int>(Phase));
        return;
    }
    SceneElementWorkNormal& Surface = *ElementWork->NormalWork;
    // A drag that began on the selection's surface stays one; any other goes to the gizmo first, at every step, so
    // that a drag which selected an element goes on with its gizmo.
    if (!Surface.IsSurfaceDragging())
        if (ASceneToolGizmo* Gizmo = FindGizmo();
            Gizmo && (Gizmo->IsDragging() || Gizmo->IsActive()) && Gizmo->HandleDrag(static_cast<int>(Phase)))
            return;
    switch (Phase) {
    case EDragPhase::Start:
        Surface.SurfaceDragStart();
        break;
    case EDragPhase::Continue:
        Surface.SurfaceDragMove();
        break;
    case EDragPhase::End:
        Surface.SurfaceDragEnd();
        break;
    }
}

void SceneInputWork::Hover()
{
    if (!bEditEnabled)
        return;
    if (ElementWork->GetPut())
        ElementWork->PutUpdate();
    else if (MaterialWork->IsActive())
        MaterialWork->SetPickupElementMaterial(true);
    else if (Gizmo)
        Gizmo->UpdateHover();
}
