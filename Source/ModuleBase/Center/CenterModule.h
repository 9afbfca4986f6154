#pragma once

#include "ModuleBase/Center/CenterRecords.h"
#include "ModuleBase/Manager/ManagerComponent.h"
#include "Platform/Core/Color.h"
#include "Platform/Core/Strings.h"

// The user's own folders and content on the server, for the user centre's views, and the only place that talks to
// the server about them. Each operation returns its request's completion, which the caller binds; the module has
// filled its lists before that runs. The views empty the lists when they start a new listing.
class UCenterModule : public ManagerComponent<UCenterModule> {
public:
    // The sort orders of the sort box, in its order.
    static const std::vector<QString>& GetOrderTexts();

    NetCallback& LoadContent(const std::shared_ptr<CenterContentResponse>& Request);
    // Only the latest tree that was asked for is kept: the reply of an earlier one is dropped.
    NetCallback& LoadDir(const std::shared_ptr<CenterDirTreeResponse>& Request);
    // Always of the solution panel. Folders that may not be written to are left out.
    NetCallback& LoadSaveDirs(const std::shared_ptr<CenterSaveDirResponse>& Request);

    // The tree follows once the server has confirmed.
    NetCallback& NewDir(const std::shared_ptr<CenterDirResponse>& Request);
    NetCallback& RenameDir(const std::shared_ptr<CenterDirResponse>& Request);
    // The folder goes to the recycle bin with all it holds.
    NetCallback& DeleteDir(const std::shared_ptr<CenterDirResponse>& Request);

    NetCallback& RenameFile(const std::shared_ptr<CenterFileResponse>& Request);
    // Copies solution files into a folder; an empty id is the solution panel's root.
    NetCallback& PasteFile(const std::vector<QString>& FileIds, const QString& DirId);
    // Deletes items of a panel into the recycle bin; in the recycle bin, brings them back. The panel's list loses
    // them once the server has confirmed.
    NetCallback& DeleteContent(ECenterPanelType Panel, const std::vector<QString>& IDs);

    // Keeps a scene material among the designer's materials, with its description from the script. A material that
    // has no picture on the server gets one made from its icon or colour first. Raises OnCreateMaterial with the
    // outcome once the server has answered; a material that is unknown, or whose picture cannot be made, ends
    // silently.
    void CreateMyMaterial(int MaterialID, const QString& Data);
    Delegate<void(bool bCreated)> OnCreateMaterial;
    // A square picture of 128 pixels in PNG: the centre of the icon's file, or the colour where there is no icon.
    // Empty when the file cannot be read.
    QByteArray GetRuleIconData(const QString& Icon, const FColor& Color) const;
    NetCallback& UploadLogo(const QByteArray& Png);

    // Queues pictures for a folder of the image panel (an empty id is its root) and sends the next one. Each that
    // the server takes sends the next; OnUploadImage hears an empty text once the queue is empty, or the message of
    // the first upload that failed. What is still queued then goes with the next call.
    Delegate<void(const QString& Message)>& UploadImages(const QString& DirID, const std::vector<QString>& Paths);
    Delegate<void(const QString& Message)> OnUploadImage;
    StringMap<std::vector<QString>> UploadImageMap;

    NetCallback& GetMaterialDetail(const QString& MaterialID);

    // The top folders of the last tree, and per panel the records of the pages loaded so far (the solution files
    // also for the history).
    std::vector<std::shared_ptr<UCenterDir>> LoadDirList;
    std::vector<std::shared_ptr<UCenterFile>> LoadContentFileList;
    std::vector<std::shared_ptr<UCenterMaterial>> LoadContentMaterialList;
    std::vector<std::shared_ptr<UCenterTexture>> LoadContentTextureList;
    std::vector<std::shared_ptr<UCenterTemplate>> LoadContentTemplateList;
    std::vector<std::shared_ptr<UCenterLine>> LoadContentLineList;
    std::vector<std::shared_ptr<UCenterRecycle>> LoadContentRecycleList;
    ECenterPanelType LoadDirType = ECenterPanelType::No;
    // Of the last content page: its folder ("H" for the history), and how many items the listing has in all.
    QString LoadContentDirID;
    int LoadContentCount = 0;

private:
    void LoadContentCallback(NetResponse& Reply);
    void LoadDirCallback(NetResponse& Reply);
    void LoadSaveDirCallback(NetResponse& Reply);
    void NewDirCallback(NetResponse& Reply);
    void RenameDirCallback(NetResponse& Reply);
    void DeleteDirCallback(NetResponse& Reply);
    void RenameFileCallback(NetResponse& Reply);
    void DeleteContentCallback(NetResponse& Reply);
    // True when it sent one.
    bool _UploadNextImage();
    void UploadImageOnCallback(NetResponse& Reply);

    // Counts the first pages and the trees asked for, so that a reply of an earlier one can be told apart.
    int LastListing = 0;
    int LastDirTree = 0;
};
