#pragma once

#include "Module/Startup/LoadCodes.h"
#include "Platform/Core/Delegate.h"
#include "Platform/World/GameFramework.h"

class MainLoadProxy;

// Creates the managers and the loader of a level. One level opens one solution; the next takes a reload.
class AMainGameMode : public AGameModeBase, public Global<AMainGameMode> {
public:
    AMainGameMode();

    // With a LoadStart code.
    void StartSolutionLoad(std::uint8_t Code);

    // Both take effect between frames. Quitting is not subject to the window's close request.
    void QuitGame();
    void ReloadLevel();

    // With a LoadProgress value.
    Delegate<void(std::uint8_t)> OnLoadProgress;
    // The window was asked to close while a user is signed in.
    Delegate<void()> OnGameClose;
    // Set when the start stage is over; the HUD clears it and builds the interface.
    bool bCanBuildView = false;
    // Not read: the theme's name comes from the script layer.
    QString EditOverrideTheme;

protected:
    void BeginPlay() override;
    void EndPlay() override;

private:
    template <class Manager>
    void _CreateManager();
    void BindEnvironment();

    std::shared_ptr<MainLoadProxy> LoadProxy;
};
