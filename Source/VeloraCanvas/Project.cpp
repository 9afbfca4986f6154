#include "VeloraCanvas/Project.h"

#include "Module/Startup/MainGameInstance.h"
#include "Module/Startup/MainGameMode.h"
#include "Module/Startup/MainLocalPlayer.h"
#include "Module/Startup/MainViewportClient.h"
#include "Platform/UI/Style.h"

#include <QApplication>

FProjectClasses RegisterProject()
{
    QApplication::setApplicationName("VeloraCanvas");
    Style::Apply();

    return {
        .GameInstance = FProjectClasses::Make<UMainGameInstance>,
        .LocalPlayer = FProjectClasses::Make<UMainLocalPlayer>,
        .ViewportClient = FProjectClasses::Make<UMainViewportClient>,
        .GameMode = FProjectClasses::Make<AMainGameMode>,
    };
}
