#include "Platform/World/Engine.h"

#include "Platform/Core/Console.h"
#include "Platform/Core/Tasks.h"
#include "Platform/Scene/BasicShapes.h"
#include "Platform/World/Input/ViewportInput.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/Viewport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScreen>
#include <QTimer>

#include <malloc.h>

#include <chrono>
#include <utility>

namespace {

ConsoleVariable MaxFps("t.MaxFPS", 0, "The most frames a second; 0 leaves the usual 60.");
ConsoleVariable VSync("r.VSync", 1, "1 runs no more frames a second than the screen can show.");

int FrameIntervalMs(const QScreen& Screen)
{
    constexpr double UsualFps = 60;
    double Fps = MaxFps.GetNumber() >= 1 ? MaxFps.GetNumber() : UsualFps;
    if (VSync.GetBool() && Screen.refreshRate() >= 1)
        Fps = std::min(Fps, Screen.refreshRate());
    return static_cast<int>(1000 / Fps);
}

void DeleteRetiredWidgets()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

Engine::Engine(FProjectClasses InClasses)
    : Classes(std::move(InClasses)),
      Window(std::make_unique<GameWindow>()),
      Input(std::make_unique<ViewportInput>(*Window)),
      ViewportClient(Classes.ViewportClient()),
      Picture(std::make_unique<Viewport>(*Window, *ViewportClient)),
      GameInstance(Classes.GameInstance()),
      LocalPlayer(Classes.LocalPlayer())
{
    SetGlobal(this);
    BasicShapes::RegisterAssets();
    Window->OnCloseRequested.Bind(ViewportClient.get(), [this] {
        if (ViewportClient->WindowCloseRequested())
            RequestQuit();
    });
    GameInstance->Init();
    Window->show();
    OpenLevel();
}

Engine::~Engine()
{
    Window->hide();
    CloseLevel();
    GameInstance->Shutdown();
    Tasks::Shutdown();
    Input.reset();
    Picture.reset();
    Window.reset();
    SetGlobal(nullptr);
}

void Engine::Run()
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point LastFrame = Clock::now();
    QEventLoop Loop;
    QTimer Timer;
    Timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&Timer, &QTimer::timeout, [&] {
        const Clock::time_point Now = Clock::now();
        StepFrame(std::chrono::duration<float>(Now - std::exchange(LastFrame, Now)).count());
        if (bQuitRequested && !FramePause::IsPaused())
            Loop.quit();
        if (const int Interval = FrameIntervalMs(*Window->screen()); Interval != Timer.interval())
            Timer.setInterval(Interval);
    });
    Timer.start(FrameIntervalMs(*Window->screen()));
    Loop.exec();
}

void Engine::StepFrame(float DeltaSeconds)
{
    if (FramePause::IsPaused())
        return;
    const FramePause NoFrameWithinThisOne;

    if (APlayerController* Controller = World->GetFirstPlayerController())
        Input->GetQueue().ReplayFrame(*Controller);
    Tasks::RunPosted();
    World->Tick(DeltaSeconds);
    CoreTicker().Broadcast(DeltaSeconds);
    World->CollectDestroyed();
    DeleteRetiredWidgets();
    if (std::exchange(bReloadRequested, false) && !bQuitRequested) {
        CloseLevel();
        // The old level's memory goes back to the system, so that reloading again and again does not make the
        // process grow.
        malloc_trim(0);
        OpenLevel();
    }
    Picture->Draw(*World, DeltaSeconds);
}

void Engine::OpenLevel()
{
    World = std::make_unique<UWorld>();
    const AGameModeBase* GameMode = World->AddActor(Classes.GameMode());
    auto* Controller = World->SpawnActor<APlayerController>();
    if (GameMode->DefaultPawnClass)
        Controller->Possess(World->AddActor(GameMode->DefaultPawnClass()));
    World->BeginPlay();
    // The interface comes after the managers' own actors, so that it ends before them.
    World->AddActor(Classes.HUD());
}

void Engine::CloseLevel()
{
    World->EndPlay();
    DeleteRetiredWidgets();
    World.reset();
}
