#pragma once

#include "Platform/Core/Math.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <memory>

class PointerMask;

enum class EVisibility {
    Visible,
    // Unseen, and takes no space.
    Collapsed,
    // Unseen, but keeps its space.
    Hidden,
    // Seen, but the pointer meets neither it nor its children.
    HitTestInvisible,
    // The pointer meets only its children. A view or canvas in this state is cut down to their outline, so that what
    // lies behind it can be reached; it must paint nothing of its own.
    SelfHitTestInvisible,
};

// The base of every widget of ours. Its parent owns it. A pointer event that it does not handle goes on to its parent
// and in the end to the viewport, unless a widget on the way blocks the pointer.
class UWidget : public QWidget {
public:
    explicit UWidget(QWidget* Parent = nullptr);
    ~UWidget() override;

    void SetVisibility(EVisibility NewVisibility);
    EVisibility GetVisibility() const { return Visibility; }
    // Visible or Collapsed.
    void SetShown(bool bShown) { SetVisibility(bShown ? EVisibility::Visible : EVisibility::Collapsed); }
    // Neither Collapsed nor Hidden, whatever its parents are.
    bool IsShown() const { return Visibility != EVisibility::Collapsed && Visibility != EVisibility::Hidden; }

    virtual bool IsHovered() const;
    // While the proxy is shown, this widget and its parents count as hovered: it is their part, though it lies outside.
    void SetHoverProxy(QWidget* Proxy);

    // For panels, bars and popups: presses, moves and the wheel end here and never reach the viewport.
    void SetBlocksPointer(bool bBlocks) { bBlocksPointer = bBlocks; }

    // A side of 0 or less is left free.
    void SetLockSize(FVector2D Size);

    // Takes the widget off the screen now and deletes it at the end of the frame, so its own handlers may call this.
    void RemoveFromParent();
    // True once the widget or one of its parents has been removed; it reports nothing from then on.
    bool IsRetired() const;

    // Makes it a child that is shown or not as its own visibility says.
    void AttachToParent(QWidget* Parent);

protected:
    // Each says whether it handled the event. A double click that is not handled counts as a press.
    virtual bool NativeOnMouseButtonDown(const QMouseEvent&) { return false; }
    virtual bool NativeOnMouseButtonUp(const QMouseEvent&) { return false; }
    virtual bool NativeOnMouseButtonDoubleClick(const QMouseEvent&) { return false; }
    virtual bool NativeOnMouseMove(const QMouseEvent&) { return false; }
    virtual bool NativeOnMouseWheel(const QWheelEvent&) { return false; }
    virtual void NativeOnMouseEnter() {}
    virtual void NativeOnMouseLeave() {}

    // Whether SelfHitTestInvisible may cut the widget down to its children.
    virtual bool IsBareContainer() const { return false; }

    bool event(QEvent* Event) override;

private:
    friend class PointerMask;

    bool HandlePointer(const QEvent& Event);
    void ReleaseFocus();

    EVisibility Visibility = EVisibility::Visible;
    std::unique_ptr<PointerMask> Mask;
    bool bBlocksPointer = false;
    bool bRetired = false;
};

inline FVector2D ToVector(QPointF Point)
{
    return {Point.x(), Point.y()};
}

inline QPointF ToPoint(FVector2D Vector)
{
    return {Vector.x, Vector.y};
}

inline QSize ToSize(FVector2D Vector)
{
    return QSizeF(Vector.x, Vector.y).toSize();
}
