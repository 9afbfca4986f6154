#pragma once

#include "ViewBase/Framework/Page/BasePageView.h"
#include "ViewBase/Framework/Popup/BasePopupView.h"
#include "ViewBase/List/BaseItemView.h"

#include <QPointer>

class NetResponse;
class UBaseBorderWidget;
class UButtonBaseWidget;
class UConfirmView;
class UBaseRoundedImageWidget;
class UBaseTextBlockWidget;
class UMenuListView;
class UNumberWidget;
class UResourceLoadBase;
class USolutionShareObject;
class UTextBlock;
class UTextBoxWidget;
class UTexture2D;
class UTilePanelWidget;
class UWidgetSwitcher;

// Shares a saved solution for some days: the server gives a short code that opens it, which Copy puts on the
// clipboard.
class UShareConfirmView : public UBasePopupView {
public:
    UShareConfirmView();

    // Each showing starts anew for the solution given; a reply to an earlier showing is not heard.
    void ShowFor(const QString& FileID, const QString& Name, const std::shared_ptr<UTexture2D>& Thumbnail);

    const QString& GetShareCode() const { return ShareCode; }

    FText ShareShowTitle{"ShareConfirm", "ShowTitle", "分享方案"};
    FText ShareResTitle{"ShareConfirm", "ResTitle", "已分享，分享码如下"};
    FText NoTimeTemplate{"ShareConfirm", "NoTime", "永久有效"};
    // The expiry date, in the form of QDateTime::toString, after the words before it.
    QString OutTimeTemplate = "yyyy-MM-dd HH:mm 前有效";
    int DefaultOutTime = 7;

    UBaseTextBlockWidget* const TBKTitleName;
    UBaseRoundedImageWidget* const IMGThumbnail;
    UTextBlock* const TBKShareType;
    UTextBlock* const TBKOutTime;
    UWidgetSwitcher* const WTSPanel;
    UWidget* HZBOutTime = nullptr;
    UNumberWidget* const NMBOutTime;
    UTextBoxWidget* const TBXShareCode;
    UButtonBaseWidget* const BTNConfirm;
    UButtonBaseWidget* const BTNCopy;
    UButtonBaseWidget* const BTNCancel;
    UButtonBaseWidget* const BTNSet_3;
    UButtonBaseWidget* const BTNSet_7;

protected:
    void NativeInit() override;
    void NativeShow(FVector2D Position) override;

private:
    void OutTimeOnChange(float Value);
    void SetOnClick(int Days);
    void ButtonOnClick(UButtonBaseWidget* Button);
    void ShareCallback(NetResponse& Reply, int Showing);
    void _WriteTexts(int Days, bool bShared);

    QString ShareFileID;
    QString ShareCode;
    // Counts the showings, so that a late reply finds its own.
    int ShowingCount = 0;
};

// Opens a shared solution by its code, and lists the shares opened here, with their remarks.
class UShareView : public UBasePageView {
public:
    UShareView();

    // A typed code becomes a remembered share; one opened from its tile only refreshes its record.
    void OpenShare(const QString& Code, bool bAddRecord);
    // The remembered shares as they stand.
    void RefreshList();

    UTextBoxWidget* const TBXCode;
    UButtonBaseWidget* const BTNOpen;
    UTilePanelWidget* const TLVContent;

protected:
    void NativeInit() override;

private:
    void OpenOnClick(UButtonBaseWidget* Button);
    void OpenOnCallback(NetResponse& Reply, const QString& Code, bool bAddRecord);
};

// A share opened before: its solution's picture, with the remark as tooltip. A click opens it again.
class UShareContentView : public UBaseItemView {
public:
    UShareContentView();

    UBaseRoundedImageWidget* const IMGIcon;
    UBaseTextBlockWidget* const TBKCode;
    // Its tooltip is the remark.
    UBaseBorderWidget* const BDRPanel;

protected:
    void NativeOnListItemObjectSet(const FListItem& NewItem) override;
    void CustomClick() override;
    void RightClick() override;

private:
    void MenuListOnCallback(UMenuListView& Menu);
    void RemarkOnConfirm(UConfirmView& Confirm, bool& bClose);
    void IconOnLoad(UResourceLoadBase& Request, const std::weak_ptr<USolutionShareObject>& Loaded);

    std::shared_ptr<USolutionShareObject> OwnObject;
    QPointer<UShareView> OwnView;
};
