#include "ModuleBase/Library/LibraryModule.h"
#include "ModuleBase/Log/Log.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Framework/Menu/MenuListView.h"
#include "ViewBase/Framework/ViewHUD.h"
#include "ViewBase/Library/LibraryFilterFlagView.h"
#include "ViewBase/Library/LibraryView.h"
#include "ViewBase/Widget/Buttons.h"

#include <QPainter>

// The folder tools of the Favorite and Private menus, and the filters of a class.

namespace {

ULibraryModule& Library()
{
    return *ULibraryModule::Get();
}

// A colour as a filled disc with a light rim, so that dark colours still show on the dark menu.
FPicture ColorDisc(const FLinearColor& Color)
{
    constexpr int Side = 64;
    constexpr double Rim = 5;
    QImage Disc(Side, Side, QImage::Format_ARGB32_Premultiplied);
    Disc.fill(Qt::transparent);
    QPainter Painter(&Disc);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), Rim));
    Painter.setBrush(Color.ToQColor());
    Painter.drawEllipse(QRectF(0, 0, Side, Side).adjusted(Rim / 2, Rim / 2, -Rim / 2, -Rim / 2));
    return Disc;
}

} // namespace

void ULibraryView::FavoriteOnClick(UButtonBaseWidget* Button)
{
    if (Button->EventKey == "FavoriteNew") {
        ShowConfirm(EViewConfirmType::NewDir).Bind(this, &ULibraryView::FavoriteOrPrivateNewOnCallback);
        return;
    }
    if (Button->EventKey != "FavoriteSortTime")
        return;
    BTNFavoriteSortTime->SetSelected(!BTNFavoriteSortTime->bSelected);
    if (MenuType == ELibraryDirType::Favorite)
        BuildFavoriteBar();
    else if (MenuType == ELibraryDirType::Private)
        BuildPrivateBar();
}

// A blank name is refused with a word, and the dialog closes as after any other answer: nothing was typed to keep.
std::optional<QString> ULibraryView::GetFolderName(const UConfirmView& Confirm)
{
    bool bClose = true;
    return Confirm.GetName(bClose);
}

void ULibraryView::FavoriteOrPrivateNewOnCallback(UConfirmView& Confirm, bool& /*bClose*/)
{
    if (Confirm.GetButtonType() != EViewConfirmButtonType::Ok)
        return;
    const std::optional<QString> Typed = GetFolderName(Confirm);
    if (!Typed)
        return;
    const QString& Name = *Typed;
    if (MenuType == ELibraryDirType::Favorite) {
        Library().CreateCollectDir(Name).Bind(this, &ULibraryView::FolderOnChange);
    } else if (MenuType == ELibraryDirType::Private) {
        const std::shared_ptr<FLibraryPrivateDir> Parent = PrivateDir.lock();
        Library().CreatePrivateDir(Parent ? Parent->DirID : QString(), Name).Bind(this, &ULibraryView::FolderOnChange);
    } else {
        Log(ELogLevel::Warning, "a new folder in a menu without folders", static_cast<int>(MenuType));
    }
}

void ULibraryView::FavoriteOrPrivateRightOnCallback(UMenuListView& Menu)
{
    const QString& Chosen = Menu.GetChosenID();
    QString ID;
    QString Name;
    if (MenuType == ELibraryDirType::Favorite) {
        const auto* Held = Menu.GetUserData<std::weak_ptr<FLibraryFavoriteDir>>();
        const std::shared_ptr<FLibraryFavoriteDir> Dir = Held ? Held->lock() : nullptr;
        if (Dir)
            std::tie(ID, Name) = std::pair(Dir->DirID, Dir->DirName);
    } else if (MenuType == ELibraryDirType::Private) {
        const auto* Held = Menu.GetUserData<std::weak_ptr<FLibraryPrivateDir>>();
        const std::shared_ptr<FLibraryPrivateDir> Dir = Held ? Held->lock() : nullptr;
        if (Dir)
            std::tie(ID, Name) = std::pair(Dir->DirID, Dir->DirName);
    } else {
        return;
    }
    if (ID.isEmpty() && Name.isEmpty()) {
        Log(ELogLevel::Warning, "a rename with neither id nor name");
        return;
    }
    const bool bFavorite = MenuType == ELibraryDirType::Favorite;
    if (Chosen == "Rename") {
        ShowConfirm(EViewConfirmType::Rename, {{"name", Name}}, ID)
            .Bind(this, &ULibraryView::FavoriteOrPrivateRenameOnCallback);
    } else if (Chosen == "Delete") {
        (bFavorite ? Library().DeleteCollectDir(ID) : Library().DeletePrivateDir(ID))
            .Bind(this, &ULibraryView::FolderOnChange);
    }
}

void ULibraryView::FavoriteOrPrivateRenameOnCallback(UConfirmView& Confirm, bool& /*bClose*/)
{
    if (Confirm.GetButtonType() != EViewConfirmButtonType::Ok)
        return;
    const std::optional<QString> Typed = GetFolderName(Confirm);
    if (!Typed)
        return;
    const QString& Name = *Typed;
    const QString* ID = Confirm.GetUserData<QString>();
    if (!ID) {
        Log(ELogLevel::Warning, "no ID");
        return;
    }
    if (MenuType == ELibraryDirType::Favorite)
        Library().RenameCollectDir(*ID, Name).Bind(this, &ULibraryView::FolderOnChange);
    else if (MenuType == ELibraryDirType::Private)
        Library().RenamePrivateDir(*ID, Name).Bind(this, &ULibraryView::FolderOnChange);
}

// After the shown folder is deleted, all favourites or the top of the private folders are shown, as the bar says.
void ULibraryView::FolderOnChange(NetResponse& Reply)
{
    if (Reply.ErrCode != 0) {
        AViewHUD::Get()->ShowCustomMessage(EWaftMessageLevelType::Error, Reply.ErrMsg);
        return;
    }
    const auto& Operation = static_cast<const LibraryDirResponse&>(Reply);
    const bool bShownGone = Operation.Type == 2 && Operation.ID == ShownFolderID;
    if (MenuType == ELibraryDirType::Favorite)
        BuildFavoriteBar();
    else if (MenuType == ELibraryDirType::Private)
        BuildPrivateBar();
    else
        return;
    if (bShownGone)
        RequestPage(1);
}

void ULibraryView::FilterOnClick(UButtonBaseWidget* Button)
{
    UBaseMainView* Main = UBaseMainView::Get();
    if (!Main)
        return;
    const FVector2D Position = Main->GetPositionBelow(Button);
    if (Button->EventKey == "FilterSort") {
        ShowMenu({.Type = EViewMenuListType::LibrarySortType}, Position)
            .Bind(this, &ULibraryView::FilterSortOnCallback);
        return;
    }
    if (Button->EventKey == "FilterColor") {
        const std::shared_ptr<FLibraryClass> Class = LoadClass.lock();
        const FLibraryClassData* Catalogue = GetOpenCatalogue();
        if (!Class || !Catalogue)
            return;
        const FLibraryParam* Color = nullptr;
        for (const QString& ID : Class->ParamIDs) {
            const FLibraryParam* Param = FindValue(Catalogue->Params, ID);
            if (Param && Param->Type == 2) {
                Color = Param;
                break;
            }
        }
        if (!Color)
            return;
        ColorOptionMap.clear();
        FMenuListRequest Request{.Type = EViewMenuListType::LibraryColorFilter};
        Request.ItemList.push_back(
            {.ID = "ALL", .Icon = "circle", .IconColor = Colors::White, .Name = DefaultFilterName, .bAutoClose = true});
        for (const auto& [Name, Value] : Color->ColorEnums) {
            Request.ItemList.push_back({.ID = Name,
                                        .Icon = ColorDisc(Value),
                                        .IconColor = Colors::White,
                                        .Name = FText::FromString(Name),
                                        .bAutoClose = true});
            ColorOptionMap.insert({Name, Value});
        }
        ShowMenu(std::move(Request), Position).Bind(this, &ULibraryView::FilterColorOnCallback);
        return;
    }
    if (Button->EventKey == "FilterFlag") {
        if (auto* Flags = Cast<ULibraryFilterFlagView>(Main->ShowPopup(EViewPopupType::LibraryFilterFlag, Position)))
            Flags->ShowView(this, BrandList, FlagParamMap);
    }
}

void ULibraryView::FilterSortOnCallback(UMenuListView& Menu)
{
    const QString& ID = Menu.GetChosenID();
    const std::optional<ELibrarySortType> Sort = ID == "None"  ? std::optional(ELibrarySortType::None)
                                                 : ID == "New" ? std::optional(ELibrarySortType::New)
                                                 : ID == "Hot" ? std::optional(ELibrarySortType::Hot)
                                                               : std::nullopt;
    if (!Sort) {
        Log(ELogLevel::Warning, ID);
        return;
    }
    SortType = *Sort;
    BTNFilterSort->SetIconTexture(SortTypeIcon[SortType]);
    RequestClassPage(1);
}

void ULibraryView::FilterColorOnCallback(UMenuListView& Menu)
{
    const QString& ID = Menu.GetChosenID();
    if (ID.isEmpty())
        return;
    if (ID == "ALL") {
        SetColorButton(std::nullopt, DefaultFilterColorName);
        ColorParamValue.clear();
    } else {
        const FLinearColor* Color = FindValue(ColorOptionMap, ID);
        SetColorButton(Color ? std::optional(*Color) : std::nullopt, FText::FromString(ID));
        ColorParamValue = ID;
    }
    RequestClassPage(1);
}

void ULibraryView::SetColorButton(std::optional<FLinearColor> Color, const FCaption& Text)
{
    // The disc keeps its own colour whatever the button's state.
    BTNFilterColor->bStyleIncludeIcon = false;
    BTNFilterColor->SetIconTexture(Color ? ColorDisc(*Color) : FPicture("circle"));
    BTNFilterColor->SetText(Text);
}

void ULibraryView::FilterTypeOnSelect(UComboBoxWidget* /*Box*/, const FComboOption& Option, ESelectInfo Cause)
{
    if (Cause == ESelectInfo::Direct)
        return;
    if (!Option || *Option == DefaultFilterName.ToString())
        TypeParamValue.clear();
    else
        TypeParamValue = *Option;
    if (MenuType == ELibraryDirType::Favorite)
        RequestFavoritePage(1);
    else
        RequestClassPage(1);
}

void ULibraryView::ApplyFlagFilter(std::vector<QString> Brands, StringMap<QString> Flags)
{
    BrandList = std::move(Brands);
    FlagParamMap = std::move(Flags);
    RequestClassPage(1);
}
