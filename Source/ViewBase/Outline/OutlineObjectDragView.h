#pragma once

#include "ModuleBase/Outline/OutlineObject.h"

#include <QPointF>

class UOutlineView;

// Where a drop would land beside the row under the pointer.
enum class EOutlineDropZone { None, Before, After, Into };

// The state of one drag of outline rows, from the press to the drop. Nothing in the tree changes before the drop,
// which pushes one move onto the undo stack.
class UOutlineObjectDragView {
public:
    explicit UOutlineObjectDragView(UOutlineView& InView) : OwnView(InView) {}

    // False for no object.
    bool BeginDrag(UOutlineObject* Object);
    // Null when the pointer has left the rows; an object that cannot take the drop is no target.
    void SetTarget(UOutlineObject* Object);
    // With the pointer in the target row's own pixels.
    void FollowPointer(QPointF LocalPosition);
    // True when a move was pushed.
    bool DoConfirm(UOutlineObject* Object);
    void EndDrag();

    // The zone for a pointer at this fraction of the row's height.
    static EOutlineDropZone ZoneAt(double Fraction, bool bTargetFolder, bool bDragElement);

private:
    bool IsDragged(const UOutlineObject* Object) const;
    void ShowTargetSign();
    void Sign(UOutlineObject* Object, bool bShown);

    UOutlineView& OwnView;
    WeakObject<UOutlineObject> StartObject;
    WeakObject<UOutlineObject> TargetObject;
    std::vector<WeakObject<UOutlineObject>> DraggedList;
    std::vector<WeakObject<UOutlineObject>> SignList;
    bool bDragElement = false;
    EOutlineDropZone DropZone = EOutlineDropZone::None;
    int DropLevel = 0;
};
