#include "Module/Home/HomeMouse.h"

#include "Module/Character/MainCharacter.h"
#include "Module/Home/AidedPoints/AidedPointsActor.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/ScaleBox/OrthoScaleBoundBox.h"
#include "Module/Scene/SceneElementWork.h"
#include "Module/Scene/SceneModule.h"
#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/World/Input/Keys.h"

namespace {

bool EndPanning()
{
    return AMainCharacter::Get() && AMainCharacter::Get()->EndCanvasDrag();
}

// What the library, the palettes or the user centre handed on to be placed in the plan.
SceneElementWork* RunningPlacement()
{
    USceneModule* Scene = USceneModule::Get();
    return Scene && Scene->IsPutElement() ? &Scene->GetElementWork() : nullptr;
}

// A placement or a material pick-up: the pointer carries something.
bool IsCarrying()
{
    const USceneModule* Scene = USceneModule::Get();
    return Scene && Scene->IsPutting();
}

} // namespace

void HomeMouse::Enter()
{
    if (!Gizmo)
        Gizmo = USceneToolModule::Get() ? USceneToolModule::Get()->GetGizmo() : nullptr;
    if (!Gizmo)
        return Log(ELogLevel::Warning, "HomeMouse::Enter", "no gizmo");
    UHomeModule* Home = UHomeModule::Get();
    if (!std::exchange(bGizmoBound, true)) {
        Gizmo->OnOrthoDragStart.Add(Home, [Home] { Home->OnGizmoRotateStart(); });
        Gizmo->OnOrthoRotate.Add(Home, [Home](float Total, float Cur) { Home->OnGizmoRotating(Total, Cur); });
        Gizmo->OnOrthoRotateEnd.Add(Home, [Home] { Home->OnGizmoRotateEnd(); });
    }
    SavedGizmoMode = Gizmo->IsShown() ? Gizmo->GetMode() : 0;
    Gizmo->SetShow(false);
}

void HomeMouse::Leave(EInputWorkType /*NewType*/, const std::shared_ptr<InputWork>& /*NewWork*/)
{
    if (SceneElementWork* Placement = RunningPlacement())
        Placement->PutCancel();
    if (UHomeModule* Home = UHomeModule::Get())
        Home->bPartDragging = false;
    ElementDrag.Release();
    if (Gizmo)
        Gizmo->SetMode(SavedGizmoMode);
}

void HomeMouse::Press(EInputButton Button)
{
    UHomeModule& Home = *UHomeModule::Get();
    if (Home.IsHelperDragging())
        return;
    // Whatever is carried goes down where the button comes up: nothing of the plan is caught by the press.
    if (IsCarrying()) {
        if (!UInputModule::Get()->IsKeyDown(EKeys::LeftControl))
            Home.ClearSelect();
        return;
    }
    // The ring is asked first: the press must keep what it turns framed.
    if (Gizmo && (Gizmo->IsDragging() || Gizmo->UpdateHover()))
        return;
    // A grip is asked next, so that the press keeps the part it belongs to selected.
    AAidedPointsActor* Grips = Home.GetAidedPointsActor();
    if (Button == EInputButton::Left && Home.BrushMode == 0 && Grips && Grips->OnPress())
        return;
    AOrthoScaleBoundBox* Box = Home.GetScaleBox();
    if (Button == EInputButton::Left && Home.BrushMode == 0 && Box && Box->OnPress())
        return;
    if (!UInputModule::Get()->IsKeyDown(EKeys::LeftControl))
        Home.ClearSelect();
}

void HomeMouse::Click(EInputButton Button)
{
    UHomeModule& Home = *UHomeModule::Get();
    if (Button == EInputButton::Right && EndPanning())
        return;
    // A placement is asked before the brush, as the pointer's moves and Escape ask it: while something is carried,
    // the drawing point stands still, and a click there would confirm a point that the designer no longer sees.
    if (SceneElementWork* Placement = RunningPlacement()) {
        if (Button == EInputButton::Left)
            Placement->PutConfirm();
        else if (Button == EInputButton::Right)
            Placement->PutCancel();
        return;
    }
    if (Home.BrushMode != 0) {
        if (Button == EInputButton::Left)
            Home.ConfirmBrushPoint();
        else if (Button == EInputButton::Right)
            Home.EndDrawing();
        return;
    }
    if (Home.IsHelperDragging())
        return;
    if (ElementDrag.Pick()) {
        Home.ClearSelect();
        return ElementDrag.BindScaleBox();
    }
    Home.ClickSelect();
    ElementDrag.Release();
    if (std::exchange(Home.bPartMoved, false))
        UStackModule::Get()->EndStack("drag-element");
}

void HomeMouse::Drag(EInputButton Button, EDragPhase Phase)
{
    UHomeModule& Home = *UHomeModule::Get();
    if (Button == EInputButton::Right && Phase == EDragPhase::End && EndPanning())
        return;
    // A left drag carries what is being placed, and its release places it.
    if (IsCarrying()) {
        if (Button != EInputButton::Left)
            return;
        SceneElementWork& Placement = USceneModule::Get()->GetElementWork();
        if (Phase == EDragPhase::End)
            Placement.PutConfirm();
        else
            Placement.PutUpdate();
        return;
    }
    if (Gizmo && (Gizmo->IsDragging() || (Phase == EDragPhase::Start && Gizmo->IsActive() && Gizmo->HandleDrag(0)))) {
        if (Phase != EDragPhase::Start)
            Gizmo->HandleDrag(static_cast<int>(Phase));
        return;
    }
    if (Home.IsHelperDragging())
        return;
    if (Home.BrushMode != 0) {
        // While drawing, the right button drags the drawing point and drops it where it is released.
        if (Button != EInputButton::Right)
            return;
        if (Phase == EDragPhase::End)
            Home.ConfirmBrushPoint();
        else
            Home.MoveBrushToMouse();
        return;
    }
    if (Phase == EDragPhase::Start && ElementDrag.Begin()) {
        Home.ClearSelect();
        ElementDrag.BindScaleBox();
    } else if (Phase == EDragPhase::Continue)
        ElementDrag.Move();
    else if (Phase == EDragPhase::End && ElementDrag.End())
        return;
    Home.Drag(Button, Phase);
}

// An element dragged over the plan goes back; every other drag of the plan ends where it is, as one step.
void HomeMouse::CancelDrag(EInputButton Button)
{
    if (Button == EInputButton::Left && !IsCarrying() && !(Gizmo && Gizmo->IsDragging()) && ElementDrag.Cancel())
        return;
    Drag(Button, EDragPhase::End);
}

void HomeMouse::Hover()
{
    if (const USceneModule* Scene = USceneModule::Get(); Scene && Scene->GetElementWork().PutUpdate())
        return;
    UHomeModule& Home = *UHomeModule::Get();
    if (Home.BrushMode != 0)
        Home.MoveBrushToMouse();
    else
        Home.UpdateHover();
}
