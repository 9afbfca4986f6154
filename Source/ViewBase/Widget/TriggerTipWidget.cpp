#include "ViewBase/Widget/TriggerTipWidget.h"

#include "ModuleBase/Log/Log.h"
#include "ViewBase/Framework/BaseMainView.h"

#include <QPainter>

UTriggerTipWidget::UTriggerTipWidget()
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void UTriggerTipWidget::NativeOnMouseEnter()
{
    UBaseMainView* MainView = UBaseMainView::Get();
    if (!MainView)
        return;
    UBasePopupView* Tip = MainView->ShowTip(TipType);
    if (!Tip)
        return Log(ELogLevel::Error, "no tip popup");
    OnTipEvent.ExecuteIfBound(Tip);
    bTipShown = true;
    update();
}

void UTriggerTipWidget::NativeOnMouseLeave()
{
    UBaseMainView* MainView = UBaseMainView::Get();
    if (!bTipShown || !MainView)
        return;
    MainView->ClosePopup(TipType);
    bTipShown = false;
    update();
}

void UTriggerTipWidget::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    PreparePainter(Painter, !isEnabled());
    const QRect Area = rect() - Padding;
    Painter.setOpacity(bTipShown ? 1 : 0.8);
    IconBrush.Paint(Painter, Area, IconColor);
}
