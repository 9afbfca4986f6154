#pragma once

#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/Version.h"
#include "Platform/World/GameFramework.h"

class LogHelper;
class NetHelper;
class SaveHelper;
class TypeScriptHelper;
class UserHelper;
class UTypeScriptHelperSlot;

// The root object of a run: it owns the service objects and what must outlive a level reload.
class UMainGameInstance : public UGameInstance, public Global<UMainGameInstance> {
public:
    // The file id of a solution that has never been saved to the server.
    static inline const QString NewSolutionId = "NEW";

    void Init() override;
    void Shutdown() override;

    // Has the window's size and mode saved once they have been left alone for five seconds.
    void CheckSaveRoot();
    void SaveWindowState();

    bool IsNewSolution() const { return SolutionFileId == NewSolutionId; }
    bool IsSolutionIdEmpty() const { return SolutionFileId.isEmpty(); }

    // The solution that is open, or that the next level opens. The text is set when the caller already has the file.
    QString SolutionFileId;
    QString SolutionFileText;
    // The text is dropped once the next level has opened it.
    bool bFileTextOnce = false;
    QString SolutionDirId;
    QString SolutionName;
    // The name the open solution goes by, for a save under a new name to offer: that of its file, of the share it
    // came from, or the one given to it when it was made. Empty when none is known, as for restored work.
    QString SolutionTitle;

    // As the script layer reports it.
    FVersion AppVersion;
    // The installer shows its own window.
    bool bShowUpdate = false;
    // The update check has not run yet.
    bool bCheckVersion = true;
    bool bForceUpdate = false;

private:
    enum EWindowState { FullScreen = 0, Maximized = 1, Plain = 2 };

    void _RestoreWindowState();

    std::shared_ptr<SaveHelper> Saves;
    std::shared_ptr<LogHelper> Logs;
    std::shared_ptr<NetHelper> Net;
    std::shared_ptr<UserHelper> User;
    std::shared_ptr<UTypeScriptHelperSlot> TSSlot;
    std::shared_ptr<TypeScriptHelper> Script;

    int WindowState = Plain;
    int WindowX = 1280;
    int WindowY = 720;
    Json WindowJson = Json::object();
    FDelayCallHandle SaveRootCall;
};
