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
        UStackModule* Stack = CreateComponent<UStackModule>();
        USolutionModule* Solution = CreateComponent<USolutionModule>();
        CreateComponent<UHomeModule>();
        // As the application's game mode does: a change that is no undo step still schedules the local copy.
        Stack->OnSolutionChange().Add(Solution, &USolutionModule::SignSolutionChange);
    }
};
