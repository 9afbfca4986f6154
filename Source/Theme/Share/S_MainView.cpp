#include "Theme/Share/S_MainView.h"

#include "Platform/UI/CanvasPanel.h"

LayoutItem US_MainView::BuildFrame()
{
    static const FMainButtonSetting Rows[] = {
        {"Share", "打开分享", "folder-open", EViewPageType::Share},
        {"Render", "渲染", "sun", EViewPageType::Render},
    };
    // Where the designer's window has them too.
    static const FMainButtonSetting RightRows[] = {
        {"Setting", "设置", "settings", EViewPageType::Setting},
    };
    UPanelWidget* Left = AddButtons(new UHorizontalBox(Style::Grid(0.25)), Rows, EMainButtonShape::Bar);
    UPanelWidget* Right = AddButtons(new UHorizontalBox(Style::Grid(0.25)), RightRows, EMainButtonShape::Bar);
    return Column{NewTopBar(Left, nullptr, Right), Fill{CVPViewport}}.Spacing(0);
}
