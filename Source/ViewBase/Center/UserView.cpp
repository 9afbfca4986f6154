#include "ViewBase/Center/UserView.h"

#include "ModuleBase/Center/CenterModule.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/Throbber.h"
#include "ViewBase/Center/UserFileItemView.h"
#include "ViewBase/Framework/Page/FloatingPanelWidget.h"
#include "ViewBase/Framework/ViewHUD.h"

namespace {

constexpr int TreeWidth = 200;
constexpr int TileWidth = 180;
constexpr int TileHeight = 212;
// More is asked for once the view is this close to its end, as a share of what is shown.
constexpr float LoadAheadShare = 0.25f;

struct FPanelRow {
    const char* Letter;
    ECenterPanelType Panel;
    FText Title;
};

const FPanelRow PanelRows[] = {
    {"S", ECenterPanelType::Solution, {"UserView", "Solution", "我的方案"}},
    {"H", ECenterPanelType::History, {"UserView", "History", "最近修改"}},
};

const FPanelRow* FindPanel(const QString& Letter)
{
    const auto Found = std::ranges::find_if(PanelRows, [&](const FPanelRow& Row) { return Letter == Row.Letter; });
    return Found == std::end(PanelRows) ? nullptr : &*Found;
}

// The path of a folder from the root down.
QString GetDirPath(const UTreeBaseData* Dir)
{
    QString Path;
    for (; Dir; Dir = Dir->Parent.Get())
        if (const auto* Folder = Cast<UCenterDir>(Dir))
            Path.prepend(" / " + Folder->DirName);
    return Path;
}

} // namespace

UUserView::UUserView()
    : TBKPath(new UTextBlock({}, EFontSize::Small, "TextMuted")),
      TEVTree(new UTreePanelWidget),
      TLVList(new UTilePanelWidget),
      CVPLoading(new UThrobber),
      CVPTree(new USizeBox({TreeWidth, 0}, Column{Fill{TEVTree}}))
{
    TEVTree->SetEntryClass<UCenterDirItemView>();
    TEVTree->SetEntryHeight(Style::Size("RowHeight"));
    TEVTree->SetEmptyNotice("folder", FText{"UserView", "NoDir", "还没有文件夹"});
    TLVList->SetEntryClass<UUserFileItemView>();
    TLVList->SetEntryWidth(TileWidth);
    TLVList->SetEntryHeight(TileHeight);
    TLVList->SetEntrySpacing(Style::Grid());
    TLVList->SelectionMode = ESelectionMode::None;
    TLVList->setObjectName("UserFiles");
    TLVList->SetEmptyNotice("folder-open", FText{"UserView", "Empty", "这里还没有方案"});

    const LayoutItem Content = Column{TBKPath, Fill{TLVList}, Align{Qt::AlignHCenter, CVPLoading}};
    LayoutItem(Row{CVPTree, NewDivider(Qt::Vertical), Fill{Content}}.Padding(Style::Grid())).AttachTo(this);
}

void UUserView::NativeInit()
{
    TEVTree->OwnView = this;
    TLVList->OwnView = this;
    CVPLoading->SetShown(false);
    TLVList->OnListViewScrolled.Add(this, &UUserView::ContentOnScrolled);
}

void UUserView::NativeShow()
{
    TLVList->SetShown(!ShowParam.isEmpty());
}

void UUserView::SetShowParam(const QString& Param)
{
    const FPanelRow* Row = FindPanel(Param);
    ShowParam = Row ? Param : QString();
    if (!Row)
        return;
    TLVList->SetShown(true);
    if (UFloatingPanelWidget* Frame = GetFloatingPanel())
        Frame->SetTitle(Icon, Row->Title);
    LoadPanel(Row->Panel);
}

void UUserView::LoadPanel(ECenterPanelType Panel)
{
    CurPanelType = Panel;
    ++ListingCount;
    UCenterModule& Center = *UCenterModule::Get();
    Center.LoadDirList.clear();
    Center.LoadDirType = ECenterPanelType::No;
    TEVTree->ClearListItems();
    const bool bHasFolders = Panel != ECenterPanelType::History;
    CVPTree->SetShown(bHasFolders);
    if (bHasFolders) {
        auto Request = std::make_shared<CenterDirTreeResponse>();
        Request->DirType = Panel;
        _SetLoading(1);
        Center.LoadDir(Request).Bind(this, &UUserView::LoadDirOnCallback);
    }
    LoadContent(bHasFolders ? OpenDirId : QString());
}

void UUserView::LoadContent(const QString& DirId, int Page)
{
    UCenterModule& Center = *UCenterModule::Get();
    if (Page == 1) {
        ++ListingCount;
        Center.LoadContentFileList.clear();
        Center.LoadContentCount = 0;
        Center.LoadContentDirID.clear();
        TLVList->ClearListItems();
        TLVList->ScrollToTop();
        bPagesEnded = false;
    }
    auto Request = std::make_shared<CenterContentResponse>();
    Request->PanelType = CurPanelType;
    Request->DirID = DirId;
    Request->CurrPage = Page;
    Request->PageCount = CurPanelType == ECenterPanelType::History ? 2 * OnePageCallCount : OnePageCallCount;
    LoadedPages = Page;
    _SetLoading(1);
    Center.LoadContent(Request).Bind(this, [this, Listing = ListingCount](NetResponse& Reply) {
        _SetLoading(-1);
        if (Listing == ListingCount)
            LoadContentOnCallback(Reply);
    });
}

void UUserView::LoadDirOnCallback(NetResponse& Reply)
{
    _SetLoading(-1);
    if (Reply.ErrCode != 0) {
        AViewHUD::Get()->ShowCustomMessage(EWaftMessageLevelType::Error, Reply.ErrMsg);
        return;
    }
    const UCenterModule& Center = *UCenterModule::Get();
    TEVTree->SetListItems(Center.LoadDirList);
    for (const std::shared_ptr<UCenterDir>& Dir : Center.LoadDirList)
        TEVTree->SetItemExpansion(Dir.get(), true);
}

void UUserView::LoadContentOnCallback(NetResponse& Reply)
{
    if (Reply.ErrCode != 0) {
        TLVList->SetEmptyNotice("cloud-off", FText{"UserView", "Failed", "列表未能读取，请稍后重试"});
        AViewHUD::Get()->ShowCustomMessage(EWaftMessageLevelType::Error, Reply.ErrMsg);
        return;
    }
    // A page that brought nothing new, as after a delete, asks for no further page.
    if (const auto* Page = dynamic_cast<const CenterContentResponse*>(&Reply); Page && Page->AddedCount == 0)
        bPagesEnded = true;
    TLVList->SetEmptyNotice("folder-open", FText{"UserView", "Empty", "这里还没有方案"});
    TLVList->SetListItems(UCenterModule::Get()->LoadContentFileList);
}

void UUserView::DirOnPicked(UCenterDir* Dir)
{
    OpenDirId = Dir ? Dir->ID : QString();
    TBKPath->SetText(GetDirPath(Dir));
    LoadContent(OpenDirId);
}

void UUserView::ContentOnScrolled(float /*FirstIndex*/, float BelowShare)
{
    const UCenterModule& Center = *UCenterModule::Get();
    const bool bMore = static_cast<int>(Center.LoadContentFileList.size()) < Center.LoadContentCount;
    if (bMore && !bPagesEnded && PendingRequests == 0 && BelowShare < LoadAheadShare &&
        CurPanelType == ECenterPanelType::Solution)
        LoadContent(OpenDirId, LoadedPages + 1);
}

void UUserView::_SetLoading(int Change)
{
    PendingRequests = std::max(0, PendingRequests + Change);
    CVPLoading->SetShown(PendingRequests > 0);
}
