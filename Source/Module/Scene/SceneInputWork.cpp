#include "Module/Scene/SceneInputWork.h"

#include "Module/Character/MainCharacter.h"
#include "Module/Scene/SceneEditWork.h"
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
    : ElementWork(std::make_shared<SceneElementWork>()),
      MaterialWork(std::make_shared<SceneMaterialWork>()),
      EditWork(std::make_shared<SceneEditWork>())
{
}

ASceneToolGizmo* SceneInputWork::GetGizmo()
{
    if (!Gizmo)
        if (USceneToolModule* Tools = USceneToolModule::Get())
            Gizmo = Tools->GetGizmo();
    return Gizmo;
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
    Gizmo = nullptr;
    if (ASceneToolGizmo* Tool = GetGizmo())
        Tool->GetState()->AxesToDraw = GizmoAxis::XYZ;
}

void SceneInputWork::Leave(EInputWorkType, const std::shared_ptr<InputWork>&)
{
    if (!ElementWork->PutCancel())
        MaterialWork->End();
    ElementWork->NormalWork->SurfaceDragEnd();
    // A gizmo drag, or a drag of a moulding's point, that the plan interrupts is finished, and recorded, here.
    if (Gizmo && Gizmo->IsDragging())
        Gizmo->HandleDrag(2);
    if (bEditDragging)
        EditWork->HandleDrag(2);
    bEditDragging = false;
    if (UOutlineModule* Outline = UOutlineModule::Get())
        Outline->ClearSelect();
    SelectHomePiece(nullptr);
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
    // Each click of a put places or paints, however soon it follows the last: none of them is half of a double
    // click, which would drop the second placement or paint and open a property page in its place.
    if (IsPutting()) {
        LastClickTime = -1;
        if (Button == EInputButton::Left)
            ConfirmPut();
        else if (Button == EInputButton::Right)
            CancelPut();
        return;
    }
    if (Button == EInputButton::Left) {
        const double Time = Now();
        if (LastClickTime >= 0 && Time - LastClickTime < DoubleClickSeconds) {
            DoubleClick();
            return;
        }
        LastClickTime = Time;
    }
    ClickSelect();
}

void SceneInputWork::DoubleClick()
{
    LastClickTime = -1;
    UOutlineModule& Outline = *UOutlineModule::Get();
    Outline.ClearSelect();
    AElementActor* Element = PointedElement();
    if (Element && !Element->bFrozen && !Element->bHidden)
        Outline.DoSelectByActor(Element);
    const bool bElements = !Outline.GetSelectActorList().empty();
    const bool bHomePiece = SelectHomePiece(bElements ? nullptr : Element);
    if (USceneModule* Module = USceneModule::Get())
        Module->OnPropertyPageRequest.ExecuteIfBound(bElements || bHomePiece);
}

void SceneInputWork::ClickSelect()
{
    UOutlineModule& Outline = *UOutlineModule::Get();
    AElementActor* Element = PointedElement();
    UOutlineElement* Entry = Element ? Outline.FindElement(Element) : nullptr;
    if (Entry && Outline.DoSelect(Entry, SelectModeOfKeys()))
        return;
    Outline.ClearSelect();
    SelectHomePiece(Entry ? nullptr : Element);
}

bool SceneInputWork::SelectHomePiece(AElementActor* Element)
{
    USceneModule* Module = USceneModule::Get();
    if (!Module)
        return false;
    Module->SetHomeSelection(Element && USceneModule::IsHomePiece(*Element) ? Element : nullptr);
    return Module->GetHomeSelection() != nullptr;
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
    // A handle of an edited moulding under the pointer takes the drag to its end; then one of the gizmo. A drag that
    // began on the selection's surface stays one to its end: handed to the gizmo halfway, with no handle in hand, it
    // would leave the element where it was. Any other drag is offered to the gizmo at every step.
    if (EditWork->HandleDrag(static_cast<int>(Phase))) {
        bEditDragging = Phase != EDragPhase::End;
        return;
    }
    SceneElementWorkNormal& Surface = *ElementWork->NormalWork;
    if (ASceneToolGizmo* Tool = GetGizmo();
        Tool && (Tool->IsDragging() || (!Surface.IsSurfaceDragging() && Tool->IsActive())) &&
        Tool->HandleDrag(static_cast<int>(Phase)))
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

// Everything that the drag moved goes back; a put that it carried is put down.
void SceneInputWork::CancelDrag(EInputButton Button)
{
    if (Button != EInputButton::Left || !bEditEnabled)
        return Drag(Button, EDragPhase::End);
    if (IsPutting())
        return CancelPut();
    if (std::exchange(bEditDragging, false))
        return EditWork->CancelDrag();
    if (ASceneToolGizmo* Tool = GetGizmo(); Tool && Tool->IsDragging())
        return Tool->CancelDrag();
    ElementWork->NormalWork->SurfaceDragCancel();
}

void SceneInputWork::Hover()
{
    if (!bEditEnabled)
        return;
    if (ElementWork->GetPut())
        ElementWork->PutUpdate();
    else if (MaterialWork->IsActive())
        MaterialWork->SetPickupElementMaterial(true);
    else if (!EditWork->UpdateHover())
        if (ASceneToolGizmo* Tool = GetGizmo())
            Tool->UpdateHover();
}
