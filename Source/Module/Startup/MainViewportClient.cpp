#include "Module/Startup/MainViewportClient.h"

#include "Module/Startup/MainGameMode.h"
#include "ModuleBase/User/UserHelper.h"

bool UMainViewportClient::WindowCloseRequested()
{
    if (!UserHelper::Get()->IsSignedIn())
        return true;
    AMainGameMode::Get()->OnGameClose.ExecuteIfBound();
    return false;
}
