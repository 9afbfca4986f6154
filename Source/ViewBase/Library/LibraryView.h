#pragma once

#include "ModuleBase/Input/InputTypes.h"
#include "ModuleBase/Library/LibraryRecords.h"
#include "Platform/UI/Picture.h"
#include "Platform/UI/Style.h"
#include "ViewBase/Framework/Page/BasePageView.h"
#include "ViewBase/Widget/ComboBoxWidget.h"

#include <map>

class NetResponse;
class UButtonBaseWidget;
class UButtonImageTextWidget;
class UButtonImageWidget;
class UConfirmView;
class ULibraryDirWidget;
class ULibraryModule;
class UMenuListView;
class UScrollBox;
class USearchBoxWidget;
class UTilePanelWidget;
class UVerticalBox;
class UWidgetSwitcher;
class UWrapBox;

// The online library: the model and material catalogues by class, the designer's favourite folders and private
// model folders, with search, filters and a sort order. A tile's click loads its item into the scene.
class ULibraryView : public UBasePageView {
public:
    ULibraryView();

    // Opens the content of a class of the open menu, unless it is the one shown. An open class lists its children in
    // the bar, a closed one its siblings.
    void SelectClass(ELibraryDirType Menu, const std::shared_ptr<FLibraryClass>& Class, bool bOpen);
    // The top classes of the open class menu, each with its sub-classes, in place of the tiles.
    void ShowMainNavigation();
    void RequestClassPage(int Page);
    void RequestFavoritePage(int Page);
    void RequestPrivatePage(int Page);
    // The choice of the flag popup: the brands and a value for each of some parameters.
    void ApplyFlagFilter(std::vector<QString> Brands, StringMap<QString> Flags);

    // The module's listing as it stands, after an entry changed it.
    void ShowModuleList();
    // The catalogue of the open menu: that of the models for the Model menu, else that of the materials.
    const FLibraryClassData* GetOpenCatalogue() const;
    ELibraryDirType GetMenuType() const { return MenuType; }
    std::shared_ptr<FLibraryClass> GetLoadClass() const { return LoadClass.lock(); }
    const std::vector<QString>& GetBrandList() const { return BrandList; }
    // Counts the content replies shown, so that a test can wait for one.
    int GetShownReplies() const { return ShownReplies; }
    bool IsLoading() const { return PendingRequests > 0; }

    // The name of the class parameter that the type box offers.
    QString LoadFilterTypeName = "类型";
    FText DefaultFavoriteName{"LibraryView", "AllFavorite", "默认收藏夹"};
    FText DefaultPrivateName{"LibraryView", "AllPrivate", "全部"};
    FText DefaultFilterName{"LibraryView", "FilterAll", "全部"};
    FText DefaultFilterColorName{"LibraryView", "ColorAll", "颜色"};
    FText AllFavoriteName{"LibraryView", "AllClasses", "全部分类"};
    // The bar under the menus: the height of its items, the button at its head that shows the main navigation, and
    // the separator between the parts of a path. The main navigation's class titles and their sub-classes take these
    // type sizes.
    int SubtitleHeight = Style::Size("RowHeight");
    FText MainNavigationText{"LibraryView", "Home", "全部分类"};
    FPicture MainNavigationIcon{"layout-grid"};
    FPicture MainNavigationSplit{"chevron-right"};
    EFontSize MainNavigationTitleSize = EFontSize::Body;
    EFontSize MainNavigationSubtitleSize = EFontSize::Small;
    std::map<ELibrarySortType, FPicture> SortTypeIcon{
        {ELibrarySortType::None, "arrow-up-down"}, {ELibrarySortType::New, "clock"}, {ELibrarySortType::Hot, "flame"}};

    UButtonImageTextWidget* const BTNModel;
    UButtonImageTextWidget* const BTNMaterial;
    UButtonImageTextWidget* const BTNFavorite;
    UButtonImageTextWidget* const BTNPrivate;
    UWidget* const HZBMenu;
    // Each row or column is declared after the widgets it holds, so that it is built of them.
    UWrapBox* const WRBSubtitleList;
    UWidget* const VCBSubtitle;
    UButtonImageTextWidget* const BTNFavoriteNew;
    UButtonImageTextWidget* const BTNFavoriteSortTime;
    UWidget* const HZBMenuFavorite;
    UButtonImageWidget* const BTNFilterSort;
    UComboBoxWidget* const CBXFilterType;
    UButtonImageTextWidget* const BTNFilterColor;
    UButtonImageTextWidget* const BTNFilterFlag;
    UWidget* const VCBFilter;
    USearchBoxWidget* const SearchBox;
    UWidgetSwitcher* const WSTContent;
    UTilePanelWidget* const TLVContent;
    UWidget* const CVPLoading;

protected:
    void NativeInit() override;
    void NativeShow() override;
    void NativeClose() override;

private:
    // The cover lies over the page while a request is under way, and the empty sign waits for its answer.
    void ShowLoading();
    void MenuOnClick(UButtonBaseWidget* Button);
    void OpenMenu(ELibraryDirType Menu);
    // The menu that the input work shows.
    ELibraryDirType ChooseMenu();
    void ShowWorkMenu();
    UButtonImageTextWidget* GetMenuButton(ELibraryDirType Menu) const;
    void LoadClassContent(const std::shared_ptr<FLibraryClass>& Class);
    void ClassTreeOnLoad(const QString& Error);
    void CheckHideClass(ELibraryDirType Menu);
    std::vector<QString> GetHiddenClasses(ELibraryDirType Menu, const QString& ClassID) const;

    // The bar under the menus.
    void ResetSubtitleBar();
    ULibraryDirWidget* AddSubtitleItem(const QString& Name, bool bSelected);
    void AddSubtitleSplit();
    void BuildClassBar(ELibraryDirType Menu, const std::shared_ptr<FLibraryClass>& Class, bool bOpen);
    void BuildFavoriteBar();
    void BuildPrivateBar();
    void MenuItemOnClick(UButtonBaseWidget* Button);
    void OpenFavoriteDir(const std::shared_ptr<FLibraryFavoriteDir>& Dir);
    void OpenPrivateDir(const std::shared_ptr<FLibraryPrivateDir>& Dir);
    static bool _CompareDirs(bool bByTime, const QString& NameA, const QDateTime& DateA, const QString& NameB,
                             const QDateTime& DateB);

    // Folder tools: a new folder, the folder order, and a folder's Rename and Delete.
    void FavoriteOnClick(UButtonBaseWidget* Button);
    static std::optional<QString> GetFolderName(const UConfirmView& Confirm);
    void FavoriteOrPrivateNewOnCallback(UConfirmView& Confirm, bool& bClose);
    void FavoriteOrPrivateRightOnCallback(UMenuListView& Menu);
    void FavoriteOrPrivateRenameOnCallback(UConfirmView& Confirm, bool& bClose);
    void FolderOnChange(NetResponse& Reply);

    void FilterOnClick(UButtonBaseWidget* Button);
    void FilterSortOnCallback(UMenuListView& Menu);
    void FilterColorOnCallback(UMenuListView& Menu);
    void FilterTypeOnSelect(UComboBoxWidget* Box, const FComboOption& Option, ESelectInfo Cause);
    void ResetFilters();
    // The colour filter's button shows the chosen colour, or an open circle for every colour.
    void SetColorButton(std::optional<FLinearColor> Color, const FCaption& Text);
    void SearchOnCommit(USearchBoxWidget* Box, const QString& Text);

    // The page of the open menu: of a class, a favourite folder or a private folder.
    void RequestPage(int Page);
    template <class TRequest>
    void SendPage(const std::shared_ptr<TRequest>& Request, int Page,
                  NetCallback& (ULibraryModule::*Load)(const std::shared_ptr<TRequest>&));
    void ContentOnLoad(NetResponse& Reply);
    void ContentOnScrolled(float FirstIndex, float BelowShare);
    void CheckNextPage();

    ELibraryDirType MenuType = ELibraryDirType::No;
    ELibraryDirType SceneMenuType = ELibraryDirType::No;
    // Sub-classes that a class does not list in an input work, by menu and class.
    std::map<ELibraryDirType, StringMap<std::map<EInputWorkType, std::vector<QString>>>> HideClassMap;
    std::weak_ptr<FLibraryClass> ModelClass;
    bool bModelClassOpen = false;
    std::weak_ptr<FLibraryClass> MaterialClass;
    bool bMaterialClassOpen = false;
    std::weak_ptr<FLibraryFavoriteDir> FavoriteDir;
    std::weak_ptr<FLibraryPrivateDir> PrivateDir;
    std::weak_ptr<FLibraryClass> LoadClass;
    std::weak_ptr<FLibraryFavoriteDir> LoadFavoriteDir;
    std::weak_ptr<FLibraryPrivateDir> LoadPrivateDir;
    ELibrarySortType SortType = ELibrarySortType::None;
    QString TypeParamKey;
    QString TypeParamValue;
    QString ColorParamKey;
    QString ColorParamValue;
    std::vector<QString> BrandList;
    StringMap<QString> FlagParamMap;
    std::vector<QString> FavoriteClassList;
    int ContentCount = 0;
    StringMap<FLinearColor> ColorOptionMap;
    // The folder whose listing was last asked for, which may since have been deleted.
    QString ShownFolderID;

    UVerticalBox* ModelNavigation;
    UVerticalBox* MaterialNavigation;
    bool bLeftMouseOnMenu = true;
    int PendingRequests = 0;
    int ShownReplies = 0;
};
