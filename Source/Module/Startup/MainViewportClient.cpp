#include "Module/Startup/MainViewportClient.h"

#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Startup/MainGameMode.h"
#include "ModuleBase/User/UserHelper.h"

bool UMainViewportClient::WindowCloseRequested()
{
    if (!UserHelper::Get()->IsSignedIn())
        return true;
    AMainGameMode::Get()->OnGameClose.ExecuteIfBound();
    return false;
}

ASceneToolGizmo* UMainViewportClient::FindGizmo()
{
    if (!Gizmo)
        if (USceneToolModule* Tools = USceneToolModule::Get())
            Gizmo = Tools->GetGizmo();
    return Gizmo;
}

void UMainViewportClient::Draw(const FSceneView& View, FPrimitiveDrawInterface& Drawer)
{
    if (ASceneToolGizmo* Shown = FindGizmo())
        Shown->Render(View, Drawer);
}

void UMainViewportClient::PostRender(const FSceneView& View, QPainter& Canvas)
{
    if (ASceneToolGizmo* Shown = FindGizmo())
        Shown->DrawLabel(View, Canvas);
}
