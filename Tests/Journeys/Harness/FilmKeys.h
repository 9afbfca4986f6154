#pragma once

#include "Module/Character/MainCharacter.h"
#include "Module/Video/VideoModule.h"
#include "Tests/Journeys/Harness/AppDriver.h"

// From the scene, opens the video page and adds two keys from two views: at the origin looking along X, then at
// (200, 100) looking ahead and to the right; SegmentSeconds apart.
inline void AddTwoFilmKeys(AppDriver& App, float SegmentSeconds)
{
    App.Click(App.FindNamed("MainVideo"));
    App.Step(2);
    AMainCharacter::Get()->InitSceneCamera({0, 0, 160}, {1, 0, 0}, 90);
    App.Click(App.FindNamed("VideoAddKey"));
    AMainCharacter::Get()->InitSceneCamera({200, 100, 160}, {1, -0.5, 0}, 90);
    App.Click(App.FindNamed("VideoAddKey"));
    UVideoModule::Get()->SetSegmentSeconds(SegmentSeconds);
}
