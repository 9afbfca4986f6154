#pragma once

#include "Platform/UI/ListEntry.h"

// Drag and drop between the entries of one list, made of plain mouse events: Qt's own would run an event loop under
// the frame. Escape cancels it, and the list scrolls while the pointer is near its top or bottom.
class ListDrag : public QObject {
public:
    explicit ListDrag(UListView& InList) : List(InList) {}

    void Watch(UListEntry& Pressed, QPointF Position);
    void Cancel();
    void Tick(float DeltaSeconds);
    // The entry is about to lose its item.
    void Forget(const UListEntry& Entry);

    bool IsDragging() const { return bDragging; }
    bool IsSource(const UListEntry& Entry) const { return Source == &Entry; }

    bool eventFilter(QObject* Receiver, QEvent* Event) override;

private:
    void Move(QPointF Position);
    void FollowPointer();
    void SetTarget(UListEntry* NewTarget);
    void End(bool bDrop);

    UListView& List;
    UListEntry* Source = nullptr;
    UListEntry* Target = nullptr;
    // Both in the list's coordinates.
    QPointF PressPosition;
    QPointF Pointer;
    bool bDragging = false;
};
