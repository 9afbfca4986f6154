#pragma once

#include "Module/Home/HomeModule.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Solution/SolutionModule.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/World/GameFramework.h"

// The managers that editing the scene with the pointer needs, in the order the application creates them.
class ASceneGameMode : public AGameModeBase {
public:
    ASceneGameMode()
    {
        CreateComponent<UDelayCallModule>();
        CreateComponent<UElementModule>();
        CreateComponent<UInputModule>();
        CreateComponent<UOutlineModule>();
        CreateComponent<USceneModule>();
        CreateComponent<UStackModule>();
        CreateComponent<USolutionModule>();
        CreateComponent<UHomeModule>();
    }
};
