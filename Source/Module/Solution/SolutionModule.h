#pragma once

#include "Module/Solution/SolutionShare.h"
#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Manager/ManagerComponent.h"
#include "ModuleBase/Net/NetResponse.h"
#include "Platform/Core/Delegate.h"

#include <QImage>

// The ways of leaving the current solution.
enum class ESolutionNextType { New = 1, OpenFile = 2, OpenShare = 3, Close = 4, Logout = 5 };

struct SolutionNextData {
    ESolutionNextType Type = ESolutionNextType::New;
    // Of a new solution that the user centre has named.
    QString DirId;
    QString Name;
    QString FileId;
    // The text of the solution to open: from a share, or fetched for a server file before anything is dropped.
    QString Data;
};

enum class ESolutionNotice {
    NothingToSave = 0,
    NameNeeded = 1,
    // The application may now close or log out, as NextData says.
    Leave = 2,
    LogoUploading = 3,
    LogoFailed = 4,
    Uploading = 5,
    UploadFailed = 6,
    Saved = 7,
    SavedAs = 8,
    // The local copy of unsaved work did not read, and was kept aside under another name.
    CacheDamaged = 9,
    // Another solution was not opened, for the reason in RefusedReason; the open scene and the local copy stay.
    Refused = 10,
    // The server keeps the file for another account, or no longer: the work can only be saved as a new solution,
    // which then becomes the current one.
    NotOwned = 11,
};

// A local copy of unsaved work: the server file that it belongs to, and the packed document.
struct FSolutionCache {
    QString FileId;
    QString Data;
};

// Where a save goes. Travels through the save as the reply object of its requests.
class SolutionSaveResponse : public NetResponse {
public:
    // A new server file in DirId, named Name; otherwise the current solution in place.
    bool bNewFile = false;
    QString DirId;
    QString Name;
    // The server path of the uploaded logo.
    QString Logo;
};

// Owns the life of the current solution on the native side, where it is an opaque text: it guards every step that
// leaves the solution, keeps a local copy of unsaved work, and saves to the service. The script builds and
// serialises the scene.
class USolutionModule : public ManagerComponent<USolutionModule> {
public:
    // The side of the logo that a save uploads, in pixels.
    static constexpr int LogoSide = 128;

    // The two save keys.
    void SaveOnInput();
    void SaveAsOnInput();

    // Keeps the step as NextData, and takes it unless the user must first be asked about unsaved changes. A step that
    // opens another solution first reads it whole, fetching a server file for it: one that is refused, or that does
    // not come, leaves the open scene, its unsaved work and the local copy as they are. False for a refused text.
    bool CheckSaveNext(std::shared_ptr<SolutionNextData> Next);
    // Takes NextData. A step that opens another solution happens between frames.
    void DoNext();
    // The next level opens an empty solution.
    static void ClearSolutionInfo();

    // Asks for the server copy of the current solution, and hands it to the script. The returned completion sees an
    // error for a reply that brought no solution.
    NetCallback& RequestFileDetail();

    // After every change of the scene: the cache is written five seconds after the last.
    void SignSolutionChange();
    // A change waits to be written to the cache.
    bool IsCacheWritePending() const { return CacheCall.IsRunning(); }
    void SaveCacheFile();
    // Ends the cache life of a save attempt: drops the pending write, then deletes the cache or writes it at once.
    void FinishCache(bool bDelete);
    // At load: with bUse the cached work is opened, else an empty solution. False when the script refused it, and
    // then the copy is set aside.
    bool UseCacheFile(bool bUse);
    // Nothing unless the copy reads, its wrapping parses, and its document unpacks to a JSON object: only such a copy
    // is offered.
    static std::optional<FSolutionCache> ReadCacheFile(const QString& Path);
    // Moves a copy that does not read out of the way, beside it with the time in its name, and tells the designer.
    void SetCacheAside();
    void RemoveCacheFile() const;
    // Before the sign-in ends under the user: unsaved work goes to the cache, to be offered at the next sign-in.
    void KeepWorkForNextSignIn();
    // The designer let go of unsaved work to leave, and could not: the work stays, and so does its copy.
    void KeepUnsavedWork();

    // Saves the current solution in place for null, else as the record says. At most one save runs at a time.
    void SaveSolution(const std::shared_ptr<SolutionSaveResponse>& Save = {});

    // Asks the server for a code that opens the file, valid for the days given (none below 1).
    NetCallback& RenderShare(int FileId, int Days);
    NetCallback& RenderShareView(const QString& Code);

    // The shares opened on this machine, the latest added first. Every change is written at once.
    void LoadShareList();
    void SaveShareList() const;
    // A code opened again keeps its record, with a new open time and logo.
    void AddShare(const QString& Code, const QString& FileId, const QString& Logo);
    bool UpdateShare(const QString& Code, const QString& Logo);
    // The record of that key.
    bool DeleteShare(const QString& Guid);
    std::vector<std::shared_ptr<USolutionShareObject>> ShareList;
    std::vector<QString> ShareKeys;

    // Progress and outcome of a save and of the next step.
    Delegate<void(ESolutionNotice)> OnSolutionNotice;
    // The answer "leave" is FinishCache(true) and then DoNext.
    Delegate<void()> OnConfirmNoSave;
    std::shared_ptr<SolutionNextData> NextData;
    // Why the last solution was refused, in the designer's words.
    QString RefusedReason;
    // Why the service refused the last save, in its words; empty when it gave none, as when it was not reached.
    QString SaveFailReason;
    // A server file is on its way, to be read before the open solution is left.
    bool bFetching = false;

    bool bUploading = false;
    // The running save was asked for by the save key on a solution that has never been saved.
    bool bFirstSave = false;
    // Cleared in share mode: nothing is saved or cached, and no step asks.
    bool bSaveEnabled = true;
    // Set by the loader for the signed-in user; while empty no cache is read or written.
    QString CacheFilePath;

protected:
    void BeginPlay() override;

private:
    void FileOnCallback(NetResponse& Reply);
    void FetchedOnCallback(NetResponse& Reply, const std::shared_ptr<SolutionNextData>& Next);
    // Tells the designer why a text is refused, if it is.
    bool IsOpenable(const QString& Text);
    void SortShares();

    void UploadLogo(const std::shared_ptr<SolutionSaveResponse>& Save);
    void UploadLogoCallback(NetResponse& Reply);
    void UploadSolution(const std::shared_ptr<SolutionSaveResponse>& Save);
    void UploadSolutionCallback(NetResponse& Reply);
    // Ends a save that failed: the user is told, and the work stays in the cache.
    void _FailSave(ESolutionNotice Notice, const NetResponse* Reply = nullptr);

    // The text of the scene, or empty when the script gave none.
    static QString _SerializeSolution();

    FDelayCallHandle CacheCall;
    // The scene changed while a save was on its way, so the saved file lacks that change.
    bool bChangedDuringUpload = false;
};

// The largest centred square of a picture, of LogoSide pixels, opaque, as PNG. Empty for an empty picture.
QByteArray MakeSolutionLogo(const QImage& Scene);
