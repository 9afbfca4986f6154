#include "ViewBase/Widget/ButtonBaseWidget.h"

#include "ModuleBase/Log/Log.h"

#include <QPainter>

UButtonBaseWidget::UButtonBaseWidget()
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void UButtonBaseWidget::OnClick(WeakOwner Owner, std::function<void()> Handler)
{
    OnClickEvent.Bind(std::move(Owner), [Handler = std::move(Handler)](UButtonBaseWidget*) { Handler(); });
}

void UButtonBaseWidget::SetSelected(bool bNewSelected)
{
    bSelected = bNewSelected;
    NativeSetStyleColor(IsHovered() && !bDisabled, bSelected);
}

void UButtonBaseWidget::SetDisabled(bool bNewDisabled)
{
    bDisabled = bNewDisabled;
    bPressed = bPressed && !bDisabled;
    SetSelected(bSelected);
}

void UButtonBaseWidget::NativeSetStyleColor(bool bHovered, bool bShowSelected)
{
    const EViewStyleStateType State = GetStyleState(bHovered, bShowSelected);
    if (!ColorMap.contains(State)) {
        Log(ELogLevel::Error, "no colour for the state", static_cast<int>(State));
        return;
    }
    StyleColor = ColorMap[State];
    BackgroundColor = BackgroundMap.contains(State) ? BackgroundMap[State] : Colors::Transparent;
    update();
}

void UButtonBaseWidget::SynchronizeProperties()
{
    NativeSetStyleColor(bDisabled, bSelected);
    UWidgetStyleBaseWidget::SynchronizeProperties();
}

void UButtonBaseWidget::NativeOnMouseEnter()
{
    if (!bDisabled && isEnabled())
        NativeSetStyleColor(true, bSelected);
}

void UButtonBaseWidget::NativeOnMouseLeave()
{
    if (bDisabled)
        return;
    bPressed = false;
    NativeSetStyleColor(false, bSelected);
}

// While a mouse button is held, Qt reports moves but no leave.
bool UButtonBaseWidget::NativeOnMouseMove(const QMouseEvent& Event)
{
    if (bPressed && !rect().contains(Event.position().toPoint()))
        NativeOnMouseLeave();
    return bPressed;
}

bool UButtonBaseWidget::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    if (bDisabled)
        return false;
    bLeftButtonDown = Event.buttons().testFlag(Qt::LeftButton);
    if (!bLeftButtonDown && !bEnableRightMouse)
        return false;
    NativeSetStyleColor(false, !bSelected);
    bPressed = true;
    bDoubleClick = false;
    return true;
}

bool UButtonBaseWidget::NativeOnMouseButtonDoubleClick(const QMouseEvent& Event)
{
    bDoubleClick = NativeOnMouseButtonDown(Event);
    return bDoubleClick;
}

bool UButtonBaseWidget::NativeOnMouseButtonUp(const QMouseEvent& /*Event*/)
{
    if (bDisabled)
        return false;
    if (bPressed) {
        const QPointer<UButtonBaseWidget> Alive = this;
        OnClickEvent.ExecuteIfBound(this);
        if (!Alive)
            return true;
        NativeSetStyleColor(IsHovered() && !bDisabled, bSelected);
    }
    bPressed = bDoubleClick = false;
    return true;
}

void UButtonBaseWidget::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    PreparePainter(Painter, bDisabled);
    FBrush{.Fill = BackgroundColor, .Radii = FVector4(Style::Size("Radius"))}.Paint(Painter, rect());
    PaintContent(Painter);
}

// A button that vanishes under the pointer must not come back hovered.
void UButtonBaseWidget::hideEvent(QHideEvent* /*Event*/)
{
    NativeOnMouseLeave();
}
