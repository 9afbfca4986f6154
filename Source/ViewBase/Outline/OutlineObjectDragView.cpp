#include "ViewBase/Outline/OutlineObjectDragView.h"

#include "Module/Stack/StackModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Outline/OutlineObjectView.h"
#include "ViewBase/Outline/OutlineView.h"

namespace {

// While only folders are dragged, a folder row has three zones; otherwise a row has two, or a folder one.
constexpr double BeforeBelow = 0.3;
constexpr double AfterAbove = 0.7;

bool Contains(const std::vector<WeakObject<UOutlineObject>>& List, const UOutlineObject* Object)
{
    return std::ranges::any_of(List, [&](const WeakObject<UOutlineObject>& Each) { return Each.Get() == Object; });
}

} // namespace

EOutlineDropZone UOutlineObjectDragView::ZoneAt(double Fraction, bool bTargetFolder, bool bDragElement)
{
    using enum EOutlineDropZone;
    if (!bTargetFolder)
        return Fraction > 0.5 ? After : Before;
    if (bDragElement)
        return Into;
    return Fraction <= BeforeBelow ? Before : Fraction >= AfterAbove ? After : Into;
}

bool UOutlineObjectDragView::BeginDrag(UOutlineObject* Object)
{
    EndDrag();
    if (!Object)
        return false;
    StartObject = Object;
    if (Object->bSelect) {
        for (UOutlineObject* Selected : UOutlineModule::Get()->GetSelectObjectList())
            DraggedList.emplace_back(Selected);
        bDragElement = std::ranges::any_of(DraggedList, [](const auto& Each) { return !Each->IsFolder(); });
    } else {
        DraggedList = {Object};
        bDragElement = !Object->IsFolder();
    }
    for (const WeakObject<UOutlineObject>& Dragged : std::vector(DraggedList))
        Sign(Dragged, true);
    return true;
}

bool UOutlineObjectDragView::IsDragged(const UOutlineObject* Object) const
{
    if (Contains(DraggedList, Object))
        return true;
    if (bDragElement)
        return false;
    // Only folders are dragged: nothing inside them can take the drop, and no element can.
    if (!Object->IsFolder())
        return true;
    for (const UOutlineFolder* Folder = Object->GetOwnFolder(); Folder; Folder = Folder->GetOwnFolder())
        if (Contains(DraggedList, Folder))
            return true;
    return false;
}

void UOutlineObjectDragView::SetTarget(UOutlineObject* Object)
{
    if (UOutlineObject* Previous = TargetObject) {
        TargetObject = nullptr;
        if (!Contains(DraggedList, Previous))
            Sign(Previous, false);
    }
    DropZone = EOutlineDropZone::None;
    DropLevel = 0;
    if (!Object || !StartObject || IsDragged(Object))
        return;
    TargetObject = Object;
}

void UOutlineObjectDragView::FollowPointer(QPointF LocalPosition)
{
    UOutlineObject* Target = TargetObject;
    const auto* Row = Target ? OwnView.GetTree()->GetEntryWidgetFromItem<UOutlineObjectView>(Target) : nullptr;
    if (!Row || Row->height() <= 0)
        return;
    const EOutlineDropZone Zone = ZoneAt(LocalPosition.y() / Row->height(), Target->IsFolder(), bDragElement);
    int Level = 0;
    // Left of the row's indentation the line steps out, one folder per step.
    if (Zone == EOutlineDropZone::Before && DropZone == EOutlineDropZone::Before) {
        const int Indent = Row->GetDepth() - 1;
        const int Step = std::max(1, OwnView.ChildPaddingLeft);
        if (LocalPosition.x() < Indent * Step)
            Level = std::max(0, Indent - static_cast<int>(LocalPosition.x()) / Step);
    }
    if (Zone == DropZone && Level == DropLevel)
        return;
    DropZone = Zone;
    DropLevel = Level;
    ShowTargetSign();
}

void UOutlineObjectDragView::ShowTargetSign()
{
    UOutlineObject* Target = TargetObject;
    auto* Row = Target ? OwnView.GetTree()->GetEntryWidgetFromItem<UOutlineObjectView>(Target) : nullptr;
    if (!Row)
        return;
    bool bShown = false;
    switch (DropZone) {
    case EOutlineDropZone::Before:
        bShown = Row->SetDragSign(EOutlineDragSign::Top, -DropLevel);
        break;
    case EOutlineDropZone::After:
        bShown = Row->SetDragSign(EOutlineDragSign::Bottom, 0);
        break;
    case EOutlineDropZone::Into:
        bShown = Row->SetDragSign(EOutlineDragSign::Bottom, 1);
        break;
    case EOutlineDropZone::None:
        bShown = Row->SetDragSign(EOutlineDragSign::None);
        break;
    }
    if (bShown && !Contains(SignList, Target))
        SignList.emplace_back(Target);
}

void UOutlineObjectDragView::Sign(UOutlineObject* Object, bool bShown)
{
    auto* Row = OwnView.GetTree()->GetEntryWidgetFromItem<UOutlineObjectView>(Object);
    const bool bSigned = Row && Row->SetDragSign(bShown ? EOutlineDragSign::Whole : EOutlineDragSign::None);
    std::erase_if(SignList, [&](const WeakObject<UOutlineObject>& Each) { return !Each || Each.Get() == Object; });
    if (bSigned)
        SignList.emplace_back(Object);
}

bool UOutlineObjectDragView::DoConfirm(UOutlineObject* Object)
{
    UOutlineObject* Target = TargetObject;
    if (!Target)
        return false;
    if (Object != Target) {
        Log(ELogLevel::Error, "a drop on another row than the target");
        return false;
    }
    UOutlineFolder* Folder = nullptr;
    const UOutlineObject* Sibling = nullptr;
    bool bBefore = false;
    switch (DropZone) {
    case EOutlineDropZone::Before:
        Folder = Target->GetOwnFolder();
        for (int Level = 0; Level < DropLevel && Folder; ++Level)
            Folder = Folder->GetOwnFolder();
        Sibling = DropLevel == 0 ? Target : nullptr;
        bBefore = DropLevel == 0;
        break;
    case EOutlineDropZone::After:
        Folder = Target->GetOwnFolder();
        Sibling = Target;
        break;
    case EOutlineDropZone::Into:
        Folder = Target->GetFolder();
        break;
    case EOutlineDropZone::None:
        break;
    }
    const UOutlineObject* Start = StartObject;
    if (!Folder || !Start) {
        Log(ELogLevel::Error, "no folder to drop into");
        return false;
    }
    const QString StartID = Start->GetID();
    const QString FolderID = Folder->GetID();
    const QString SiblingID = Sibling ? Sibling->GetID() : QString();
    EndDrag();
    UStackModule::Get()->NewStack<UStackOutlineChange>(StartID, FolderID, SiblingID, bBefore ? 1 : 0);
    return true;
}

void UOutlineObjectDragView::EndDrag()
{
    StartObject = nullptr;
    TargetObject = nullptr;
    DropZone = EOutlineDropZone::None;
    DropLevel = 0;
    bDragElement = false;
    DraggedList.clear();
    for (const WeakObject<UOutlineObject>& Signed : std::exchange(SignList, {}))
        if (auto* Row = Signed ? OwnView.GetTree()->GetEntryWidgetFromItem<UOutlineObjectView>(Signed) : nullptr)
            Row->SetDragSign(EOutlineDragSign::None);
}
