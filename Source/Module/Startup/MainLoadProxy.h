#pragma once

#include "Platform/Core/Delegate.h"

#include <source_location>

class AMainGameMode;
class NetResponse;

// Runs the start of a level and the opening of its solution as a chain of stages, two frames apart, so that the
// progress can be seen to move. A stage or a reply that comes after the loader has gone is dropped.
class MainLoadProxy : public std::enable_shared_from_this<MainLoadProxy> {
public:
    // Schedules the start stage. OnFinished is raised by the last stage, for the owner to drop the loader.
    static std::shared_ptr<MainLoadProxy> Start(AMainGameMode& GameMode, Delegate<void()> OnFinished);

    MainLoadProxy(AMainGameMode& InGameMode, Delegate<void()> InOnFinished);
    // A load that ends without its last stage leaves the builds to the background again.
    ~MainLoadProxy();

    void StartSolutionLoad(std::uint8_t Code);

private:
    using Stage = void (MainLoadProxy::*)();

    void Load_AppInit();
    void Load_UserConfig();
    void Load_CheckUserConfig(NetResponse& Reply);
    void Load_Solution();
    void LoadFileOnCallback(NetResponse& Reply);
    void LoadCacheFile(bool bRestore);
    void Load_CheckDistanceField();
    void Load_Heart();
    void Load_Work();
    void Load_End();

    void _Schedule(Stage Next, std::source_location Caller = std::source_location::current());
    void _Report(std::uint8_t Progress) const;

    AMainGameMode& GameMode;
    Delegate<void()> OnFinished;
    // Where the wait for the distance fields goes on: the heartbeat after the solution, the end after the work,
    // which builds the 3D shell.
    Stage AfterDistanceFields = &MainLoadProxy::Load_Heart;
};
