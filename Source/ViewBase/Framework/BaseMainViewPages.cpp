#include "Module/Scene/SceneModule.h"
#include "ModuleBase/Log/Log.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Page/FloatingPanelWidget.h"

UBasePageView* UBaseMainView::NewPage(EViewPageType Type)
{
    if (FindPage(Type))
        return nullptr;
    const QString* Path = FindValue(PageClassMap, Type);
    UBasePageView* Page = Path ? CreateWidget<UBasePageView>(*Path) : nullptr;
    if (!Page) {
        Log(ELogLevel::Error, "no page view", EnumName(Type));
        return nullptr;
    }
    Page->PageType = Type;
    Page->SetVisibility(EVisibility::Collapsed);
    Page->setParent(this);
    PageMap[Type] = Page;
    AddPageWidget(Page);
    Page->NativeInit();
    return Page;
}

UBasePageView* UBaseMainView::ShowPage(EViewPageType Type, const QString& Param)
{
    UBasePageView* Page = FindPage(Type) ? FindPage(Type) : NewPage(Type);
    if (!Page || (IsPageShow(Type) && Param.isEmpty()))
        return Page;
    if (!IsPageShow(Type))
        _OpenPage(*Page);
    if (!Param.isEmpty())
        Page->SetShowParam(Param);
    // The page may have closed itself again.
    if (IsPageShow(Type)) {
        _PlacePage(*Page);
        NoticePageShowChange(Type, Page, true);
    }
    return Page;
}

void UBaseMainView::_OpenPage(UBasePageView& Page)
{
    if (IsFixedLeftPage(Page.PageType)) {
        for (const UBasePageView* Other : std::vector(ShownPages))
            if (IsFixedLeftPage(Other->PageType))
                ClosePage(Other->PageType);
        // A page of the side panel is a new task: whatever was still in hand to be placed is put away.
        if (USceneModule* Scene = USceneModule::Get())
            Scene->CancelPut();
    }

    ShownPages.push_back(&Page);
    Page.SetVisibility(EVisibility::Visible);
    if (Page.FloatingPanel)
        Page.FloatingPanel->Open(PointerPosition);
    if (std::exchange(Page.bRefreshPending, false))
        Page.NativeRefresh();
    Page.NativeShow();
}

void UBaseMainView::SwitchPage(EViewPageType Type, const QString& Param)
{
    if (IsPageShow(Type))
        ClosePage(Type);
    else
        ShowPage(Type, Param);
}

void UBaseMainView::ClosePage(EViewPageType Type)
{
    UBasePageView* Page = FindPage(Type);
    if (std::erase(ShownPages, Page) == 0)
        return;
    Page->SetVisibility(EVisibility::Collapsed);
    if (Page->FloatingPanel)
        Page->FloatingPanel->SetVisibility(EVisibility::Collapsed);
    Page->NativeClose();
    NoticePageShowChange(Type, Page, false);
}

bool UBaseMainView::IsPageShow(EViewPageType Type) const
{
    return std::ranges::count(ShownPages, Type, &UBasePageView::PageType) > 0;
}

UBasePageView* UBaseMainView::FindPage(EViewPageType Type) const
{
    UBasePageView* const* Page = FindValue(PageMap, Type);
    return Page ? *Page : nullptr;
}

void UBaseMainView::_PlacePage(UBasePageView& Page)
{
    if (!Page.FloatingPanel)
        return;
    QRect Area = GetPageArea();
    if (Page.FirstShowType == EViewShowType::LeftTopIncreasing) {
        const auto Before = std::count_if(ShownPages.begin(), std::ranges::find(ShownPages, &Page), [&](auto* Other) {
            return Other->FirstShowType == EViewShowType::LeftTopIncreasing;
        });
        Area.setTopLeft(Area.topLeft() + ToPoint(IncreasingShowSize * static_cast<double>(Before)).toPoint());
    }
    Page.FloatingPanel->Place(Area);
}

void UBaseMainView::_RaisePageOf(const QWidget& Widget)
{
    const auto Pressed = std::ranges::find_if(ShownPages, [&](const UBasePageView* Page) {
        return Page->FloatingPanel && Page->FloatingPanel->isAncestorOf(&Widget);
    });
    if (Pressed == ShownPages.end())
        return;
    (*Pressed)->FloatingPanel->raise();
    std::rotate(Pressed, Pressed + 1, ShownPages.end());
}
