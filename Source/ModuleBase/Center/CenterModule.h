#pragma once

#include "ModuleBase/Center/CenterRecords.h"
#include "ModuleBase/Manager/ManagerComponent.h"

// The user's own folders and content on the server, for the user centre's views, and the only place that talks to
// the server about them. Each operation returns its request's completion, which the caller binds; the module has
// filled its lists before that runs. The views empty the lists when they start a new listing.
class UCenterModule : public ManagerComponent<UCenterModule> {
public:
    // The sort orders of the sort box, in its order.
    static const std::vector<QString>& GetOrderTexts();

    NetCallback& LoadContent(const std::shared_ptr<CenterContentResponse>& Request);
    NetCallback& LoadDir(const std::shared_ptr<CenterDirTreeResponse>& Request);
    // Always of the solution panel. Folders that may not be written to are left out.
    NetCallback& LoadSaveDirs(const std::shared_ptr<CenterSaveDirResponse>& Request);

    // Keeps a scene material among the designer's materials, with its description from the script, and then raises
    // OnCreateMaterial with the outcome.
    void CreateMyMaterial(const QString& Name, const QString& Logo, const QString& Data);
    Delegate<void(bool bCreated)> OnCreateMaterial;

    // The top folders of the last tree, and the solution files of the pages loaded so far.
    std::vector<std::shared_ptr<UCenterDir>> LoadDirList;
    std::vector<std::shared_ptr<UCenterFile>> LoadContentFileList;
    ECenterPanelType LoadDirType = ECenterPanelType::No;
    // Of the last content page: its folder ("H" for the history), and how many items the listing has in all.
    QString LoadContentDirID;
    int LoadContentCount = 0;

private:
    void LoadContentCallback(NetResponse& Reply);
    void LoadDirCallback(NetResponse& Reply);
    void LoadSaveDirCallback(NetResponse& Reply);
};
