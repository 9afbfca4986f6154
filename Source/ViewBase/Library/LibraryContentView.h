#pragma once

#include "ModuleBase/Library/LibraryRecords.h"
#include "Platform/UI/Picture.h"
#include "ViewBase/List/BaseItemView.h"

#include <QImage>

class NetResponse;
class UBasePopupView;
class UButtonImageWidget;
class UImage;
class UResourceLoadBase;
class UTextBlock;
class UTriggerTipWidget;
class ULibraryView;

// A library item as a tile: its picture or colour, its name, a favourite button and an information tip. A click
// loads the item into the scene.
class ULibraryContentView : public UBaseItemView {
public:
    ULibraryContentView();

    // A model starts its placement, a material its pick-up once it is known by its reference. A category of "Door" or
    // "Window" puts the model into an opening. False when nothing was started.
    // Starts the placement or the pick-up, with the tile's picture beside the pointer; a picture of the address
    // IconKey that arrives later takes its place there.
    static bool PlaceDetail(const ULibraryContent& Record, const FLibraryDetail& Detail, const QString& Category,
                            const FPicture& Icon, const QString& IconKey);
    // "Door" or "Window" for a class named so or lying below one; else empty.
    static QString _GetPutCategory(const std::weak_ptr<FLibraryClass>& Class);
    // A picture of an item, square on a plain ground, with its outermost columns repeated out to twice its width, so
    // that it fills a wide tile without a band at either side and without losing any of itself.
    static QImage WidenByEdges(const QImage& Picture);
    // A colour logo {"r":…,"g":…,"b":…,"a":…} in linear light; nothing for any other logo.
    static std::optional<FLinearColor> ReadColorLogo(const QString& Logo);

    std::shared_ptr<ULibraryContent> GetRecord() const { return OwnObject; }
    // The record's picture has arrived.
    bool HasPicture() const;
    // Shows whether the record is a favourite now.
    void ShowFavorite();

    // The highlight under the pointer fades in and out over a third of a second, reversing from where it stands.
    void SetStyleState(bool bHovered, bool bSelected) override;
    float GetHoverAlpha() const { return HoverAlpha; }

    // The favourite button's icon while the model is a favourite, and while it is not.
    FPicture FavoriteIcon{"star"};
    FPicture UnFavoriteIcon{"star"};

protected:
    void NativeOnListItemObjectSet(const FListItem& NewItem) override;
    void NativeTick(float DeltaSeconds) override;
    void CustomClick() override;

private:
    void IconOnLoad(UResourceLoadBase& Request);
    void FavoriteOnClick();
    void DeleteCollectOnCallback(NetResponse& Reply);
    void InfoOnShow(UBasePopupView* Popup);

    UImage* IMGIcon;
    UTextBlock* TBKName;
    UButtonImageWidget* BTNFavorite;
    UTriggerTipWidget* TTPInfo;
    std::shared_ptr<ULibraryContent> OwnObject;
    QPointer<ULibraryView> OwnView;
    // The address whose picture the tile waits for, and that picture as it came.
    QString IconPath;
    QImage IconPicture;
    bool bHoverIn = false;
    float HoverAlpha = 0;
};
