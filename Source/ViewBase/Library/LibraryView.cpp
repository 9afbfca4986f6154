#include "ViewBase/Library/LibraryView.h"

#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Library/LibraryModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Throbber.h"
#include "ViewBase/Framework/Menu/MenuListView.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Library/LibraryContentView.h"
#include "ViewBase/Library/LibraryDirWidget.h"
#include "ViewBase/Library/LibraryTitleView.h"
#include "ViewBase/Widget/Buttons.h"
#include "ViewBase/Widget/Controls.h"
#include "ViewBase/Widget/SearchBoxWidget.h"
#include "ViewBase/Widget/StyledWidgets.h"

namespace {

constexpr int FirstPage = 1;
constexpr int TileWidth = 112;
constexpr int TileHeight = 138;
// The next page is asked for once less than this share of the shown height is left below.
constexpr double PagingThreshold = 0.33333334;

UButtonImageTextWidget* MenuButton(FPicture Icon, const FText& Text, const char* Key)
{
    UButtonImageTextWidget* Button = Controls::IconTextButton(std::move(Icon), Text);
    Button->EventKey = Key;
    Button->setObjectName(QString("Library") + Key);
    return Button;
}

UScrollBox* NavigationPanel(UVerticalBox* Titles)
{
    return new UBaseScrollBoxWidget(Titles);
}

// Lies over the tiles or the navigation while a request is under way: what it covers is dimmed and takes no clicks,
// and a throbber turns in its middle. The menus, the search and the filters stay free.
UWidget* LoadingCover()
{
    FBrush Veil = FBrush::Themed("Panel");
    Veil.Fill.A = 0.6F;
    auto* Cover = new UBorder(Veil, Align{Qt::AlignCenter, new UThrobber});
    Cover->setObjectName("LibraryLoading");
    return Cover;
}

ULibraryModule& Library()
{
    return *ULibraryModule::Get();
}

EInputWorkType CurrentWork()
{
    const UInputModule* Input = UInputModule::Get();
    return Input ? Input->GetNowWorkType() : EInputWorkType::Global;
}

bool SameText(const QString& A, const QString& B)
{
    return Strings::EqualIgnoreCase{}(A, B);
}

} // namespace

ULibraryView::ULibraryView()
    : BTNModel(MenuButton("sofa", {"LibraryView", "Model", "模型"}, "Model")),
      BTNMaterial(MenuButton("swatch-book", {"LibraryView", "Material", "材质"}, "Material")),
      BTNFavorite(MenuButton("star", {"LibraryView", "Favorite", "收藏"}, "Favorite")),
      BTNPrivate(MenuButton("folder-lock", {"LibraryView", "Private", "私有"}, "Private")),
      HZBMenu(Row{BTNModel, BTNMaterial, BTNFavorite, BTNPrivate, Stretch{}}.ToWidget()),
      WRBSubtitleList(new UWrapBox(Style::Grid(0.5))),
      VCBSubtitle(Column{WRBSubtitleList}.ToWidget()),
      BTNFavoriteNew(MenuButton("folder-plus", {"LibraryView", "NewDir", "新建文件夹"}, "FavoriteNew")),
      BTNFavoriteSortTime(MenuButton("clock", {"LibraryView", "SortTime", "按时间"}, "FavoriteSortTime")),
      HZBMenuFavorite(Row{BTNFavoriteNew, BTNFavoriteSortTime, Stretch{}}.ToWidget()),
      BTNFilterSort(Controls::IconButton("arrow-up-down", FText{"LibraryView", "Sort", "排序"})),
      CBXFilterType(Controls::ComboBox()),
      BTNFilterColor(MenuButton("circle", DefaultFilterColorName, "FilterColor")),
      BTNFilterFlag(MenuButton("sliders-horizontal", {"LibraryView", "Flag", "筛选"}, "FilterFlag")),
      VCBFilter(
          Row{BTNFilterSort, Fill{CBXFilterType}, BTNFilterColor, BTNFilterFlag}.Spacing(Style::Grid(0.5)).ToWidget()),
      SearchBox(Controls::SearchBox(FText{"LibraryView", "Search", "搜索名称或编号"})),
      WSTContent(new UWidgetSwitcher),
      TLVContent(new UTilePanelWidget),
      CVPLoading(LoadingCover()),
      ModelNavigation(new UVerticalBox(Style::Grid(2))),
      MaterialNavigation(new UVerticalBox(Style::Grid(2)))
{
    Title = FText{"LibraryView", "Title", "素材库"};
    Icon = "sofa";
    BTNFilterSort->EventKey = "FilterSort";
    CBXFilterType->EventKey = "FilterType";
    SearchBox->EventKey = "SearchBox";
    BTNFavoriteSortTime->setObjectName("LibraryFavoriteSortTime");
    CBXFilterType->setObjectName("LibraryFilterType");
    SearchBox->setObjectName("LibrarySearch");
    WRBSubtitleList->setObjectName("LibrarySubtitles");

    TLVContent->SetEntryClass<ULibraryContentView>();
    TLVContent->SetEntryWidth(TileWidth);
    TLVContent->SetEntryHeight(TileHeight);
    TLVContent->SetEntrySpacing(Style::Grid());
    TLVContent->SelectionMode = ESelectionMode::None;
    TLVContent->setObjectName("LibraryContent");
    TLVContent->SetEmptyNotice("package-open", FText{"LibraryView", "Empty", "这里还没有内容"});

    WSTContent->AddChild(TLVContent);
    WSTContent->AddChild(NavigationPanel(ModelNavigation));
    WSTContent->AddChild(NavigationPanel(MaterialNavigation));

    LayoutItem(Column{HZBMenu, SearchBox, VCBSubtitle, HZBMenuFavorite, VCBFilter, Fill{Stack{WSTContent, CVPLoading}}}
                   .Padding(Style::Grid())
                   .Spacing(Style::Grid()))
        .AttachTo(this);
    bCanResize = true;
    MinResize = {320, 360};
    FirstShowSize = {420, 640};
}

void ULibraryView::NativeInit()
{
    for (UButtonImageTextWidget* Button : {BTNModel, BTNMaterial, BTNFavorite, BTNPrivate})
        Button->OnClickEvent.Bind(this, &ULibraryView::MenuOnClick);
    for (UButtonImageTextWidget* Button : {BTNFavoriteNew, BTNFavoriteSortTime})
        Button->OnClickEvent.Bind(this, &ULibraryView::FavoriteOnClick);
    BTNFilterSort->OnClickEvent.Bind(this, &ULibraryView::FilterOnClick);
    BTNFilterColor->OnClickEvent.Bind(this, &ULibraryView::FilterOnClick);
    BTNFilterFlag->OnClickEvent.Bind(this, &ULibraryView::FilterOnClick);
    CBXFilterType->OnSelectChange.Bind(this, &ULibraryView::FilterTypeOnSelect);
    SearchBox->NativeInit();
    SearchBox->OnSearch.Bind(this, &ULibraryView::SearchOnCommit);
    TLVContent->OwnView = this;
    TLVContent->OnListViewScrolled.Add(this, &ULibraryView::ContentOnScrolled);
    ShowLoading();
    HZBMenuFavorite->SetShown(false);
    VCBFilter->SetShown(false);

    // The plan has its own tools for what these classes hold.
    HideClassMap[ELibraryDirType::Model]["8"][EInputWorkType::Home] = {"9", "10"};
}

ELibraryDirType ULibraryView::ChooseMenu()
{
    const EInputWorkType Work = CurrentWork();
    HZBMenu->SetShown(Work == EInputWorkType::Scene);
    if (Work == EInputWorkType::Scene)
        return SceneMenuType == ELibraryDirType::No ? ELibraryDirType::Model : SceneMenuType;
    return Work == EInputWorkType::Design ? ELibraryDirType::Material : ELibraryDirType::Model;
}

// Opens the menu that the current work shows, or its navigation when no class of it is chosen yet.
void ULibraryView::ShowWorkMenu()
{
    const ELibraryDirType Menu = ChooseMenu();
    CheckHideClass(Menu);
    if (Menu != MenuType) {
        OpenMenu(Menu);
        return;
    }
    const std::weak_ptr<FLibraryClass>& Chosen = Menu == ELibraryDirType::Model ? ModelClass : MaterialClass;
    if ((Menu == ELibraryDirType::Model || Menu == ELibraryDirType::Material) && Chosen.expired())
        ShowMainNavigation();
}

void ULibraryView::ShowLoading()
{
    CVPLoading->SetShown(PendingRequests > 0);
    TLVContent->SetEmptyNoticeHeld(PendingRequests > 0);
}

void ULibraryView::NativeShow()
{
    if (Library().NeedsDirLoad()) {
        // A menu that is clicked while the classes are on their way is the one shown when they arrive.
        MenuType = ELibraryDirType::No;
        ++PendingRequests;
        ShowLoading();
        Library().LoadDir().Bind(this, &ULibraryView::ClassTreeOnLoad);
        return;
    }
    ShowWorkMenu();
}

void ULibraryView::NativeClose()
{
    const UInputModule* Input = UInputModule::Get();
    if (!Input)
        return;
    const EInputWorkType Work = Input->IsSwitchingWork() ? Input->GetPreviousWorkType() : Input->GetNowWorkType();
    if (Work == EInputWorkType::Scene)
        SceneMenuType = MenuType;
}

void ULibraryView::ClassTreeOnLoad(const QString& Error)
{
    PendingRequests = std::max(0, PendingRequests - 1);
    ShowLoading();
    if (!Error.isEmpty()) {
        AViewHUD::Get()->ShowCustomMessage(EWaftMessageLevelType::Error, Error);
        return;
    }
    if (MenuType == ELibraryDirType::No) {
        ShowWorkMenu();
        return;
    }
    ChooseMenu();
    // The folders needed no classes; a class menu is built again now that they are there.
    if (MenuType != ELibraryDirType::Model && MenuType != ELibraryDirType::Material)
        return;
    CheckHideClass(MenuType);
    OpenMenu(std::exchange(MenuType, ELibraryDirType::No));
}

UButtonImageTextWidget* ULibraryView::GetMenuButton(ELibraryDirType Menu) const
{
    switch (Menu) {
    case ELibraryDirType::Model:
        return BTNModel;
    case ELibraryDirType::Material:
        return BTNMaterial;
    case ELibraryDirType::Favorite:
        return BTNFavorite;
    case ELibraryDirType::Private:
        return BTNPrivate;
    default:
        return nullptr;
    }
}

void ULibraryView::MenuOnClick(UButtonBaseWidget* Button)
{
    for (const ELibraryDirType Menu :
         {ELibraryDirType::Model, ELibraryDirType::Material, ELibraryDirType::Favorite, ELibraryDirType::Private}) {
        if (GetMenuButton(Menu) == Button) {
            bLeftMouseOnMenu = Button->bLeftButtonDown || !Button->bPressed;
            OpenMenu(Menu);
            return;
        }
    }
    Log(ELogLevel::Error, "a click on no menu button");
}

void ULibraryView::OpenMenu(ELibraryDirType Menu)
{
    if (Menu == MenuType)
        return;
    MenuType = Menu;
    for (const ELibraryDirType Each :
         {ELibraryDirType::Model, ELibraryDirType::Material, ELibraryDirType::Favorite, ELibraryDirType::Private})
        GetMenuButton(Each)->SetSelected(Each == Menu);

    if (Menu == ELibraryDirType::Favorite || Menu == ELibraryDirType::Private) {
        HZBMenuFavorite->SetShown(true);
        BTNFavoriteSortTime->SetSelected(false);
        LoadClass.reset();
        SearchBox->SetText({});
        VCBFilter->SetShown(false);
        if (Menu == ELibraryDirType::Favorite) {
            LoadFavoriteDir = FavoriteDir;
            FavoriteClassList.clear();
            BuildFavoriteBar();
            RequestFavoritePage(FirstPage);
        } else {
            LoadPrivateDir = PrivateDir;
            BuildPrivateBar();
            RequestPrivatePage(FirstPage);
        }
        return;
    }
    HZBMenuFavorite->SetShown(false);
    const std::shared_ptr<FLibraryClass> Chosen = (Menu == ELibraryDirType::Model ? ModelClass : MaterialClass).lock();
    if (!Chosen) {
        ShowMainNavigation();
        return;
    }
    SelectClass(Menu, Chosen, bLeftMouseOnMenu);
}

const FLibraryClassData* ULibraryView::GetOpenCatalogue() const
{
    const FLibraryDirData* Data = Library().DirData.get();
    if (!Data)
        return nullptr;
    return MenuType == ELibraryDirType::Model ? &Data->ModelClass : &Data->MaterialClass;
}

void ULibraryView::ResetFilters()
{
    SortType = ELibrarySortType::None;
    BTNFilterSort->SetIconTexture(SortTypeIcon[ELibrarySortType::None]);
    TypeParamKey.clear();
    TypeParamValue.clear();
    ColorParamKey.clear();
    ColorParamValue.clear();
    BrandList.clear();
    FlagParamMap.clear();
    SetColorButton(std::nullopt, DefaultFilterColorName);
}

void ULibraryView::LoadClassContent(const std::shared_ptr<FLibraryClass>& Class)
{
    LoadClass = Class;
    LoadFavoriteDir.reset();
    ResetFilters();
    SearchBox->SetText({});

    // The first colour parameter feeds both the menu and the request.
    const FLibraryClassData* Catalogue = GetOpenCatalogue();
    for (const QString& ID : Catalogue ? Class->ParamIDs : std::vector<QString>{}) {
        const FLibraryParam* Param = FindValue(Catalogue->Params, ID);
        if (!Param)
            continue;
        if (Param->Name == LoadFilterTypeName) {
            if (TypeParamKey.isEmpty()) {
                TypeParamKey = Param->ID;
                QStringList Options{DefaultFilterName.ToString()};
                for (const QString& Value : Param->Enums)
                    Options.push_back(Value);
                CBXFilterType->SetOptions(Options, Options.front());
            }
        } else if (Param->Type == 2 && ColorParamKey.isEmpty()) {
            ColorParamKey = Param->ID;
        }
        if (!TypeParamKey.isEmpty() && !ColorParamKey.isEmpty())
            break;
    }
    const bool bFilters = !TypeParamKey.isEmpty() || !ColorParamKey.isEmpty();
    VCBFilter->SetShown(bFilters);
    BTNFilterSort->SetShown(bFilters);
    BTNFilterFlag->SetShown(bFilters);
    CBXFilterType->SetShown(!TypeParamKey.isEmpty());
    BTNFilterColor->SetShown(!ColorParamKey.isEmpty());
    RequestClassPage(FirstPage);
}

// Every listing pages alike and is answered by ContentOnLoad; a first page starts at the top.
template <class TRequest>
void ULibraryView::SendPage(const std::shared_ptr<TRequest>& Request, int Page,
                            NetCallback& (ULibraryModule::*Load)(const std::shared_ptr<TRequest>&))
{
    Request->CurrPage = Page;
    Request->PageCount = ULibraryModule::PageSize;
    Request->Name = SearchBox->GetText();
    if (Page <= FirstPage)
        TLVContent->ScrollToTop();
    ++PendingRequests;
    ShowLoading();
    (Library().*Load)(Request).Bind(this, &ULibraryView::ContentOnLoad);
}

void ULibraryView::RequestPage(int Page)
{
    if (MenuType == ELibraryDirType::Favorite)
        RequestFavoritePage(Page);
    else if (MenuType == ELibraryDirType::Private)
        RequestPrivatePage(Page);
    else
        RequestClassPage(Page);
}

void ULibraryView::RequestClassPage(int Page)
{
    auto Request = std::make_shared<LibraryClassResponse>();
    const std::shared_ptr<FLibraryClass> Class = LoadClass.lock();
    Request->ClassID = Class ? Class->ID : QString();
    Request->bModel = MenuType == ELibraryDirType::Model;
    Request->SortType = SortType;
    Request->Brands = BrandList;
    if (!TypeParamValue.isEmpty())
        Request->Params[TypeParamKey] = {TypeParamValue};
    if (!ColorParamValue.isEmpty())
        Request->Params[ColorParamKey] = {ColorParamValue};
    for (const auto& [Key, Value] : FlagParamMap)
        Request->Params[Key] = {Value};
    SendPage(Request, Page, &ULibraryModule::LoadContentClass);
}

void ULibraryView::RequestFavoritePage(int Page)
{
    auto Request = std::make_shared<LibraryFavoriteResponse>();
    const std::shared_ptr<FLibraryFavoriteDir> Dir = LoadFavoriteDir.lock();
    Request->DirID = Dir ? Dir->DirID : QString("0");
    ShownFolderID = Request->DirID;
    const int Option = CBXFilterType->GetSelectIndex();
    if (Option > 0 && Option < static_cast<int>(FavoriteClassList.size()))
        Request->ClassID = FavoriteClassList[Option];
    SendPage(Request, Page, &ULibraryModule::LoadContentFavorite);
}

void ULibraryView::RequestPrivatePage(int Page)
{
    auto Request = std::make_shared<LibraryPrivateResponse>();
    const std::shared_ptr<FLibraryPrivateDir> Dir = LoadPrivateDir.lock();
    Request->DirID = Dir ? Dir->DirID : QString("0");
    ShownFolderID = Request->DirID;
    SendPage(Request, Page, &ULibraryModule::LoadContentPrivate);
}

void ULibraryView::ContentOnLoad(NetResponse& Reply)
{
    PendingRequests = std::max(0, PendingRequests - 1);
    ShowLoading();
    const auto* Listing = dynamic_cast<const LibraryListResponse*>(&Reply);
    // The page shows another listing by now.
    if (Listing && Listing->bSuperseded)
        return;
    if (Reply.ErrCode != 0) {
        AViewHUD::Get()->ShowCustomMessage(EWaftMessageLevelType::Error, Reply.ErrMsg);
        return;
    }
    TLVContent->SetListItems(Library().LoadContentList);
    ContentCount = TLVContent->GetNumItems();
    ++ShownReplies;

    const auto* Favorite = dynamic_cast<const LibraryFavoriteResponse*>(&Reply);
    if (MenuType == ELibraryDirType::Favorite && Favorite && Favorite->ClassID.isEmpty() && Favorite->Name.isEmpty()) {
        if (Favorite->ClassNames.empty()) {
            VCBFilter->SetShown(false);
            return;
        }
        VCBFilter->SetShown(true);
        BTNFilterSort->SetShown(false);
        BTNFilterColor->SetShown(false);
        BTNFilterFlag->SetShown(false);
        CBXFilterType->SetShown(true);
        FavoriteClassList = {QString()};
        QStringList Options{AllFavoriteName.ToString()};
        for (const auto& [ID, Name] : Favorite->ClassNames) {
            FavoriteClassList.push_back(ID);
            Options.push_back(Name);
        }
        CBXFilterType->SetOptions(Options, Options.front());
    }
}

void ULibraryView::ShowModuleList()
{
    TLVContent->SetListItems(Library().LoadContentList);
    ContentCount = TLVContent->GetNumItems();
}

void ULibraryView::ContentOnScrolled(float /*FirstIndex*/, float /*BelowShare*/)
{
    CheckNextPage();
}

void ULibraryView::CheckNextPage()
{
    const ULibraryModule& Module = Library();
    if (static_cast<int>(Module.LoadContentList.size()) >= Module.ContentCount || PendingRequests > 0)
        return;
    if (WSTContent->GetActiveWidgetIndex() != 0 || !TLVContent->isVisible())
        return;
    if (TLVContent->GetDistanceBelow() > TLVContent->height() * PagingThreshold)
        return;
    RequestPage(ContentCount / ULibraryModule::PageSize + 1);
}

std::vector<QString> ULibraryView::GetHiddenClasses(ELibraryDirType Menu, const QString& ClassID) const
{
    const auto Rules = HideClassMap.find(Menu);
    if (Rules == HideClassMap.end())
        return {};
    const auto* ByWork = FindValue(Rules->second, ClassID);
    if (!ByWork)
        return {};
    const auto Hidden = ByWork->find(CurrentWork());
    return Hidden == ByWork->end() ? std::vector<QString>{} : Hidden->second;
}

void ULibraryView::CheckHideClass(ELibraryDirType Menu)
{
    const auto Rules = HideClassMap.find(Menu);
    if (Rules == HideClassMap.end())
        return;
    std::weak_ptr<FLibraryClass>* Chosen = Menu == ELibraryDirType::Model      ? &ModelClass
                                           : Menu == ELibraryDirType::Material ? &MaterialClass
                                                                               : nullptr;
    const std::shared_ptr<FLibraryClass> Class = Chosen ? Chosen->lock() : nullptr;
    if (!Class)
        return;
    std::vector<QString> Path;
    for (std::shared_ptr<FLibraryClass> Each = Class; Each; Each = Each->Parent.lock())
        Path.push_back(Each->ID);
    for (const QString& Parent : Path) {
        for (const QString& Hidden : GetHiddenClasses(Menu, Parent)) {
            if (std::ranges::any_of(Path, [&](const QString& ID) { return SameText(ID, Hidden); })) {
                Chosen->reset();
                return;
            }
        }
    }
    if (Menu != MenuType)
        return;
    const bool bOpen = Menu == ELibraryDirType::Model ? bModelClassOpen : bMaterialClassOpen;
    const std::shared_ptr<FLibraryClass> Parent = Class->Parent.lock();
    const bool bRuled = bOpen ? FindValue(Rules->second, Class->ID) != nullptr
                              : Parent && FindValue(Rules->second, Parent->ID) != nullptr;
    if (bRuled)
        SelectClass(Menu, Class, bOpen);
}

void ULibraryView::ResetSubtitleBar()
{
    WSTContent->SetActiveWidgetIndex(0);
    WRBSubtitleList->ClearChildren();
    VCBSubtitle->SetShown(true);
}

ULibraryDirWidget* ULibraryView::AddSubtitleItem(const QString& Name, bool bSelected)
{
    auto* Item = WRBSubtitleList->AddChild(new ULibraryDirWidget);
    Item->SetText(FText::FromString(Name));
    Item->setFixedHeight(SubtitleHeight);
    Item->setObjectName("LibraryItem:" + Name);
    Item->OnClickEvent.Bind(this, &ULibraryView::MenuItemOnClick);
    Item->SetSelected(bSelected);
    return Item;
}

void ULibraryView::AddSubtitleSplit()
{
    auto* Split = WRBSubtitleList->AddChild(new UImage(MainNavigationSplit, Style::Size("IconSmall"), "TextMuted"));
    Split->setFixedHeight(SubtitleHeight);
}

void ULibraryView::SelectClass(ELibraryDirType Menu, const std::shared_ptr<FLibraryClass>& Class, bool bOpen)
{
    if ((Menu != ELibraryDirType::Model && Menu != ELibraryDirType::Material) || !Class)
        return;
    const bool bOpened = bOpen && !Class->Children.empty();
    (Menu == ELibraryDirType::Model ? ModelClass : MaterialClass) = Class;
    (Menu == ELibraryDirType::Model ? bModelClassOpen : bMaterialClassOpen) = bOpened;
    BuildClassBar(Menu, Class, bOpened);
    if (LoadClass.lock() != Class)
        LoadClassContent(Class);
}

void ULibraryView::BuildClassBar(ELibraryDirType Menu, const std::shared_ptr<FLibraryClass>& Class, bool bOpen)
{
    ResetSubtitleBar();
    std::vector<std::shared_ptr<FLibraryClass>> Path;
    for (std::shared_ptr<FLibraryClass> Each = Class->Parent.lock(); Each; Each = Each->Parent.lock())
        Path.insert(Path.begin(), Each);
    if (bOpen)
        Path.push_back(Class);
    const std::shared_ptr<FLibraryClass> LevelParent = bOpen ? Class : Class->Parent.lock();
    const FLibraryClassData* Catalogue = GetOpenCatalogue();
    const std::vector<std::shared_ptr<FLibraryClass>>& Level =
        LevelParent ? LevelParent->Children : (Catalogue ? Catalogue->Classes : Class->Children);

    auto* Home = WRBSubtitleList->AddChild(Controls::IconTextButton(MainNavigationIcon, MainNavigationText));
    Home->setFixedHeight(SubtitleHeight);
    Home->setObjectName("LibraryNavigation");
    Home->OnClick(this, [this] { ShowMainNavigation(); });
    AddSubtitleSplit();
    for (const std::shared_ptr<FLibraryClass>& Each : Path) {
        AddSubtitleItem(Each->Name, Each == Class)->SetClassDir(Menu, Each);
        AddSubtitleSplit();
    }
    // The path keeps its own line; the classes of the level wrap below it.
    WRBSubtitleList->AddLineBreak();
    const std::vector<QString> Hidden = GetHiddenClasses(Menu, LevelParent ? LevelParent->ID : QString());
    for (const std::shared_ptr<FLibraryClass>& Each : Level) {
        if (std::ranges::any_of(Hidden, [&](const QString& ID) { return SameText(ID, Each->ID); }))
            continue;
        AddSubtitleItem(Each->Name, Each == Class)->SetClassDir(Menu, Each);
    }
}

bool ULibraryView::_CompareDirs(bool bByTime, const QString& NameA, const QDateTime& DateA, const QString& NameB,
                                const QDateTime& DateB)
{
    if (!bByTime)
        return NameA.compare(NameB, Qt::CaseInsensitive) < 0;
    // A folder without a date is the newest made, yet comes first, as an invalid date is the earliest.
    if (DateA.isValid() != DateB.isValid())
        return !DateA.isValid();
    return DateA < DateB;
}

void ULibraryView::BuildFavoriteBar()
{
    ResetSubtitleBar();
    const std::shared_ptr<FLibraryFavoriteDir> Chosen = LoadFavoriteDir.lock();
    AddSubtitleItem(DefaultFavoriteName.ToString(), !Chosen)->SetFavoriteDir(nullptr);
    if (!Library().DirData)
        return;
    auto& Dirs = Library().DirData->FavoriteDirs;
    const bool bByTime = BTNFavoriteSortTime->bSelected;
    std::ranges::sort(Dirs, [&](const auto& A, const auto& B) {
        return _CompareDirs(bByTime, A->DirName, A->CreateDate, B->DirName, B->CreateDate);
    });
    for (const std::shared_ptr<FLibraryFavoriteDir>& Dir : Dirs)
        AddSubtitleItem(Dir->DirName, Dir == Chosen)->SetFavoriteDir(Dir);
}

void ULibraryView::BuildPrivateBar()
{
    ResetSubtitleBar();
    const std::shared_ptr<FLibraryPrivateDir> Chosen = LoadPrivateDir.lock();
    AddSubtitleItem(DefaultPrivateName.ToString(), !Chosen)->SetPrivateDir(nullptr);
    if (!Library().DirData)
        return;
    AddSubtitleSplit();
    // The path down to the chosen folder, then the folders inside it, or beside it when it has none.
    std::vector<std::shared_ptr<FLibraryPrivateDir>> Path;
    std::shared_ptr<FLibraryPrivateDir> LevelParent = Chosen;
    if (Chosen && Chosen->Children.empty())
        LevelParent = Chosen->Parent.lock();
    for (std::shared_ptr<FLibraryPrivateDir> Each = LevelParent; Each; Each = Each->Parent.lock())
        Path.insert(Path.begin(), Each);
    for (const std::shared_ptr<FLibraryPrivateDir>& Each : Path) {
        AddSubtitleItem(Each->DirName, Each == Chosen)->SetPrivateDir(Each);
        AddSubtitleSplit();
    }
    WRBSubtitleList->AddLineBreak();
    auto& Level = LevelParent ? LevelParent->Children : Library().DirData->PrivateDirs;
    const bool bByTime = BTNFavoriteSortTime->bSelected;
    std::ranges::sort(Level, [&](const auto& A, const auto& B) {
        return _CompareDirs(bByTime, A->DirName, A->CreateDate, B->DirName, B->CreateDate);
    });
    for (const std::shared_ptr<FLibraryPrivateDir>& Dir : Level)
        AddSubtitleItem(Dir->DirName, Dir == Chosen)->SetPrivateDir(Dir);
}

void ULibraryView::MenuItemOnClick(UButtonBaseWidget* Button)
{
    auto* Item = Cast<ULibraryDirWidget>(Button);
    if (!Item) {
        Log(ELogLevel::Error, "no Item");
        return;
    }
    const bool bLeft = Item->bLeftButtonDown || !Item->bPressed;
    switch (Item->DirType) {
    case ELibraryDirType::Model:
    case ELibraryDirType::Material: {
        const std::shared_ptr<FLibraryClass> Class = Item->ClassDir.lock();
        if (!Class) {
            Log(ELogLevel::Error, "no Class");
            return;
        }
        SelectClass(Item->DirType, Class, bLeft);
        return;
    }
    case ELibraryDirType::Favorite:
    case ELibraryDirType::Private: {
        const bool bFavorite = Item->DirType == ELibraryDirType::Favorite;
        if (!bLeft) {
            if (bFavorite ? !Item->FavoriteDir.expired() : !Item->PrivateDir.expired())
                ShowMenu({.Type = bFavorite ? EViewMenuListType::LibraryFavorite : EViewMenuListType::LibraryPrivate,
                          .UserData = bFavorite ? std::any(Item->FavoriteDir) : std::any(Item->PrivateDir)})
                    .Bind(this, &ULibraryView::FavoriteOrPrivateRightOnCallback);
            return;
        }
        if (bFavorite)
            OpenFavoriteDir(Item->FavoriteDir.lock());
        else
            OpenPrivateDir(Item->PrivateDir.lock());
        return;
    }
    default:
        return;
    }
}

void ULibraryView::OpenFavoriteDir(const std::shared_ptr<FLibraryFavoriteDir>& Dir)
{
    if (MenuType == ELibraryDirType::Favorite && LoadFavoriteDir.lock() == Dir)
        return;
    FavoriteDir = Dir;
    LoadFavoriteDir = Dir;
    LoadClass.reset();
    BuildFavoriteBar();
    SearchBox->SetText({});
    FavoriteClassList.clear();
    VCBFilter->SetShown(false);
    RequestFavoritePage(FirstPage);
}

void ULibraryView::OpenPrivateDir(const std::shared_ptr<FLibraryPrivateDir>& Dir)
{
    if (MenuType == ELibraryDirType::Private && LoadPrivateDir.lock() == Dir)
        return;
    PrivateDir = Dir;
    LoadPrivateDir = Dir;
    LoadClass.reset();
    BuildPrivateBar();
    SearchBox->SetText({});
    VCBFilter->SetShown(false);
    RequestPrivatePage(FirstPage);
}

void ULibraryView::ShowMainNavigation()
{
    if (MenuType != ELibraryDirType::Model && MenuType != ELibraryDirType::Material) {
        Log(ELogLevel::Error, "a menu that is neither models nor materials", static_cast<int>(MenuType));
        return;
    }
    (MenuType == ELibraryDirType::Model ? ModelClass : MaterialClass).reset();
    LoadClass.reset();
    LoadFavoriteDir.reset();
    LoadPrivateDir.reset();
    // A whole-library search must not be narrowed by the choices of a class that is no longer shown.
    ResetFilters();
    VCBFilter->SetShown(false);
    SearchBox->SetText({});
    VCBSubtitle->SetShown(false);
    const int Index = MenuType == ELibraryDirType::Model ? 1 : 2;
    WSTContent->SetActiveWidgetIndex(Index);
    UVerticalBox* Titles = Index == 1 ? ModelNavigation : MaterialNavigation;
    if (Titles->GetChildrenCount() == 0) {
        const FLibraryClassData* Catalogue = GetOpenCatalogue();
        if (!Catalogue) {
            Log(ELogLevel::Error, "no Catalogue");
            return;
        }
        for (const std::shared_ptr<FLibraryClass>& Class : Catalogue->Classes)
            Titles->AddChild(new ULibraryTitleView)->Init(this, MenuType, Class);
    }
    for (UWidget* Child : Titles->GetChildren())
        if (auto* TitleView = Cast<ULibraryTitleView>(Child))
            TitleView->UpdateSubtitleShow(GetHiddenClasses(MenuType, TitleView->GetClassID()));
}

void ULibraryView::SearchOnCommit(USearchBoxWidget* /*Box*/, const QString& Text)
{
    // A search in a folder stays in the folder that is shown, and an empty one shows it whole again.
    if (MenuType == ELibraryDirType::Favorite || MenuType == ELibraryDirType::Private) {
        RequestPage(FirstPage);
        return;
    }
    if (Text.isEmpty() && LoadClass.expired()) {
        ShowMainNavigation();
        return;
    }
    if (LoadClass.expired()) {
        WSTContent->SetActiveWidgetIndex(0);
        WRBSubtitleList->ClearChildren();
        VCBSubtitle->SetShown(false);
    }
    RequestClassPage(FirstPage);
}
