#pragma once

#include "ModuleBase/Library/LibraryRecords.h"
#include "ModuleBase/Manager/ManagerComponent.h"
#include "ModuleBase/Net/NetForm.h"
#include "ModuleBase/Net/NetResponse.h"

// The online library of models and materials: its catalogues and folders, the listings of a class, a favourite folder
// or a private folder, and the details of models. Each operation returns its request's completion, which the caller
// binds; the module has applied a successful reply before that runs.
class ULibraryModule : public ManagerComponent<ULibraryModule> {
public:
    // Runs once at the end of a LoadDir, with an empty text on success and never with an empty one on failure.
    Delegate<void(const QString& Error)> OnLoadDir;
    // The answer to the latest GetDetail: the module id asked for, and its detail, or null when none could be had.
    Delegate<void(const QString& ModuleID, const FLibraryDetail* Detail)> OnGetDetail;

    // The records of the shown listing: its first page, followed by the later pages as they came.
    std::vector<std::shared_ptr<ULibraryContent>> LoadContentList;
    // From class id to the first class of this id in the last load.
    StringMap<std::shared_ptr<FLibraryClass>> ClassIndex;
    // Null until the first LoadDir, and replaced by each.
    std::shared_ptr<FLibraryDirData> DirData;
    // How many records the server holds for the shown listing.
    int ContentCount = 0;
    // Good details by module id; they are kept for the run.
    StringMap<FLibraryDetail> DetailCache;
    // Raised with a content path once the library has said the name of its model.
    MulticastDelegate<const QString&> OnModelName;

    // A first page replaces the listing, and with it every listing that was asked for before; a later page adds to it.
    NetCallback& LoadContentClass(const std::shared_ptr<LibraryClassResponse>& Request);
    NetCallback& LoadContentFavorite(const std::shared_ptr<LibraryFavoriteResponse>& Request);
    NetCallback& LoadContentPrivate(const std::shared_ptr<LibraryPrivateResponse>& Request);
    // A cached detail is answered on a later frame, never during the call.
    Delegate<void(const QString&, const FLibraryDetail*)>& GetDetail(const QString& ModuleID);

    // The library's name of the model at a content path, or empty while it is not known. The first question for a
    // path asks the library, once in a run; OnModelName tells when the name has come.
    QString FindModelName(const QString& Path);

    // The catalogues, then the favourite folders, then the private folders, each step after the one before.
    Delegate<void(const QString&)>& LoadDir();
    // No load was made yet, or the last one failed, so the navigation has to be loaded again.
    bool NeedsDirLoad() const { return !DirData || bDirLoadFailed; }

    NetCallback& CreateCollectDir(const QString& DirName);
    NetCallback& RenameCollectDir(const QString& DirID, const QString& DirName);
    NetCallback& DeleteCollectDir(const QString& DirID);
    NetCallback& AddModuleCollect(const QString& DirID, const QString& ModuleID);
    NetCallback& DeleteCollect(const QString& CollectID);
    // An empty parent is the top.
    NetCallback& CreatePrivateDir(const QString& ParentID, const QString& DirName);
    NetCallback& RenamePrivateDir(const QString& DirID, const QString& DirName);
    NetCallback& DeletePrivateDir(const QString& DirID);

    // The page that the next request of the shown listing asks for.
    int GetNextPage() const { return static_cast<int>(LoadContentList.size()) / PageSize + 1; }
    static constexpr int PageSize = 20;

    // A logo text of a model: size to address. The smallest gives the icon and the largest the big icon.
    static void ReadModelLogo(const QString& Logo, QString& OutIcon, QString& OutBigIcon);
    // "#RGB", "#RRGGBB" or "#RRGGBBAA" in sRGB; any other length is transparent black.
    static FLinearColor ReadHexColor(const QString& Text);

protected:
    void EndPlay() override;

private:
    NetCallback& SendList(const QString& Action, const QString& Body,
                          const std::shared_ptr<LibraryListResponse>& Request,
                          void (ULibraryModule::*Handler)(NetResponse&));
    NetCallback& SendList(const QString& Action, const NetFormParts& Parts,
                          const std::shared_ptr<LibraryListResponse>& Request,
                          void (ULibraryModule::*Handler)(NetResponse&));
    void StampListing(LibraryListResponse& Request);
    // False for a reply that a later first page has replaced; otherwise starts or continues the list.
    bool BeginListReply(NetResponse& Reply);
    void AppendContent(std::shared_ptr<ULibraryContent> Content);

    void LoadContentClassOnCallback(NetResponse& Reply);
    void LoadContentFavoriteOnCallback(NetResponse& Reply);
    void LoadContentPrivateOnCallback(NetResponse& Reply);
    void GetDetailOnDelayCall(const QString& ModuleID);
    void DetailOnCallback(const QString& ModuleID, NetResponse& Reply);
    void ModelNameOnCallback(const QString& Path, NetResponse& Reply);

    void SendDirStep(int Step);
    void DirStepOnCallback(int Step, NetResponse& Reply);
    void EndDirLoad(const QString& Error);
    void ReadClassData(const Json& Root, FLibraryClassData& Out);
    void ReadClass(const Json& Value, const std::shared_ptr<FLibraryClass>& Parent,
                   std::vector<std::shared_ptr<FLibraryClass>>& Out);

    NetCallback& SendDirOperation(const QString& Action, const Json& Body, int Type, const QString& ID,
                                  const QString& Name, void (ULibraryModule::*Handler)(NetResponse&));
    void FavoriteOnCallback(NetResponse& Reply);
    void PrivateOnCallback(NetResponse& Reply);

    // Counts the first pages sent; a reply to a request sent before the latest of them is not shown.
    int Listing = 0;
    // By content path, ignoring case; an empty name is a question on its way or one without an answer.
    StringMap<QString> ModelNames;
    // The module id of the latest GetDetail, the only one whose answer is raised.
    QString DetailWanted;
    bool bDirLoadFailed = false;
};
