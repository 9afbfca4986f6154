#pragma once

#include "Platform/Core/Object.h"

class NetResponse;

// Asks the content server for a newer version, and fetches and verifies its installer, which the game instance starts
// at the exit. It belongs to the game instance, since a download may outlast a level.
class UUpdateCheck : public UObject {
public:
    // Only the first call of a run does anything.
    static void StartOnce();

private:
    using UObject::UObject;

    void VersionOnCallback(const NetResponse& Reply);
    // Goes on to Next when the file of the release folder has arrived beside the installer.
    void _Download(const QString& LocalPath, void (UUpdateCheck::*Next)());
    void _DownloadInstaller();
    void _Verify();
    void _Succeed();
    void _Fail();
    void _CountDownToQuit(float DeltaSeconds);

    float SecondsToQuit = 5;
};
