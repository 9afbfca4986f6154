#include "ViewBase/Center/UserView.h"

#include "ModuleBase/Center/CenterModule.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/CanvasPanel.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/Throbber.h"
#include "ViewBase/Center/UserItemViews.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Page/FloatingPanelWidget.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Widget/AreaSlideLineWidget.h"
#include "ViewBase/Widget/Controls.h"

#include <QMouseEvent>

namespace {

constexpr int TreeWidth = 200;
constexpr int TreeMinWidth = 50;
constexpr int TileWidth = 180;
constexpr int TileHeight = 212;
constexpr int RowHeight = 44;

struct FPanelRow {
    const char* Letter;
    ECenterPanelType Panel;
    FText Title;
    FPicture Icon;
    FText Work;
};

using enum ECenterPanelType;

const FPanelRow PanelRows[] = {
    {"S", Solution, {"UserView", "Solution", "我的方案"}, "folder", {"UserView", "WorkSolution", "打开"}},
    {"M", Material, {"UserView", "Material", "我的材质"}, "swatch-book", {"UserView", "WorkMaterial", "应用"}},
    {"I", Image, {"UserView", "Image", "我的图片"}, "image", {"UserView", "WorkImage", "删除"}},
    {"T", Template, {"UserView", "Template", "我的模板"}, "layout-template", {"UserView", "WorkTemplate", "使用"}},
    {"L", Line, {"UserView", "Line", "我的线条"}, "spline", {"UserView", "WorkLine", "使用"}},
    {"H", History, {"UserView", "History", "最近修改"}, "clock", {"UserView", "WorkHistory", "打开"}},
    {"R", Recycle, {"UserView", "Recycle", "回收站"}, "trash", {"UserView", "WorkRecycle", "还原"}},
};

const FPanelRow* FindPanel(const QString& Letter)
{
    const auto Found = std::ranges::find_if(PanelRows, [&](const FPanelRow& Row) { return Letter == Row.Letter; });
    return Found == std::end(PanelRows) ? nullptr : &*Found;
}

// In the order of the centre module's order indices.
const QStringList SortOptions{"最近修改", "最早修改", "最近创建", "最早创建", "名称 A-Z", "名称 Z-A"};

UButtonBaseWidget* ModeButton(FPicture Icon, const char* Key, const char* Tip)
{
    return Controls::IconButton(std::move(Icon), FText{"UserView", Key, Tip});
}

QWidget* FixedWidth(QWidget* Widget, int Width)
{
    Widget->setFixedWidth(Width);
    return Widget;
}

UTextBlock* ListTitle(const char* Key, const char* Text)
{
    auto* Title = new UTextBlock(FText{"UserView", Key, Text}, EFontSize::Small, "TextMuted");
    Title->setObjectName(Key);
    return Title;
}

// The list's header: a title over each column of a row. Its slots are widgets like the row's, so that the same
// spacing lies between them, and it ends where the rows end, short of the list's scroll bar.
QWidget* ListHeader(UTextBlock* SizeTitle)
{
    using Entry = UUserItemListView;
    return Row{FixedWidth(new UWidget, Entry::PictureWidth), Fill{ListTitle("NameTitle", "名称")},
               FixedWidth(ListTitle("TimeTitle", "时间"), Entry::TimeWidth), FixedWidth(SizeTitle, Entry::SizeWidth),
               FixedWidth(new UWidget, Entry::WorkWidth)}
        .Padding({Style::Grid(), 0, Style::Grid() + UListView::GetBarRoom(), 0})
        .ToWidget();
}

void SetModeLook(UButtonBaseWidget& Button, bool bSelected)
{
    Button.SetSelected(bSelected);
    Button.NativeSetStyleColor(false, bSelected);
}

} // namespace

UUserView::UUserView()
    : TBKPath(new UTextBlock(" / ", EFontSize::Small, "TextMuted")),
      BTNWorkNew(Controls::PrimaryButton({})),
      CBXSort(Controls::ComboBox(SortOptions)),
      SearchText(Controls::SearchBox(FText{"UserView", "SearchHint", "搜索名称"})),
      CheckSearchTree(Controls::CheckBox(FText{"UserView", "SearchTree", "搜索文件夹"})),
      TBKListSizeTitle(new UTextBlock(FText{"UserView", "SizeTitle", "大小"}, EFontSize::Small, "TextMuted")),
      TBKNullSign(new UTextBlock(FText{"UserView", "Empty", "这里还没有内容"}, EFontSize::Body, "TextMuted")),
      CheckShowSize(Controls::CheckBox(FText{"UserView", "ShowSize", "显示大小"})),
      CheckSelectAll(Controls::CheckBox(FText{"UserView", "SelectAll", "全选"})),
      BTNInverse(Controls::IconTextButton("repeat", FText{"UserView", "Inverse", "反选"})),
      BTNListMode(ModeButton("list", "ListMode", "列表")),
      BTNTileMode(ModeButton("layout-grid", "TileMode", "平铺")),
      TEVTree(new UTreePanelWidget),
      TLVList(new UTilePanelWidget),
      LTVList(new UListPanelWidget),
      CVPLoading(new UThrobber),
      WSTContent(new UWidgetSwitcher),
      LTVPanel(Column{ListHeader(TBKListSizeTitle), Fill{LTVList}}.Spacing(Style::Grid(0.5)).ToWidget()),
      SZBTree(new USizeBox({TreeWidth, 0}, Column{Fill{TEVTree}})),
      CVPTree(new UCanvasPanel),
      AreaSlideLine(new UAreaSlideLineWidget),
      SZBTool(
          new USizeBox({0, static_cast<double>(Style::Size("ControlHeight"))},
                       Row{Fill{TBKPath}, SearchText, CheckSearchTree, CBXSort, BTNWorkNew}.Spacing(Style::Grid()))),
      VCBContent(new UVerticalBox)
{
    CVPTree->SetSizeToContent(true);
    CVPTree->AddChild(SZBTree, {.AnchorMax = {0, 1}});
    VCBContent->AddChild(SZBTool);
    VCBContent->AddChild(Row{CheckSelectAll, BTNInverse, CheckShowSize, Stretch{}, Align{Qt::AlignVCenter, CVPLoading},
                             BTNListMode, BTNTileMode}
                             .Spacing(Style::Grid())
                             .ToWidget());
    VCBContent->SetFill(VCBContent->AddChild(WSTContent));

    for (const FPanelRow& Row : PanelRows) {
        TitleIconMap[Row.Panel] = Row.Icon;
        TitleNameMap[Row.Panel] = Row.Title;
        ContentWorkMap[Row.Panel] = Row.Work;
    }
    WorkNewMap[Solution] = {"UserView", "NewSolution", "新建方案"};
    WorkNewMap[Image] = {"UserView", "UploadImage", "上传图片"};

    TEVTree->SetEntryClass<UUserItemTreeView>();
    TEVTree->SetEntryHeight(Style::Size("RowHeight"));
    TEVTree->SetEmptyNotice("folder", FText{"UserView", "NoDir", "还没有文件夹"});
    TEVTree->setObjectName("UserTree");
    TLVList->SetEntryClass<UUserItemTileView>();
    TLVList->SetEntryWidth(TileWidth);
    TLVList->SetEntryHeight(TileHeight);
    TLVList->SetEntrySpacing(Style::Grid());
    TLVList->setObjectName("UserTiles");
    LTVList->SetEntryClass<UUserItemListView>();
    LTVList->SetEntryHeight(RowHeight);
    LTVList->SetEntrySpacing(Style::Grid(0.5));
    LTVList->setObjectName("UserRows");
    // The entries decide about the selection; a click on the empty area reaches the page.
    for (UListView* View : {static_cast<UListView*>(TLVList), static_cast<UListView*>(LTVList)})
        View->SelectionMode = ESelectionMode::Multi;
    TBKListSizeTitle->setObjectName("SizeTitle");
    TBKNullSign->SetJustification(Qt::AlignCenter);
    WSTContent->AddChild(TLVList);
    WSTContent->AddChild(LTVPanel);
    WSTContent->AddChild(TBKNullSign);
    CBXSort->setMinimumWidth(112);
    SearchText->setMinimumWidth(180);
    setObjectName("UserView");

    LayoutItem(Row{CVPTree, AreaSlideLine, Fill{VCBContent}}.Spacing(Style::Grid()).Padding(Style::Grid()))
        .AttachTo(this);
    bCanResize = true;
    MinResize = {840, 480};
}

void UUserView::NativeInit()
{
    BTNListMode->setObjectName("ListMode");
    BTNListMode->OnClick(this, [this] { ModeOnClick(BTNListMode); });
    BTNTileMode->setObjectName("TileMode");
    BTNTileMode->OnClick(this, [this] { ModeOnClick(BTNTileMode); });
    BTNWorkNew->setObjectName("WorkNew");
    BTNWorkNew->OnClick(this, [this] { WorkNewOnClick(); });
    BTNInverse->setObjectName("Inverse");
    BTNInverse->OnClick(this, [this] { InverseOnClick(); });
    CheckShowSize->setObjectName("ShowSize");
    CheckShowSize->OnCheckEvent.Bind(this, [this](UCheckTextWidget*) { ShowSizeOnChange(); });
    CheckSelectAll->setObjectName("SelectAll");
    CheckSelectAll->OnCheckEvent.Bind(this, &UUserView::SelectAllOnChange);
    CheckSearchTree->setObjectName("SearchTree");
    CheckSearchTree->OnCheckEvent.Bind(this, &UUserView::SearchTreeOnChange);
    SearchText->setObjectName("SearchText");
    SearchText->NativeInit();
    SearchText->OnSearch.Bind(this, [this](USearchBoxWidget*, const QString& Text) { SearchTextOnCommit(Text); });
    CBXSort->setObjectName("Sort");
    CBXSort->OnSelectChange.Bind(this, &UUserView::SortOnChange);

    CVPLoading->SetShown(false);
    // The tree is what the splitter measures and resizes, between 50 pixels and the width it starts with.
    AreaSlideLine->Init(0, UBaseMainView::Get(), SZBTree, TreeMinWidth, static_cast<float>(SZBTree->GetWidthOverride()),
                        SZBTree);
    AreaSlideLine->ApplySize(static_cast<float>(SZBTree->GetWidthOverride()));
    TEVTree->OwnView = this;
    TLVList->OwnView = this;
    LTVList->OwnView = this;
    ModeOnClick(BTNTileMode);
    {
        const QSignalBlocker Quiet(CBXSort);
        CBXSort->SetSelectIndex(USettingModule::Get()->GetCustom()->CenterSortType);
    }
    TLVList->OnListViewScrolled.Add(this, &UUserView::ContentOnScrolled);
    LTVList->OnListViewScrolled.Add(this, &UUserView::ContentOnScrolled);
    UCenterModule::Get()->OnCreateMaterial.Bind(this, &UUserView::MaterialCollectOnCallback);
}

void UUserView::NativeShow()
{
    if (ShowParam.isEmpty())
        VCBContent->SetShown(false);
}

void UUserView::SetShowParam(const QString& Param)
{
    const FPanelRow* Row = FindPanel(Param);
    ShowParam = Row ? Param : QString();
    if (!Row)
        return;
    LoadPanel(Row->Panel);
    VCBContent->SetShown(true);
    UFloatingPanelWidget* Frame = GetFloatingPanel();
    if (!Frame)
        return;
    const auto Icon = TitleIconMap.find(CurPanelType);
    const auto Name = TitleNameMap.find(CurPanelType);
    if (Icon != TitleIconMap.end() && Name != TitleNameMap.end())
        Frame->SetTitle(Icon->second, Name->second);
    else
        Frame->SetTitle({}, {});
}

bool UUserView::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    bLeftMouseDown = Event.buttons().testFlag(Qt::LeftButton);
    UBasePageView::NativeOnMouseButtonDown(Event);
    return true;
}

// Only releases that no entry took arrive here: those on the empty parts of the tree and of the content.
bool UUserView::NativeOnMouseButtonUp(const QMouseEvent& Event)
{
    const QPoint Global = Event.globalPosition().toPoint();
    const auto IsOver = [&](const QWidget* Widget) {
        return Widget->isVisible() && Widget->rect().contains(Widget->mapFromGlobal(Global));
    };
    if (IsOver(CVPTree)) {
        if (LoadContentDir) {
            TEVTree->ClearSelection();
            TBKPath->SetText(" / ");
            LoadContentDir.reset();
            _ReloadContent();
        }
        if (!bLeftMouseDown)
            ShowTreeRight(nullptr);
        return true;
    }
    if (!IsOver(WSTContent))
        return UBasePageView::NativeOnMouseButtonUp(Event);
    TLVList->ClearSelection();
    LTVList->ClearSelection();
    CheckSelectAll->SetCheckedState(ECheckBoxState::Unchecked);
    return true;
}

UListView* UUserView::GetActiveView() const
{
    if (IsListMode())
        return LTVList;
    return TLVList;
}

bool UUserView::IsListMode() const
{
    return BTNListMode->bSelected;
}

bool UUserView::IsShowSize() const
{
    return CheckShowSize->GetCheckedState() == ECheckBoxState::Checked;
}

void UUserView::ModeOnClick(UButtonBaseWidget* Button)
{
    SetModeLook(*BTNListMode, Button == BTNListMode);
    SetModeLook(*BTNTileMode, Button == BTNTileMode);
    if (CurPanelType != No)
        _FillActiveView();
}

void UUserView::SortOnChange(UComboBoxWidget* Box, const FComboOption& /*Item*/, ESelectInfo SelectInfo)
{
    if (SelectInfo != ESelectInfo::OnMouseClick)
        return;
    USettingModule::Get()->GetCustom()->CenterSortType = Box->GetSelectIndex();
    _ReloadContent();
}

void UUserView::SelectAllOnChange(UCheckTextWidget* Check)
{
    UListView* View = GetActiveView();
    if (Check->GetCheckedState() != ECheckBoxState::Checked) {
        View->ClearSelection();
        return;
    }
    for (const FListItem& Item : View->GetListItems())
        View->SetItemSelection(Item.get(), true);
}

void UUserView::InverseOnClick()
{
    UListView* View = GetActiveView();
    for (const FListItem& Item : View->GetListItems())
        View->SetItemSelection(Item.get(), !View->IsItemSelected(Item.get()));
    RefreshSelectAll();
}

void UUserView::RefreshSelectAll()
{
    const UListView* View = GetActiveView();
    const std::vector<FListItem>& Items = View->GetListItems();
    const auto Selected =
        std::ranges::count_if(Items, [&](const FListItem& Item) { return View->IsItemSelected(Item.get()); });
    const bool bAll = !Items.empty() && Selected >= static_cast<std::ptrdiff_t>(Items.size());
    CheckSelectAll->SetCheckedState(bAll ? ECheckBoxState::Checked : ECheckBoxState::Unchecked);
}

void UUserView::ShowSizeOnChange()
{
    const bool bShow = IsShowSize();
    UListView* View = GetActiveView();
    for (const FListItem& Item : View->GetListItems())
        if (auto* Entry = View->GetEntryWidgetFromItem<UUserItemBaseView>(Item.get()))
            Entry->ShowSize(bShow);
    TBKListSizeTitle->SetShown(bShow);
}

void UUserView::MaterialCollectOnCallback(bool bSuccess)
{
    AViewHUD::Get()->ShowWaftMessage(bSuccess ? EWaftMessageType::CollectSucceed : EWaftMessageType::CollectFail);
    if (bSuccess && CurPanelType == Material)
        LoadPanel(Material);
}
