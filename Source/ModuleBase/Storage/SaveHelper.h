#pragma once

#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "Platform/Core/Delegate.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Object.h"

#include <map>
#include <optional>

// Every local file and folder of the application.
enum class EFileKind : unsigned {
    Root = 0,          // window settings
    SolutionCache = 1, // one for each user
    Login = 2,
    HiddenSettings = 3,
    UserConfig = 4, // one for each user
    LogFolder = 5,
    Installer = 6,
    CustomFolder = 7,
    ResourceFolder = 8,
    Share = 9,
    ShareSoftware = 10,
    ShareEnvironment = 11,
};

// Knows where the local files lie, below "Cache" in the project directory, and reads and writes them.
class SaveHelper : public Global<SaveHelper> {
public:
    SaveHelper();
    SaveHelper(const SaveHelper&) = delete;
    ~SaveHelper();

    QString GetFilePath(EFileKind Kind) const;
    // The user's own file of a kind. The name comes from the server, and cannot lead to another file.
    QString GetUserFilePath(EFileKind Kind, const QString& UserName) const;

    // A failed read leaves OutText as it was.
    // A failed write leaves the file as it was, and is told to OnWriteFailed. What it was to write is kept and written
    // again every few seconds, until that succeeds or a newer write of the file replaces it.
    static bool ReadFile(const QString& Path, QString& OutText);
    static bool WriteFile(const QString& Path, const QString& Text);
    static bool ReadCipherFile(const QString& Path, QString& OutText);
    static bool WriteCipherFile(const QString& Path, const QString& Text);

    // The kind of a path that GetFilePath or GetUserFilePath gave, or of a file in one of the folders.
    std::optional<EFileKind> KindOf(const QString& Path) const;

    // Drops what a failed write left to be written again, for a file that is removed on purpose.
    void ForgetFailedWrite(const QString& Path);
    // Writes again what failed to be written; the application's timer calls it while anything is left.
    void RetryFailedWrites();
    bool HasFailedWrites() const { return !FailedWrites.empty(); }

    // The interface tells the user what was not saved, and why, and once it is saved after all.
    Delegate<void(std::optional<EFileKind>, Files::EWriteFailure)> OnWriteFailed;
    Delegate<void(std::optional<EFileKind>)> OnWrittenAgain;

    void ParseHideVar() const;

private:
    struct FFailedWrite {
        QString Text;
        bool bCipher = false;
    };

    static bool Write(const QString& Path, const FFailedWrite& Content);
    // Passes the outcome of a write on, after telling OnWriteFailed of a failure and keeping what failed to be written.
    static bool Told(const QString& Path, const FFailedWrite& Content, bool bWritten);
    void ScheduleRetry();

    QString CacheFolder;
    std::map<QString, FFailedWrite> FailedWrites;
    FDelayCallHandle RetryCall;
};
