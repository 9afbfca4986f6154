#include "Platform/UI/ListDrag.h"

#include "Platform/UI/ListView.h"

#include <QApplication>

namespace {

// Pixels from the edge within which the list scrolls, and its pixels a second for each pixel further out.
constexpr double ScrollMargin = 16;
constexpr double ScrollSpeed = 24;

} // namespace

void ListDrag::Watch(UListEntry& Pressed, QPointF Position)
{
    Cancel();
    Source = &Pressed;
    PressPosition = Pointer = Position;
    qApp->installEventFilter(this);
}

void ListDrag::Cancel()
{
    End(false);
}

void ListDrag::Tick(float DeltaSeconds)
{
    if (!bDragging)
        return;
    const double Beyond =
        std::min(0.0, Pointer.y() - ScrollMargin) + std::max(0.0, Pointer.y() - (List.height() - ScrollMargin));
    List.SetScrollOffset(List.GetScrollOffset() + qRound(Beyond * ScrollSpeed * DeltaSeconds));
    FollowPointer();
}

void ListDrag::Forget(const UListEntry& Entry)
{
    if (Target == &Entry)
        SetTarget(nullptr);
}

bool ListDrag::eventFilter(QObject* Receiver, QEvent* Event)
{
    if (!Receiver->isWidgetType())
        return false;
    const bool bWasDragging = bDragging;
    switch (Event->type()) {
    case QEvent::MouseMove:
        Move(List.mapFromGlobal(static_cast<QMouseEvent*>(Event)->globalPosition()));
        return false;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton)
            End(true);
        return false;
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(Event)->key() != Qt::Key_Escape)
            return false;
        Cancel();
        return bWasDragging;
    case QEvent::WindowDeactivate:
        Cancel();
        return false;
    default:
        return false;
    }
}

void ListDrag::Move(QPointF Position)
{
    Pointer = Position;
    if (!bDragging && (Pointer - PressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        bDragging = Source->NativeOnDragDetected();
        if (!bDragging)
            Cancel();
    }
    if (bDragging)
        FollowPointer();
}

// Qt sends every move to the pressed widget, so the entry under the pointer is looked for here.
void ListDrag::FollowPointer()
{
    const QPoint Point = Pointer.toPoint();
    const auto Under = std::ranges::find_if(
        List.Entries, [&](const UListEntry* Entry) { return Entry->Item && Entry->geometry().contains(Point); });
    SetTarget(Under != List.Entries.end() && List.rect().contains(Point) ? *Under : nullptr);
    if (Target)
        Target->NativeOnDragOver(Pointer - Target->pos());
}

void ListDrag::SetTarget(UListEntry* NewTarget)
{
    if (Target == NewTarget)
        return;
    if (UListEntry* Left = std::exchange(Target, NewTarget))
        Left->NativeOnDragLeave();
    if (Target)
        Target->NativeOnDragEnter();
}

void ListDrag::End(bool bDrop)
{
    UListEntry* Pressed = std::exchange(Source, nullptr);
    if (!Pressed)
        return;
    qApp->removeEventFilter(this);
    if (std::exchange(bDragging, false) && !(bDrop && Target && Target->NativeOnDrop())) {
        SetTarget(nullptr);
        Pressed->NativeOnDragCancelled();
    }
    Target = nullptr;
    // It may have been kept out of sight.
    if (!Pressed->geometry().intersects(List.rect()))
        List.RequestRefresh();
}
