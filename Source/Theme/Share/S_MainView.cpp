#include "Theme/Share/S_MainView.h"

#include "Platform/UI/CanvasPanel.h"

LayoutItem US_MainView::BuildFrame()
{
    // The settings are reached from the viewport's overlay.
    static const FMainButtonSetting Rows[] = {
        {"Share", "打开分享", "folder-open", EViewPageType::Share},
        {"Render", "渲染", "sun", EViewPageType::Render},
    };
    UPanelWidget* Left = AddButtons(new UHorizontalBox(Style::Grid(0.25)), Rows, EMainButtonShape::Bar);
    return Column{NewTopBar(Left, nullptr, nullptr), Fill{CVPViewport}}.Spacing(0);
}
