#include "Module/Stack/StackHomeBuild.h"

#include "Module/Script/TypeScriptChannelHome.h"
#include "ModuleBase/Input/InputModule.h"

namespace {

void ShowSteppedHome()
{
    if (UInputModule::Get()->GetNowWorkType() == EInputWorkType::Scene)
        UTypeScriptChannelHome::Get()->OnDoBuildScene.ExecuteIfBound(true);
}

} // namespace

void UStackHomeBuild::OnCreate()
{
    UTypeScriptChannelHome::Get()->AddHomeStack(Layer);
}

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
