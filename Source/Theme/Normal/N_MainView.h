#pragma once

#include "Theme/Base/ThemeMainView.h"

#include <map>

class UAreaSlideLineWidget;
class UTextBlock;

// The designer's window: the top bar, the rail of the current work, and beside it one fixed panel.
class UN_MainView : public UThemeMainView {
public:
    void NoticePageShowChange(EViewPageType Type, UBasePageView* Page, bool bShow) override;
    void NoticeWorkType(EInputWorkType Previous, EInputWorkType New) override;

protected:
    LayoutItem BuildFrame() override;
    UWidget* BuildPageSide(EViewPageType Type) override;
    bool IsFixedLeftPage(EViewPageType Type) const override;
    void AddPageWidget(UBasePageView* Page) override;
    void ViewSizeChange() override;
    QSize GetReadableSize() const override;

private:
    UWidget* _BuildTopBar();
    UWidget* _BuildLeftPanel();
    void _SwapPages(EInputWorkType Left, EInputWorkType Entered);
    void _RefreshRail();

    UWidget* RailPanel = nullptr;
    UPanelWidget* VCBRail = nullptr;
    UWidget* LeftPanel = nullptr;
    UAreaSlideLineWidget* LeftSlideLine = nullptr;
    UTextBlock* TBKLeftTitle = nullptr;
    UWidget* LeftPages = nullptr;
    EViewPageType LeftPage = EViewPageType::No;
    // The page at the side when each work was last left.
    std::map<EInputWorkType, EViewPageType> WorkLeftPages;
};
