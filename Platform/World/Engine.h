#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/World/GameFramework.h"
#include "Platform/World/GameViewportClient.h"
#include "Platform/World/GameWindow.h"

class ViewportInput;

class Viewport;

// The classes that make the platform into one particular application.
struct FProjectClasses {
    template <class T>
    static std::unique_ptr<T> Make()
    {
        return std::make_unique<T>();
    }

    std::function<std::unique_ptr<UGameInstance>()> GameInstance = Make<UGameInstance>;
    std::function<std::unique_ptr<ULocalPlayer>()> LocalPlayer = Make<ULocalPlayer>;
    std::function<std::unique_ptr<UGameViewportClient>()> ViewportClient = Make<UGameViewportClient>;
    ActorFactory<AGameModeBase> GameMode = Make<AGameModeBase>;
    ActorFactory<AHUD> HUD = Make<AHUD>;
};

// One run of the application: the window, the game instance, the current level and the frame loop.
class Engine : public Global<Engine> {
public:
    // Starts the game instance, shows the window and begins the level.
    explicit Engine(FProjectClasses InClasses = {});
    ~Engine();

    // Runs frames on the real clock until a quit is asked for.
    void Run();

    // One frame: input, posted tasks, ticks, deferred destruction, drawing. Tests call it in place of Run.
    void StepFrame(float DeltaSeconds);

    // Both take effect between frames, so any handler may call them.
    void RequestQuit() { bQuitRequested = true; }
    void RequestLevelReload() { bReloadRequested = true; }
    bool IsQuitRequested() const { return bQuitRequested; }

    UWorld* GetWorld() const { return World.get(); }
    GameWindow& GetWindow() const { return *Window; }
    ViewportInput& GetInput() const { return *Input; }
    Viewport& GetViewport() const { return *Picture; }
    UGameViewportClient& GetViewportClient() const { return *ViewportClient; }

private:
    void OpenLevel();
    void CloseLevel();

    FProjectClasses Classes;
    std::unique_ptr<GameWindow> Window;
    std::unique_ptr<ViewportInput> Input;
    std::unique_ptr<UGameViewportClient> ViewportClient;
    std::unique_ptr<Viewport> Picture;
    std::unique_ptr<UGameInstance> GameInstance;
    std::unique_ptr<ULocalPlayer> LocalPlayer;
    std::unique_ptr<UWorld> World;
    bool bQuitRequested = false;
    bool bReloadRequested = false;
};
