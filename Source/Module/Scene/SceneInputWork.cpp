#include "Module/Scene/SceneInputWork.h"

#include "Module/Character/MainCharacter.h"

namespace {

// True when this release was the end of looking around, and so means nothing else.
bool EndLook(EInputButton Released)
{
    return Released == EInputButton::Right && AMainCharacter::Get() && AMainCharacter::Get()->EndRoamLook();
}

} // namespace

void SceneInputWork::Click(EInputButton Button)
{
    EndLook(Button);
}

void SceneInputWork::Drag(EInputButton Button, EDragPhase Phase)
{
    if (Phase == EDragPhase::End)
        EndLook(Button);
}
