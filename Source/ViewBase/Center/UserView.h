#pragma once

#include "ModuleBase/Center/CenterPanelType.h"
#include "ViewBase/Center/CenterDirItemView.h"
#include "ViewBase/Framework/Page/BasePageView.h"

class NetResponse;
class UTextBlock;
class UTilePanelWidget;
class UTreePanelWidget;
class UUserWidget;

// The user's own content on the server, one panel at a time: the solutions with their folders, and the history of
// the latest changed solutions. A tile's button opens its solution.
class UUserView : public UBasePageView, public ICenterDirOwner {
public:
    UUserView();

    // A panel's letter: "S" the solutions, "H" the history. Any other text is dropped.
    void SetShowParam(const QString& Param) override;
    QString GetShowParam() const override { return ShowParam; }

    // Records asked for with each page of content.
    int OnePageCallCount = 15;

    UTextBlock* const TBKPath;
    UTreePanelWidget* const TEVTree;
    UTilePanelWidget* const TLVList;
    UUserWidget* const CVPLoading;
    UWidget* const CVPTree;

protected:
    void NativeInit() override;
    void NativeShow() override;
    void DirOnPicked(UCenterDir* Dir) override;

private:
    void LoadPanel(ECenterPanelType Panel);
    // The first page of a folder; an empty id is the panel's root.
    void LoadContent(const QString& DirId, int Page = 1);
    void LoadDirOnCallback(NetResponse& Reply);
    void LoadContentOnCallback(NetResponse& Reply);
    void ContentOnScrolled(float FirstIndex, float BelowShare);
    void _SetLoading(int Change);

    QString ShowParam;
    ECenterPanelType CurPanelType = ECenterPanelType::No;
    QString OpenDirId;
    int LoadedPages = 0;
    bool bPagesEnded = false;
    int PendingRequests = 0;
    // Replies of a listing that was left are dropped.
    int ListingCount = 0;
};
