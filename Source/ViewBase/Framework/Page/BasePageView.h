#pragma once

#include "Platform/UI/UserWidget.h"
#include "ViewBase/Framework/Page/PageFloatingSetting.h"

class UFloatingPanelWidget;

// A page builds its layout in its constructor, without a title or a background: the theme puts it into a fixed or a
// floating panel. The main view creates it at its first use and keeps it until the level ends.
class UBasePageView : public UUserWidget {
public:
    EViewPageType GetPageType() const { return PageType; }
    // Null in a fixed panel.
    UFloatingPanelWidget* GetFloatingPanel() const { return FloatingPanel; }

    // What the page was opened for. It is given after NativeShow, and also while the page is shown.
    virtual void SetShowParam(const QString& /*Param*/) {}
    virtual QString GetShowParam() const { return {}; }

    // Takes the place of the page's own title, icon and placement.
    void ApplySetting(const FViewPageFloatingSetting& Setting);

    FText Title;
    FPicture Icon;

protected:
    // Once, when the page has its type and its panel.
    virtual void NativeInit() {}
    // Before the first NativeShow only.
    virtual void NativeRefresh() {}
    virtual void NativeShow() {}
    virtual void NativeClose() {}

    bool bCanResize = false;
    FVector2D MinResize{0};
    FVector2D FirstShowSize{0};
    EViewShowType FirstShowType = EViewShowType::Center;
    EViewShowDirType FirstShowDirType = EViewShowDirType::LeftTop;

private:
    friend class UBaseMainView;
    friend class UFloatingPanelWidget;

    EViewPageType PageType = EViewPageType::No;
    UFloatingPanelWidget* FloatingPanel = nullptr;
    bool bRefreshPending = true;
};
