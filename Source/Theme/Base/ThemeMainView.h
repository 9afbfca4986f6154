#pragma once

#include "Theme/Base/MainButton.h"
#include "ViewBase/Framework/BaseMainView.h"

class UBorder;
class UCanvasPanel;
class ULoadProgressView;

// What the themes share: the layers of the window, the top bar with its buttons, floating pages and the load cover.
class UThemeMainView : public UBaseMainView {
public:
    UThemeMainView();

    void NativeInit() override;
    void SetMainShow(bool bShow) override;
    void NoticePageShowChange(EViewPageType Type, UBasePageView* Page, bool bShow) override;
    void NoticeWorkType(EInputWorkType Previous, EInputWorkType New) override;

protected:
    // The bars and fixed panels, around CVPViewport. Called once the layouts are known.
    virtual LayoutItem BuildFrame() = 0;
    // What stands left of a floating page inside its panel; null for nothing.
    virtual UWidget* BuildPageSide(EViewPageType /*Type*/) { return nullptr; }

    // The middle stays in the middle of the window.
    UWidget* NewTopBar(const LayoutItem& Left, const LayoutItem& Middle, const LayoutItem& Right);
    // The size below which the top bar and the frame's panels no longer read whole.
    virtual QSize GetReadableSize() const;
    // Keeps the window at least that large; after anything that changes what the bars and panels show.
    void UpdateSmallestWindow();
    // Adds the buttons of those rows whose target exists to the box, and gives the box.
    UPanelWidget* AddButtons(UPanelWidget* Box, std::span<const FMainButtonSetting> Rows, EMainButtonShape Shape,
                             std::span<const FMainMenuCommand> Commands = {});

    void AddViewportWidget(UBaseViewportView* View) override;
    void AddPageWidget(UBasePageView* Page) override;
    void AddPopupWidget(UBasePopupView* Popup) override;
    void SetPopupModalCover(UBasePopupView* Popup, EViewPopupCoverType Cover) override;
    QRect GetPageArea() const override;

    // What the frame leaves of the viewport.
    UCanvasPanel* const CVPViewport;

private:
    void LoadProgressOnChange(std::uint8_t Progress);
    void _RefreshButtons();

    UUserWidget* Frame;
    // The top bar's two sides and its middle, which stays centred between them.
    UWidget* TopBarLeft = nullptr;
    UWidget* TopBarMiddle = nullptr;
    UWidget* TopBarRight = nullptr;
    UCanvasPanel* CVPFloating;
    ULoadProgressView* LoadCover;
    UCanvasPanel* CVPPopupPoint;
    UCanvasPanel* CVPPopupTip;
    UBorder* CVPPopupModalCover;
    UCanvasPanel* CVPPopupModal;
    std::vector<UN_MainButton*> Buttons;
};
