#pragma once

#include "Platform/UI/TextBlock.h"
#include "ViewBase/Center/CenterDirItemView.h"
#include "ViewBase/List/BaseItemView.h"

#include <QPointer>

class UBorder;
class UButtonBorderTextWidget;
class UCenterContent;
class UImage;
class UResourceLoadBase;
class UTextBlock;
class UUserView;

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
    UWidget* const CVPSvgIcon;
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

// A folder of the user centre's tree, with the open or closed icon; a right click opens the folder menu, which a
// folder that is not usable does not offer.
class UUserItemTreeView : public UCenterDirItemView {
protected:
    void RightClick() override;
};
