#include "Platform/UI/Widget.h"

#include "Platform/Core/Object.h"

#include <QApplication>
#include <QLayout>

namespace {

QPointer<QWidget> HoverProxy;
QPointer<QWidget> HoverProxyOwner;

} // namespace

// Qt gives the pointer to the topmost child under it and never to a sibling below, so a layer that is to be seen
// through is masked to what its children cover.
class PointerMask : public QObject {
public:
    explicit PointerMask(UWidget& InOwner) : Owner(InOwner)
    {
        Owner.installEventFilter(this);
        for (QObject* Child : Owner.children())
            Child->installEventFilter(this);
        Refresh();
    }

    static void RefreshParentOf(const QWidget& Child)
    {
        if (const auto* Parent = Cast<UWidget>(Child.parentWidget()); Parent && Parent->Mask)
            Parent->Mask->Refresh();
    }

    bool eventFilter(QObject* Watched, QEvent* Event) override
    {
        switch (Event->type()) {
        case QEvent::ChildAdded:
            if (Watched == &Owner)
                static_cast<QChildEvent*>(Event)->child()->installEventFilter(this);
            break;
        case QEvent::ChildRemoved:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
            Refresh();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Refresh()
    {
        // To Qt an empty mask is no mask, so there is always one pixel, outside the widget.
        QRegion Covered(-1, -1, 1, 1);
        for (const QWidget* Child : Owner.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (Child->isHidden() || Child->isWindow())
                continue;
            const QRegion Shape = Child->mask();
            Covered += (Shape.isEmpty() ? QRegion(Child->rect()) : Shape & Child->rect()).translated(Child->pos());
        }
        if (Covered == Owner.mask())
            return;
        Owner.setMask(Covered);
        RefreshParentOf(Owner);
    }

    UWidget& Owner;
};

UWidget::UWidget(QWidget* Parent) : QWidget(Parent)
{
    // Without tracking, Qt drops a move here instead of passing it on.
    setMouseTracking(true);
}

UWidget::~UWidget() = default;

void UWidget::SetVisibility(EVisibility NewVisibility)
{
    if (bRetired)
        return;
    Visibility = NewVisibility;
    setAttribute(Qt::WA_TransparentForMouseEvents, Visibility == EVisibility::HitTestInvisible);
    QSizePolicy Policy = sizePolicy();
    Policy.setRetainSizeWhenHidden(Visibility == EVisibility::Hidden);
    if (Policy != sizePolicy() && parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->invalidate();
    setSizePolicy(Policy);

    const bool bMasked = Visibility == EVisibility::SelfHitTestInvisible && IsBareContainer();
    if (bMasked && !Mask) {
        Mask = std::make_unique<PointerMask>(*this);
    } else if (!bMasked && Mask) {
        Mask.reset();
        clearMask();
        PointerMask::RefreshParentOf(*this);
    }

    if (!IsShown()) {
        ReleaseFocus();
        hide();
    } else if (parentWidget()) {
        show();
    } else {
        // Showing it now would open a window; it appears with the parent that it is about to get.
        setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    }
}

bool UWidget::IsHovered() const
{
    return isVisible() && (underMouse() || (HoverProxy && HoverProxy->isVisible() && isAncestorOf(HoverProxyOwner)));
}

void UWidget::SetHoverProxy(QWidget* Proxy)
{
    HoverProxy = Proxy;
    HoverProxyOwner = this;
}

void UWidget::SetLockSize(FVector2D Size)
{
    const QSize Locked = ToSize(Size).expandedTo({0, 0});
    setMinimumSize(Locked);
    setMaximumSize(Locked.width() > 0 ? Locked.width() : QWIDGETSIZE_MAX,
                   Locked.height() > 0 ? Locked.height() : QWIDGETSIZE_MAX);
}

void UWidget::RemoveFromParent()
{
    if (std::exchange(bRetired, true))
        return;
    Visibility = EVisibility::Collapsed;
    ReleaseFocus();
    hide();
    if (parentWidget() && parentWidget()->layout())
        parentWidget()->layout()->removeWidget(this);
    deleteLater();
}

bool UWidget::IsRetired() const
{
    for (const QWidget* Each = this; Each; Each = Each->parentWidget())
        if (const auto* Ours = Cast<UWidget>(Each); Ours && Ours->bRetired)
            return true;
    return false;
}

void UWidget::AttachToParent(QWidget* Parent)
{
    if (parentWidget() != Parent)
        setParent(Parent);
    setVisible(IsShown());
}

// Left to itself, Qt would hand the focus of a vanishing widget to the next text box instead of the viewport.
void UWidget::ReleaseFocus()
{
    if (!isWindow() && isAncestorOf(window()->focusWidget()))
        window()->setFocus();
}

bool UWidget::event(QEvent* Event)
{
    switch (Event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel: {
        const bool bBlocks = bBlocksPointer;
        const bool bListens = isEnabled() && !bRetired && Visibility != EVisibility::SelfHitTestInvisible;
        Event->setAccepted((bListens && HandlePointer(*Event)) || bBlocks);
        return true;
    }
    case QEvent::Enter:
        NativeOnMouseEnter();
        return true;
    case QEvent::Leave:
        NativeOnMouseLeave();
        return true;
    default:
        return QWidget::event(Event);
    }
}

bool UWidget::HandlePointer(const QEvent& Event)
{
    if (Event.type() == QEvent::Wheel)
        return NativeOnMouseWheel(static_cast<const QWheelEvent&>(Event));
    const auto& Mouse = static_cast<const QMouseEvent&>(Event);
    switch (Event.type()) {
    case QEvent::MouseButtonPress:
        return NativeOnMouseButtonDown(Mouse);
    case QEvent::MouseButtonRelease:
        return NativeOnMouseButtonUp(Mouse);
    case QEvent::MouseButtonDblClick:
        return NativeOnMouseButtonDoubleClick(Mouse) || NativeOnMouseButtonDown(Mouse);
    default:
        return NativeOnMouseMove(Mouse);
    }
}
