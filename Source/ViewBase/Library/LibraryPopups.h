#pragma once

#include "ModuleBase/Library/LibraryRecords.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/Picture.h"
#include "ViewBase/Framework/Popup/BasePopupView.h"

class NetResponse;
class UButtonBaseWidget;
class UImage;
class UResourceLoadBase;
class UTextBlock;
class UTextBoxWidget;
class UWrapBox;
class ULibraryContentView;

// Files a model in a favourite folder: the default folder, one of the designer's, or a new one.
class ULibraryFavoriteWorkView : public UBasePopupView {
public:
    ULibraryFavoriteWorkView();

    // A record of the favourites list is a favourite already, and closes the popup.
    void InitShow(const FText& DefaultName, const std::shared_ptr<ULibraryContent>& Record, ULibraryContentView* Entry);

    UWrapBox* const WRBList;
    UTextBoxWidget* const TXBNew;
    UButtonBaseWidget* const BTNNew;

protected:
    void NativeClose() override;

private:
    void DirOnClick(UButtonBaseWidget* Button);
    void NewOnClick();
    void NewDirOnCallback(const QString& ModuleID, NetResponse& Reply);
    void CollectOnCallback(const std::shared_ptr<ULibraryContent>& Record, NetResponse& Reply);

    std::shared_ptr<ULibraryContent> OwnRecord;
    QPointer<ULibraryContentView> OwnView;
};

// What a library item is: its picture, name, id, downloads and size. It takes no clicks.
class ULibraryInfoView : public UBasePopupView {
public:
    ULibraryInfoView();

    void InitShow(const std::shared_ptr<ULibraryContent>& Record, const FPicture& Shown);

    UImage* const IMGIcon;
    UTextBlock* const TBKName;
    UTextBlock* const TBKInfo;
    UWidget* const HZBBuyList;

    FText IDTitle{"LibraryInfo", "ID", "编号："};
    FText HotTitle{"LibraryInfo", "Hot", "下载："};
    FText SizeTitle{"LibraryInfo", "Size", "尺寸："};

private:
    void IconOnLoad(UResourceLoadBase& Request);

    QString IconPath;
};
