#include "Module/Stack/StackHomeBuild.h"

#include "Module/Home/HomeModule.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "ModuleBase/Input/InputModule.h"

namespace {

void ShowSteppedHome()
{
    const EInputWorkType Work = UInputModule::Get()->GetNowWorkType();
    // Both show the 3D home.
    if (Work == EInputWorkType::Scene || Work == EInputWorkType::Design)
        UHomeModule::Get()->LayerManager->BuildElementActors(true);
    // The plan drops its parts, and the script sends them as the step left them.
    else if (Work == EInputWorkType::Home && UHomeModule::Get())
        UHomeModule::Get()->LayerManager->InitEditLayer();
}

} // namespace

bool UStackHomeBuild::OnUndo()
{
    if (!UTypeScriptChannelHome::Get()->UndoHomeStack())
        return false;
    ShowSteppedHome();
    return true;
}

bool UStackHomeBuild::OnRedo()
{
    if (!UTypeScriptChannelHome::Get()->RedoHomeStack())
        return false;
    ShowSteppedHome();
    return true;
}
