#pragma once

#include "ModuleBase/Manager/ManagerComponent.h"
#include "Platform/Core/Delegate.h"

class ASceneToolGizmo;

// Owns the transform gizmo of the 3D scene and its keys.
class USceneToolModule : public ManagerComponent<USceneToolModule> {
public:
    // Registers the gizmo keys and follows the selection; the loader calls it once.
    void Init();

    // Spawned at begin play, and again when a reload of the level has taken the last one away.
    ASceneToolGizmo* GetGizmo();

    // The gizmo's shown state, mode, space or locks have changed.
    MulticastDelegate<> OnGizmoChange;
    // Off in the viewer of a shared solution: then only the key that hides the gizmo works.
    bool bAllowEdit = true;

protected:
    void BeginPlay() override;
    void EndPlay() override;

private:
    void _OnOutlineSelectChange();
    void ModeShortcut(int Mode);

    WeakObject<ASceneToolGizmo> Gizmo;
};
