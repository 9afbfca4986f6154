#include "ModuleBase/Center/CenterModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Center/UserSearchDirView.h"
#include "ViewBase/Center/UserView.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Widget/AreaSlideLineWidget.h"
#include "ViewBase/Widget/Controls.h"

#include <QScopedValueRollback>

namespace {

using enum ECenterPanelType;

// The page asks for the next page once less than this share of the view's height is left below.
constexpr double LoadAheadShare = 1.0 / 3.0;

// " / " before each folder name from the root down; " / " alone for none.
QString GetDirPath(const UTreeBaseData* Dir)
{
    QString Path;
    for (; Dir; Dir = Dir->Parent.Get()) {
        const auto* Folder = Cast<UCenterDir>(Dir);
        if (!Folder)
            break;
        Path.prepend(" / " + Folder->DirName);
    }
    return Path.isEmpty() ? QString(" / ") : Path;
}

bool HasFolders(ECenterPanelType Panel)
{
    return Panel != History && Panel != Recycle;
}

template <class T>
std::vector<FListItem> AsItems(const std::vector<std::shared_ptr<T>>& List)
{
    return {List.begin(), List.end()};
}

std::vector<FListItem> GetHeldList(ECenterPanelType Panel)
{
    const UCenterModule& Center = *UCenterModule::Get();
    switch (Panel) {
    case Solution:
    case History:
        return AsItems(Center.LoadContentFileList);
    case Material:
        return AsItems(Center.LoadContentMaterialList);
    case Image:
        return AsItems(Center.LoadContentTextureList);
    case Line:
        return AsItems(Center.LoadContentLineList);
    case Template:
        return AsItems(Center.LoadContentTemplateList);
    case Recycle:
        return AsItems(Center.LoadContentRecycleList);
    default:
        return {};
    }
}

void ClearHeldContent(UCenterModule& Center)
{
    Center.LoadContentFileList.clear();
    Center.LoadContentMaterialList.clear();
    Center.LoadContentTextureList.clear();
    Center.LoadContentTemplateList.clear();
    Center.LoadContentLineList.clear();
    Center.LoadContentRecycleList.clear();
    Center.LoadContentDirID.clear();
    Center.LoadContentCount = 0;
}

} // namespace

void UUserView::LoadPanel(ECenterPanelType Panel)
{
    if (Panel == No) {
        Log(ELogLevel::Error, static_cast<int>(Panel));
        return;
    }
    UCenterModule& Center = *UCenterModule::Get();
    Center.LoadDirList.clear();
    Center.LoadDirType = No;
    ClearHeldContent(Center);
    CurPanelType = Panel;
    LoadContentDir.reset();
    CopyFileIDList.clear();
    PasteDirIDList.clear();
    TEVTree->ClearListItems();
    TLVList->ClearListItems();
    LTVList->ClearListItems();
    SearchText->SetText({});
    DirSearchText.clear();
    ContentSearchText.clear();
    CheckSearchTree->SetCheckedState(ECheckBoxState::Unchecked);
    TBKPath->SetText(" / ");
    const auto WorkNew = WorkNewMap.find(Panel);
    BTNWorkNew->SetShown(WorkNew != WorkNewMap.end());
    if (WorkNew != WorkNewMap.end())
        BTNWorkNew->SetText(WorkNew->second);

    ++ListingNumber;
    const int Tree = ++TreeNumber;
    const bool bFolders = HasFolders(Panel);
    SZBTool->SetShown(bFolders);
    CVPTree->SetShown(bFolders);
    AreaSlideLine->SetShown(bFolders);
    if (!bFolders) {
        ListingOrder = 0;
        bPagesEnded = false;
        _RequestPage(Panel == History ? 0 : 1, Panel == History ? 2 * OnePageCallCount : OnePageCallCount);
        return;
    }
    CBXSort->SetShown(Panel != Image);
    auto Request = std::make_shared<CenterDirTreeResponse>();
    Request->DirType = Panel;
    _SetLoading(1);
    Center.LoadDir(Request).Bind(this, [this, Tree](NetResponse& Reply) {
        _SetLoading(-1);
        if (Tree == TreeNumber)
            LoadDirOnCallback(Reply);
    });
}

void UUserView::LoadDirOnCallback(NetResponse& Reply)
{
    if (!_EndRequest(Reply))
        return;
    const UCenterModule& Center = *UCenterModule::Get();
    const auto* Request = dynamic_cast<const CenterDirTreeResponse*>(&Reply);
    if (Center.LoadDirType == No || !Request || Request->DirType != Center.LoadDirType)
        return;
    _OpenPanelDir();
}

void UUserView::_ReloadContent()
{
    TBKPath->SetText(GetDirPath(LoadContentDir.get()));
    if (LoadContentDir && !LoadContentDir->ID.isEmpty())
        PanelDirMap[CurPanelType] = LoadContentDir->ID;
    else
        PanelDirMap.erase(CurPanelType);
    ClearHeldContent(*UCenterModule::Get());
    ++ListingNumber;
    ListingOrder = HasFolders(CurPanelType) ? _GetOrderIndex() : 0;
    bPagesEnded = false;
    TLVList->ClearListItems();
    LTVList->ClearListItems();
    TLVList->ScrollToTop();
    LTVList->ScrollToTop();
    CheckSelectAll->SetCheckedState(ECheckBoxState::Unchecked);
    const bool bHistory = CurPanelType == History;
    _RequestPage(bHistory ? 0 : 1, bHistory ? 2 * OnePageCallCount : OnePageCallCount);
}

void UUserView::_RequestPage(int Page, int PageCount)
{
    auto Request = std::make_shared<CenterContentResponse>();
    Request->PanelType = CurPanelType;
    Request->DirID = LoadContentDir ? LoadContentDir->ID : QString();
    Request->Name = ContentSearchText;
    Request->CurrPage = Page;
    Request->PageCount = PageCount;
    Request->OrderType = ListingOrder;
    _SetLoading(1);
    UCenterModule::Get()->LoadContent(Request).Bind(this, [this, Listing = ListingNumber](NetResponse& Reply) {
        _SetLoading(-1);
        if (Listing == ListingNumber)
            LoadContentOnCallback(Reply);
    });
}

int UUserView::_GetOrderIndex() const
{
    return CBXSort->GetSelectIndex();
}

void UUserView::LoadContentOnCallback(NetResponse& Reply)
{
    if (!_EndRequest(Reply))
        return;
    // A page that brought nothing new, as after a delete, asks for no further page.
    if (const auto* Page = dynamic_cast<const CenterContentResponse*>(&Reply); Page && Page->AddedCount == 0)
        bPagesEnded = true;
    if (CurPanelType != No)
        _FillActiveView();
}

void UUserView::ChangeContentOnCallback(NetResponse& Reply)
{
    if (_EndRequest(Reply))
        _ReloadContent();
}

void UUserView::_FillActiveView()
{
    const QScopedValueRollback Filling(bFilling, true);
    const bool bList = IsListMode();
    WSTContent->SetActiveWidgetIndex(bList ? 1 : 0);
    UListView* View = GetActiveView();
    if (UCenterModule::Get()->LoadContentDirID.isEmpty())
        return;
    const std::vector<FListItem> Held = GetHeldList(CurPanelType);
    if (Held.empty()) {
        TLVList->ClearListItems();
        LTVList->ClearListItems();
        WSTContent->SetActiveWidgetIndex(2);
    } else {
        View->SetListItems(Held);
        // The other view shows the same records when the mode changes, with nothing selected there.
        (bList ? static_cast<UListView*>(TLVList) : static_cast<UListView*>(LTVList))->ClearListItems();
    }
    LoadedCount = View->GetNumItems();
    ++FillCount;
    RefreshSelectAll();
    // The view tells once it has placed the new rows whether the end is near, and the next page follows from there.
    ShowSizeOnChange();
}

int UUserView::_GetHeldCount() const
{
    return static_cast<int>(GetHeldList(CurPanelType).size());
}

void UUserView::ContentOnScrolled(float /*ItemOffset*/, float /*DistanceRemaining*/)
{
    const UCenterModule& Center = *UCenterModule::Get();
    UListView* View = GetActiveView();
    // The history is one page of its latest changes.
    if (bFilling || !View || Center.LoadContentDirID.isEmpty() || CurPanelType == History || CurPanelType == No)
        return;
    if (_GetHeldCount() >= Center.LoadContentCount || bPagesEnded || PendingRequests > 0)
        return;
    if (View->GetDistanceBelow() > View->height() * LoadAheadShare)
        return;
    _RequestPage(LoadedCount / OnePageCallCount + 1, OnePageCallCount);
}

void UUserView::_SetLoading(int Change)
{
    PendingRequests = std::max(0, PendingRequests + Change);
    CVPLoading->SetShown(PendingRequests > 0);
}

bool UUserView::_EndRequest(const NetResponse& Reply)
{
    if (Reply.ErrCode == 0)
        return true;
    if (!Reply.ErrMsg.isEmpty())
        AViewHUD::Get()->ShowCustomMessage(EWaftMessageLevelType::Error, Reply.ErrMsg);
    return false;
}

// Navigation.

void UUserView::_OpenPanelDir()
{
    const std::vector<std::shared_ptr<UCenterDir>> Roots = UCenterModule::Get()->LoadDirList;
    UCenterDir* Found = nullptr;
    if (const auto Wanted = PanelDirMap.find(CurPanelType); Wanted != PanelDirMap.end()) {
        for (const std::shared_ptr<UCenterDir>& Root : Roots) {
            Found = Root->ID == Wanted->second ? Root.get() : _FindDir(Wanted->second, Root.get());
            if (Found)
                break;
        }
        PanelDirMap.erase(Wanted);
    }
    TEVTree->ClearSelection();
    TEVTree->SetListItems(Roots);
    if (Found) {
        std::vector<UTreeBaseData*> Ancestors;
        for (UTreeBaseData* Parent = Found->Parent.Get(); Parent; Parent = Parent->Parent.Get())
            Ancestors.insert(Ancestors.begin(), Parent);
        for (UTreeBaseData* Ancestor : Ancestors)
            TEVTree->SetItemExpansion(Ancestor, true);
        TEVTree->SetItemSelection(Found, true);
    }
    TBKPath->SetText(GetDirPath(Found));
    LoadContentDir = Found ? std::static_pointer_cast<UCenterDir>(Found->shared_from_this()) : nullptr;
    _ReloadContent();
}

UCenterDir* UUserView::_FindDir(const QString& Wanted, UCenterDir* Folder)
{
    for (const std::shared_ptr<UTreeBaseData>& Child : Folder->ChildList) {
        auto* Dir = Cast<UCenterDir>(Child.get());
        if (!Dir)
            continue;
        if (Dir->ID == Wanted)
            return Dir;
        if (UCenterDir* Below = _FindDir(Wanted, Dir))
            return Below;
    }
    return nullptr;
}

void UUserView::JumpDir(ECenterPanelType Type, const QString& DirID)
{
    if (DirID.isEmpty())
        PanelDirMap.erase(Type);
    else
        PanelDirMap[Type] = DirID;
    if (Type == CurPanelType) {
        const UCenterModule& Center = *UCenterModule::Get();
        if (Center.LoadDirType == Type)
            _OpenPanelDir();
        return;
    }
    const char* Letter = nullptr;
    for (const auto& [Panel, Text] : std::initializer_list<std::pair<ECenterPanelType, const char*>>{{Solution, "S"},
                                                                                                     {Material, "M"},
                                                                                                     {Image, "I"},
                                                                                                     {Line, "L"},
                                                                                                     {Template, "T"},
                                                                                                     {History, "H"},
                                                                                                     {Recycle, "R"}})
        if (Panel == Type)
            Letter = Text;
    if (!Letter) {
        Log(ELogLevel::Error, static_cast<int>(Type), DirID);
        return;
    }
    SetShowParam(Letter);
    if (UBaseMainView* Main = UBaseMainView::Get(); Main && isVisible())
        Main->NoticePageShowChange(GetPageType(), this, true);
}

void UUserView::OpenTreeDir(UCenterDir* Dir)
{
    TBKPath->SetText(GetDirPath(Dir));
    if (Dir == LoadContentDir.get())
        return;
    LoadContentDir = Dir ? std::static_pointer_cast<UCenterDir>(Dir->shared_from_this()) : nullptr;
    _ReloadContent();
}

// Search.

void UUserView::SearchTreeOnChange(UCheckTextWidget* Check)
{
    if (Check->GetCheckedState() != ECheckBoxState::Checked) {
        SearchText->SetText(ContentSearchText);
        return;
    }
    SearchText->SetText(DirSearchText);
    if (!DirSearchText.isEmpty())
        _ShowSearchDir();
}

void UUserView::SearchTextOnCommit(const QString& Text)
{
    if (CheckSearchTree->IsChecked()) {
        DirSearchText = Text;
        if (!Text.isEmpty())
            _ShowSearchDir();
        return;
    }
    ContentSearchText = Text;
    _ReloadContent();
}

void UUserView::_ShowSearchDir()
{
    UBaseMainView* Main = UBaseMainView::Get();
    const FVector2D Position{Main->ToViewPosition(SearchText).x, Main->ToViewPosition(WSTContent).y};
    auto* Popup = dynamic_cast<UUserSearchDirView*>(Main->ShowPopup(EViewPopupType::UserSearchDir, Position));
    if (!Popup)
        return;
    std::vector<std::pair<UCenterDir*, QString>> Results;
    for (const FListItem& Item : TEVTree->GetListItems()) {
        auto* Dir = Cast<UCenterDir>(Item.get());
        if (!Dir)
            continue;
        const QString Path = " / " + Dir->DirName;
        if (Dir->DirName.contains(DirSearchText, Qt::CaseInsensitive))
            Results.emplace_back(Dir, Path);
        for (const std::shared_ptr<UTreeBaseData>& Child : Dir->ChildList)
            _SearchDir(Cast<UCenterDir>(Child.get()), Path + " / ", Results);
    }
    Popup->InitShow(this, CurPanelType, Results);
}

void UUserView::_SearchDir(UCenterDir* Folder, const QString& Prefix,
                           std::vector<std::pair<UCenterDir*, QString>>& Results)
{
    if (!Folder)
        return;
    const QString Path = Prefix + Folder->DirName;
    if (Folder->DirName.contains(DirSearchText, Qt::CaseInsensitive))
        Results.emplace_back(Folder, Path);
    for (const std::shared_ptr<UTreeBaseData>& Child : Folder->ChildList)
        _SearchDir(Cast<UCenterDir>(Child.get()), Path + " / ", Results);
}
