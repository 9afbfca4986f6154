#pragma once

#include "ModuleBase/Element/ElementTypes.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/WeakOwner.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class AElementActor;

// The editor of one kind of element that is reshaped in the 3D view by handles of its own.
class ISceneEditWorkBase {
public:
    virtual ~ISceneEditWorkBase() = default;

    // Forgets every edited element and its handles.
    virtual void Clear() = 0;
    // A selection pass: SelectAdd for each element that stays or comes, then SelectEnd, which drops the others and
    // draws the handles of the rest.
    virtual void SelectBegin() = 0;
    virtual void SelectAdd(const QString& Key, AElementActor* Actor, EElementActorType Type) = 0;
    virtual void SelectEnd() = 0;
    // The pointer's ray with no button held; true when it is over a handle of this work.
    virtual bool HoverTest(const FVector& Origin, const FVector& Direction) = 0;
    // Phase 0 press, 1 move, 2 release. True when this work takes the event.
    virtual bool DragPoint(const FVector& Origin, const FVector& Direction, int Phase) = 0;
    // The running drag is broken off: the handle goes back to where it was taken.
    virtual void CancelDrag() = 0;
    // Draws the handles again, after the elements have moved.
    virtual void Refresh() = 0;
};

// Follows the outline selection and hands each selected element that has an editor of its own to the editor of its
// kind; the scene input offers it every pointer move and drag before anything else.
class SceneEditWork : public Trackable {
public:
    // The kinds of element that have an editor.
    static constexpr EElementActorType EditableTypes[] = {EElementActorType::Line};

    // Follows the selection and makes the editors; the scene module does it once, at its start.
    void RegisterEditWorks();
    void OutlineSelectOnChange();
    // The left button: phase 0 press, 1 move, 2 release. True when an editor took it.
    bool HandleDrag(int Phase);
    void CancelDrag();
    // The pointer moved with no button held. True when it is over an editor's handle.
    bool UpdateHover();
    void Refresh();

    // Null for a kind without an editor.
    ISceneEditWorkBase* FindWork(EElementActorType Type) const;
    const std::vector<WeakObject<AElementActor>>& GetTargets() const { return Targets; }

private:
    // In the order they were selected; what stays keeps its place.
    std::vector<WeakObject<AElementActor>> Targets;
    std::map<int, std::shared_ptr<ISceneEditWorkBase>> Works;
};
