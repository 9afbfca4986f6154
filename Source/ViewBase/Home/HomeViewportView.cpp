#include "ViewBase/Home/HomeViewportView.h"

#include "Module/Home/HomeModule.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/Style.h"
#include "ViewBase/Widget/Controls.h"

UHomeViewportView::UHomeViewportView()
    : BTNInsideDraw(Controls::IconButton("square-dashed", FText{"HomeViewport", "InsideDraw", "沿内墙线绘制"}))
{
    BTNInsideDraw->setObjectName("HomeInsideDraw");
    BTNInsideDraw->setFocusPolicy(Qt::NoFocus);
    BTNInsideDraw->OnClick(this, [this] { ToolOnClick(BTNInsideDraw); });
    UWidget* Bar = NewCard(Row{BTNInsideDraw}.Padding(Style::Grid(0.5)));
    Column{Align{Qt::AlignHCenter, Bar}, Stretch{}}.Padding(Style::Grid()).AttachTo(this);
    if (UHomeModule* Home = UHomeModule::Get())
        Home->OnBrushChange.Add(this, [this] { BrushOnChange(); });
    BrushOnChange();
}

void UHomeViewportView::ToolOnClick(UButtonBaseWidget* Button)
{
    UHomeModule* Home = UHomeModule::Get();
    if (Button == BTNInsideDraw && Home) {
        Home->SetInsideDraw(!Button->bSelected);
        BrushOnChange();
    }
}

void UHomeViewportView::BrushOnChange()
{
    const UHomeModule* Home = UHomeModule::Get();
    BTNInsideDraw->SetSelected(Home && Home->bInsideDraw);
}
