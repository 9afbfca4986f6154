#pragma once

#include "ModuleBase/Input/InputWork.h"
#include "ModuleBase/Manager/ManagerComponent.h"

// The manager of the work in the 3D scene.
class USceneModule : public ManagerComponent<USceneModule>, public IInputWorkBase {
public:
    USceneModule();
};
