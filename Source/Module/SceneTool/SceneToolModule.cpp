#include "Module/SceneTool/SceneToolModule.h"

#include "Module/SceneTool/SceneToolGizmo.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/World/World.h"

void USceneToolModule::BeginPlay()
{
    ManagerComponent::BeginPlay();
    GetGizmo();
}

void USceneToolModule::EndPlay()
{
    ManagerComponent::EndPlay();
}

ASceneToolGizmo* USceneToolModule::GetGizmo()
{
    if (!Gizmo && GetWorld())
        Gizmo = GetWorld()->SpawnActor<ASceneToolGizmo>();
    return Gizmo;
}

void USceneToolModule::Init()
{
    if (UOutlineModule* Outline = UOutlineModule::Get())
        Outline->OnSelectChange.Add(this, [this] { _OnOutlineSelectChange(); });
    using enum EInputActionType;
    const std::pair<EInputActionType, std::function<void()>> Keys[] = {
        {GizmoClose,
         [this] {
             if (ASceneToolGizmo* Shown = GetGizmo())
                 Shown->SetShow(!Shown->IsShown());
         }},
        {GizmoTransform, [this] { ModeShortcut(GizmoMode::Move); }},
        {GizmoRotate, [this] { ModeShortcut(GizmoMode::Rotate); }},
        {GizmoScale, [this] { ModeShortcut(GizmoMode::Scale); }},
        {GizmoSpace,
         [this] {
             if (ASceneToolGizmo* Target = GetGizmo(); Target && bAllowEdit && Target->GetMode() != GizmoMode::Scale)
                 Target->SetSpace(!Target->IsLocalSpace());
         }},
        {GizmoLock,
         [this] {
             if (ASceneToolGizmo* Target = GetGizmo(); Target && bAllowEdit)
                 Target->SetLock(!Target->IsLocked(Target->GetMode()));
         }},
    };
    for (const auto& [Action, Handler] : Keys) {
        UInputFunction* Function = UInputModule::Get()->NewFunction(Action, InputEvent::Press);
        if (!Function) {
            Log(ELogLevel::Error, EnumName(Action));
            continue;
        }
        Function->OnInput.Bind(this, [Handler](int) { Handler(); });
    }
}

void USceneToolModule::ModeShortcut(int Mode)
{
    ASceneToolGizmo* Target = GetGizmo();
    if (!bAllowEdit || !Target || (Target->IsShown() && Target->GetMode() == Mode))
        return;
    Target->SetMode(Mode);
    Target->SetShow(true);
}

void USceneToolModule::_OnOutlineSelectChange()
{
    if (ASceneToolGizmo* Target = GetGizmo())
        Target->NoticeSelection();
}
