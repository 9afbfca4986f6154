#pragma once

#include "Platform/Core/Color.h"
#include "Platform/UI/CanvasPanel.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/List/BaseItemView.h"

#include <QPointer>

class UBorder;
class UButtonBorderTextWidget;
class UButtonImageWidget;
class UCenterContent;
class UCenterDir;
class UImage;
class UResourceLoadBase;
class UTextBlock;
class UTreePanelWidget;
class UUserView;

// What a moulding's outline lies on: it is drawn in black.
inline constexpr FLinearColor CenterLinePaper{0.86f, 0.87f, 0.89f};

// A size in bytes as the user centre writes it: at most two decimals, no trailing zeros, "B" to "TB", and "MAX"
// beyond.
QString GetCenterSizeText(int Bytes);

// What a row and a tile of the user centre share: the record's name, size, picture or moulding outline, and the
// Work button. A plain click toggles the record's selection; a right click opens the page's content menu.
class UUserItemBaseView : public UBaseItemView {
public:
    void ShowSize(bool bShow);
    // The record's name, as it is now.
    void RefreshName();

    UImage* const IMGIcon;
    UTextBlock* const TBKName;
    UTextBlock* const TBKSize;
    UButtonBorderTextWidget* const BTNWork;
    // The place of a moulding's drawing, which stands in it at its own size.
    UCanvasPanel* const CVPSvgIcon;
    UImage* const IMGSvgIcon;

protected:
    // A row shows the small drawing of a moulding, a tile the full one.
    explicit UUserItemBaseView(bool bInLow);

    void NativeOnListItemObjectSet(const FListItem& NewItem) override;
    void CustomClick() override { _ToggleSelection(); }
    void NoticeDoubleClick() override;
    void RightClick() override;
    // The widget that is shown or collapsed with the size.
    virtual UWidget* GetSizeWidget() const { return TBKSize; }
    virtual void NativeShowContent(const UCenterContent& Content) = 0;

    std::shared_ptr<UCenterContent> OwnContent;
    QPointer<UUserView> OwnView;

private:
    void _ToggleSelection();
    void _ShowIcon();
    void _ShowLineIcon(bool bRecycled);
    void IconOnLoad(UResourceLoadBase& Request, const std::weak_ptr<UCenterContent>& Loaded);

    const bool bLow;
};

// A record of the user centre as a row of the list: picture, name, time, size and Work button.
class UUserItemListView : public UUserItemBaseView {
public:
    UUserItemListView();

    // Of the columns, which the list's header follows. A picture and a moulding's drawing take the same room, so that
    // names line up whatever the row shows.
    static constexpr int PictureWidth = 32;
    static constexpr int TimeWidth = 136;
    static constexpr int SizeWidth = 64;
    static constexpr int WorkWidth = 72;

    UTextBlock* const TBKTime;

protected:
    void NativeShowContent(const UCenterContent& Content) override;
};

// A record of the user centre as a tile: a large picture, its name, and its size on a plate.
class UUserItemTileView : public UUserItemBaseView {
public:
    UUserItemTileView();

    UBorder* const BDRSize;

protected:
    UWidget* GetSizeWidget() const override;
    void SetStyleState(bool /*bHovered*/, bool bSelected) override { UBaseItemView::SetStyleState(false, bSelected); }
    void NativeShowContent(const UCenterContent& Content) override;
};

// A folder of the user centre's tree: the open or closed folder icon, which opens and closes it, and the name, indented
// by the folder's depth. A click selects the folder alone and opens it on the page; a click on the selected folder
// deselects it and shows the panel's root. In a tree that no user-centre page owns, a click only selects, and a right
// click offers no menu.
class UUserItemTreeView : public UBaseItemView {
public:
    UUserItemTreeView();

    // Of a top-level folder, and added for each level below.
    float FirstPaddingLeft = 10;
    float ItemPaddingLeft = 30;
    // Open is also the icon of a folder without child folders.
    FPicture OpenIcon = "folder-open";
    FPicture CloseIcon = "folder";

protected:
    void NativeOnInitialized() override;
    void NativeOnListItemObjectSet(const FListItem& NewItem) override;
    void NativeOnItemExpansionChanged(bool bExpanded) override;
    void CustomClick() override;
    void RightClick() override;

private:
    void IconOnClick();
    void RefreshIcon(bool bExpanded);

    // The node's icon and name; the border around it indents it.
    UCanvasPanel* const CVPContent;
    UButtonImageWidget* const BTNIcon;
    UTextBlock* const TBKName;
    std::shared_ptr<UCenterDir> OwnDir;
    QPointer<UTreePanelWidget> OwnPanel;
    QPointer<UUserView> OwnView;
};
