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

bool PutStoreys(const HomeLayout& Layout, bool bUndo)
{
    const UTypeScriptChannelHome* Channel = UTypeScriptChannelHome::Get();
    UHomeModule* Home = UHomeModule::Get();
    if (!Channel || !Home || !(bUndo ? Channel->UndoHomeStack() : Channel->RedoHomeStack()))
        return false;
    Home->LayerManager->PutLayout(Layout);
    ShowSteppedHome();
    // Only the storey that is now edited shows in the plan.
    Home->ApplyLayerCut(UInputModule::Get()->GetNowWorkType());
    Home->OnLayersChange.Broadcast();
    return true;
}

} // namespace

// A forgotten step only moves the script's cursor past its empty place; the script lets go of the plan it showed, so
// the plan is shown again all the same.
bool UStackHomeBuild::OnUndo()
{
    if (!UTypeScriptChannelHome::Get()->UndoHomeStack() && !bForgotten)
        return false;
    ShowSteppedHome();
    return true;
}

bool UStackHomeBuild::OnRedo()
{
    if (!UTypeScriptChannelHome::Get()->RedoHomeStack() && !bForgotten)
        return false;
    ShowSteppedHome();
    return true;
}

bool UStackStoreys::OnUndo()
{
    return PutStoreys(Before, true);
}

bool UStackStoreys::OnRedo()
{
    return PutStoreys(After, false);
}
