#pragma once

#include "Platform/UI/Boxes.h"
#include "Platform/UI/UserWidget.h"
#include "ViewBase/Framework/ViewTypes.h"

class UTextBlock;

// A popup sets its show type and gives its content in its constructor. The main view creates it at its first use and
// keeps it until the level ends. It is as large as its content, and stays inside the window.
class UBasePopupView : public UUserWidget {
public:
    EViewPopupType GetPopupType() const { return PopupType; }
    EViewPopupShowType GetShowType() const { return ShowType; }
    bool IsHeld() const { return bHeld; }

    // Asks the main view, so a held popup stays.
    void Close();

    // Added to the position that a point or tip popup is shown at.
    FVector2D TipOffset{0};

protected:
    // Puts the content on a card in SZBRoot. A side of 0 follows the content.
    void SetContent(const LayoutItem& Content, FVector2D Size = {});
    // The same for a modal dialog: it dims the window, and has a title with a close button.
    void SetDialogContent(UTextBlock* Title, const LayoutItem& Body, FVector2D Size);
    // Whether Escape closes the popup, and a dialog shows its close button.
    void SetCanDismiss(bool bCan);

    // Once, when the popup has its type and its parent.
    virtual void NativeInit() {}
    // Before the popup is placed, so it may change its content and ShowPosition.
    virtual void NativeShow(FVector2D /*Position*/) {}
    virtual void NativeClose() {}
    // Escape on a popup that it cannot dismiss; true when the popup took it.
    virtual bool NativeOnEscape() { return false; }

    // Sizes and places the popup for its show type.
    void UpdateShowType();

    bool event(QEvent* Event) override;
    bool focusNextPrevChild(bool bNext) override;

    USizeBox* SZBRoot = nullptr;
    EViewPopupShowType ShowType = EViewPopupShowType::Point;
    // The popup's own corner that stands at the show position.
    EViewShowDirType ShowDirType = EViewShowDirType::LeftTop;
    EViewPopupCoverType ModalCoverType = EViewPopupCoverType::No;
    // Cleared by a popup that is filled after it is shown, and then places itself.
    bool bAutoPlace = true;
    FVector2D ShowPosition{0};

private:
    friend class UBaseMainView;

    void Show(FVector2D Position);

    EViewPopupType PopupType = EViewPopupType::No;
    UWidget* BTNClose = nullptr;
    bool bCanDismiss = true;
    bool bHeld = false;
};
