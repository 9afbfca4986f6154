#pragma once

#include "ModuleBase/Input/InputWork.h"
#include "ViewBase/Framework/BaseViewportView.h"
#include "ViewBase/Framework/Page/BasePageView.h"
#include "ViewBase/Framework/Popup/BasePopupView.h"
#include "ViewBase/Framework/ViewDragCall.h"

#include <deque>
#include <map>

// Opens and closes the pages, popups and viewport overlays; a theme derives from it and says where they stand. It is
// as large as the window, so its coordinates are the viewport's.
class UBaseMainView : public UUserWidget, public IInputWorkNotice, public Global<UBaseMainView> {
public:
    UBaseMainView();
    ~UBaseMainView() override;

    // Once it is in the window: finds the layouts and listens to the managers.
    virtual void NativeInit();
    // Shows the theme's bars and panels, or leaves the window to a cover.
    virtual void SetMainShow(bool bShow);
    bool IsMainShow() const { return bMainShown; }

    // Whether there is a layout for it.
    bool HasPage(EViewPageType Type) const { return PageClassMap.contains(Type); }
    bool HasPopup(EViewPopupType Type) const { return PopupClassMap.contains(Type); }

    // Creates the page without showing it. Null when it exists already or cannot be made.
    UBasePageView* NewPage(EViewPageType Type);
    // Gives the page, or null when it cannot be made. An empty parameter leaves the page's own.
    UBasePageView* ShowPage(EViewPageType Type, const QString& Param = {});
    // Closes a page that is shown, and shows one that is not.
    void SwitchPage(EViewPageType Type, const QString& Param = {});
    void ClosePage(EViewPageType Type);
    bool IsPageShow(EViewPageType Type) const;
    // Null until the page has been created.
    UBasePageView* FindPage(EViewPageType Type) const;
    virtual void NoticePageShowChange(EViewPageType /*Type*/, UBasePageView* /*Page*/, bool /*bShow*/) {}

    // Closes the other popups of its layer that are not held. Null when the popup cannot be made.
    UBasePopupView* ShowPopup(EViewPopupType Type, FVector2D Position = {});
    // Beside the pointer; null unless the popup is a tip.
    UBasePopupView* ShowTip(EViewPopupType Type);
    // Nothing happens to a popup that is held.
    void ClosePopup(EViewPopupType Type);
    // A held popup outlasts other popups and presses, but not its work.
    void HoldPopup(EViewPopupType Type, bool bHold);
    bool IsPopupShow(EViewPopupType Type) const;
    // For a question that is not the user's doing: it waits for its turn, so that it pushes no other away.
    void WhenNoModalPopup(Delegate<void()> Ask) { WaitingQuestions.push_back(std::move(Ask)); }

    FVector2D GetPointerPosition() const { return PointerPosition; }
    // A point of a widget in the main view's coordinates.
    FVector2D ToViewPosition(const QWidget* Widget, QPointF Point = {}) const;
    // Where a popup opens that belongs under a button or a bar.
    FVector2D GetPositionBelow(const QWidget* Widget) const;

    // Called from a press: the target follows the pointer until the left button comes up, or the target is destroyed.
    template <class Target>
    void SetDragTarget(Target* NewTarget)
    {
        _EndDrag();
        DragOwner = NewTarget;
        DragTarget = NewTarget;
    }

    void NoticeWorkType(EInputWorkType Previous, EInputWorkType New) override;

protected:
    // Each gives a new view its place. A page for which the theme makes no fixed place floats.
    virtual void AddViewportWidget(UBaseViewportView* /*View*/) {}
    virtual void AddPageWidget(UBasePageView* /*Page*/) {}
    virtual void AddPopupWidget(UBasePopupView* /*Popup*/) {}
    // Only one of these pages is shown at a time.
    virtual bool IsFixedLeftPage(EViewPageType /*Type*/) const { return false; }
    // With the modal popup that is on top, or null when the last one has closed.
    virtual void SetPopupModalCover(UBasePopupView* /*Popup*/, EViewPopupCoverType /*Cover*/) {}
    virtual void ViewSizeChange();
    // The part of the window in which a floating page first appears.
    virtual QRect GetPageArea() const { return rect(); }

    // In the order in which they were last shown or pressed.
    const std::vector<UBasePageView*>& GetShownPages() const { return ShownPages; }

    void NativeTick(float DeltaSeconds) override;
    void resizeEvent(QResizeEvent* Event) override;
    bool eventFilter(QObject* Receiver, QEvent* Event) override;

    // How far each page of the show type LeftTopIncreasing stands from the one before.
    FVector2D IncreasingShowSize{0};

private:
    void _TrackPointer(QWidget& Receiver, const QMouseEvent& Event);
    void _EndDrag();
    void _ShowViewport(EInputWorkType Work);
    bool _CloseTopmost();

    void _OpenPage(UBasePageView& Page);
    void _PlacePage(UBasePageView& Page);
    void _RaisePageOf(const QWidget& Widget);

    UBasePopupView* _GetPopup(EViewPopupType Type);
    UBasePopupView* _FindTopPopup(EViewPopupShowType Layer) const;
    void _ClosePopupsOnPress();
    void _ClosePopupsOfWork();
    void _UpdateModal();

    // The content paths of the layouts that exist.
    std::map<EViewPageType, QString> PageClassMap;
    std::map<EViewPopupType, QString> PopupClassMap;
    std::map<EInputWorkType, QString> ViewportClassMap;

    std::map<EViewPageType, UBasePageView*> PageMap;
    std::map<EViewPopupType, UBasePopupView*> PopupMap;
    std::map<EInputWorkType, UBaseViewportView*> ViewportMap;
    std::vector<UBasePageView*> ShownPages;
    std::vector<UBasePopupView*> ShownPopups;
    std::deque<Delegate<void()>> WaitingQuestions;
    bool bMainShown = true;

    FVector2D PointerPosition{0};
    // Whether the pointer's last move ended on the interface instead of the viewport.
    bool bPointerOverView = false;
    QPointer<QObject> DragOwner;
    IViewDragCall* DragTarget = nullptr;
};
