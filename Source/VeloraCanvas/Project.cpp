#include "VeloraCanvas/Project.h"

#include "Module/Startup/MainGameInstance.h"
#include "Module/Startup/MainGameMode.h"
#include "Module/Startup/MainLocalPlayer.h"
#include "Module/Startup/MainViewportClient.h"
#include "ModuleBase/Element/Material/BaseMaterials.h"
#include "ModuleBase/Environment/EnvironmentContent.h"
#include "Platform/UI/Style.h"
#include "Plugins/QXShader/QXShaderModule.h"
#include "Theme/ThemeContent.h"
#include "ViewBase/Framework/Brand.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/ViewContent.h"

#include <QApplication>

FProjectClasses RegisterProject()
{
    QApplication::setApplicationName("VeloraCanvas");
    FQXShaderModule::StartupModule();
    Style::Apply();
    QApplication::setWindowIcon(Brand::MakeWindowIcon());
    BaseMaterials::RegisterAssets();
    EnvironmentContent::RegisterAssets();
    RegisterViewContent();
    RegisterThemeContent();

    return {
        .GameInstance = FProjectClasses::Make<UMainGameInstance>,
        .LocalPlayer = FProjectClasses::Make<UMainLocalPlayer>,
        .ViewportClient = FProjectClasses::Make<UMainViewportClient>,
        .GameMode = FProjectClasses::Make<AMainGameMode>,
        .HUD = FProjectClasses::Make<AViewHUD>,
    };
}
