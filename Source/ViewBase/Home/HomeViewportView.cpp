#include "ViewBase/Home/HomeViewportView.h"

#include "Module/Home/HomeModule.h"
#include "Platform/UI/Border.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/Style.h"
#include "ViewBase/CADToolbar/CADToolbar.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Widget/Controls.h"

UHomeViewportView::UHomeViewportView()
    : BTNSpeed(Controls::IconButton("gauge", FText{"HomeViewport", "Speed", "移动与缩放速度"})),
      BTNInsideDraw(Controls::IconButton("square-dashed", FText{"HomeViewport", "InsideDraw", "沿内墙线绘制"})),
      BTNLayer(Controls::IconButton("layers", FText{"HomeViewport", "Layer", "楼层"}))
{
    const std::pair<UButtonBaseWidget*, const char*> Tools[] = {
        {BTNSpeed, "HomeSpeed"}, {BTNInsideDraw, "HomeInsideDraw"}, {BTNLayer, "HomeLayer"}};
    for (const auto& [Button, Name] : Tools) {
        Button->setObjectName(Name);
        // Tab and Escape stay with the plan.
        Button->setFocusPolicy(Qt::NoFocus);
        Button->OnClick(this, [this, Button] { ToolOnClick(Button); });
    }
    HZBTool = NewCard(Row{BTNSpeed, BTNInsideDraw, BTNLayer}.Spacing(Style::Grid(0.5)).Padding(Style::Grid(0.5)));
    UWidget* Bar = HZBTool;
    Column{Align{Qt::AlignHCenter, Bar}, Stretch{}}.Padding(Style::Grid()).AttachTo(this);
    // Over the whole plan; it lets the pointer through but on its bar.
    CADToolbar = new UCADToolbarContainer;
    CADToolbar->setParent(this);
    CADToolbar->KeepClearOf = HZBTool;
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
        return;
    }
    const EViewPopupType Popup = Button == BTNLayer   ? EViewPopupType::HomeLayer
                                 : Button == BTNSpeed ? EViewPopupType::HomeSpeed
                                                      : EViewPopupType::No;
    UBaseMainView* Main = UBaseMainView::Get();
    if (Popup == EViewPopupType::No || !Main)
        return;
    // Below the bar, at the button's left edge.
    const FVector2D Left = Main->ToViewPosition(Button, QPointF(0, 0));
    const FVector2D Below = Main->ToViewPosition(HZBTool, QPointF(0, HZBTool->height()));
    Main->ShowPopup(Popup, FVector2D(Left.x, Below.y));
}

void UHomeViewportView::BrushOnChange()
{
    const UHomeModule* Home = UHomeModule::Get();
    BTNInsideDraw->SetSelected(Home && Home->bInsideDraw);
}

void UHomeViewportView::resizeEvent(QResizeEvent* Event)
{
    UBaseViewportView::resizeEvent(Event);
    CADToolbar->setGeometry(rect());
}
