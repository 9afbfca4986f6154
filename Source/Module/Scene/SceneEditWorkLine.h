#pragma once

#include "Module/Scene/SceneEditWork.h"
#include "Platform/Core/Delegate.h"
#include "Platform/World/Actor.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class ASceneEditWorkActorLine;
class IElementLineWork;
class ULineBatchComponent;

// After a point of a moulding was dragged: the length moved, to be confirmed or typed exactly.
struct LineDragLengthRequest {
    // Runs once the question is answered, confirmed or not.
    Delegate<void()> OnCommit;
    WeakObject<ASceneEditWorkActorLine> EditActor;
    int HandleIndex = -1;
    bool bConfirmed = false;
    // In mm.
    float Length = 0;
};

// Draws the handles of one selected moulding: at each corner of its path and in the middle of each piece.
class ASceneEditWorkActorLine : public AActor {
public:
    // Binds the editor to a moulding; logs and stays unbound for anything else.
    void InitEditor(AElementActor* Actor);
    // Asks the script where the handles are and draws them.
    void UpdateEditor();

    AElementActor* GetElement() const { return Element.Get(); }
    IElementLineWork* GetLineWork() const;
    // The element's id in the solution.
    int TSID = 0;
    // In world space. Even ones are corners of the path, odd ones the middles of the pieces between them.
    std::vector<FVector> HandlePoints;
    // The hovered or dragged handle; -1 for none.
    int ActiveIndex = -1;
    ULineBatchComponent* LineBatch = nullptr;

protected:
    void BeginPlay() override;

private:
    WeakObject<AElementActor> Element;
};

// Drags the handles of selected mouldings on the horizontal plane through the handle, snapping to the corners and
// walls of the rooms (Left Shift frees it). The script moves the path and sweeps the moulding anew.
class SceneEditWorkLine : public ISceneEditWorkBase, public Trackable {
public:
    ~SceneEditWorkLine() override;

    void Clear() override;
    void SelectBegin() override;
    void SelectAdd(const QString& Key, AElementActor* Actor, EElementActorType Type) override;
    void SelectEnd() override;
    bool HoverTest(const FVector& Origin, const FVector& Direction) override;
    bool DragPoint(const FVector& Origin, const FVector& Direction, int Phase) override;
    void CancelDrag() override;
    void Refresh() override;

    // The hovered or dragged editor; null for none.
    ASceneEditWorkActorLine* GetActiveActor() const { return ActiveActor.Get(); }
    ASceneEditWorkActorLine* FindActor(const QString& Key) const;
    const std::shared_ptr<LineDragLengthRequest>& GetPendingRequest() const { return PendingRequest; }

    // Within this plan distance, in cm, a dragged point snaps to a corner or a wall.
    static constexpr double SnapDistance = 20;

private:
    // Where the dragged handle is to go, snapped, and with the grab offset, in the cursor's terms like Last.
    FVector SnapPoint(const ASceneEditWorkActorLine& Actor, const FVector& Hit) const;
    // Sends one handle's move to the script; with bGeometry the moulding takes the new shape.
    static void SendMove(ASceneEditWorkActorLine& Actor, int Index, const FVector& Offset, bool bGeometry);
    void LengthCommit(const std::shared_ptr<LineDragLengthRequest>& Request);
    // The solution changed in a way that no undo step records.
    static void MarkChanged();

    std::vector<QString> RemovalList;
    StringMap<WeakObject<ASceneEditWorkActorLine>> ActorMap;
    WeakObject<ASceneEditWorkActorLine> ActiveActor;
    // The handle at the press, the last accepted cursor position, the direction a middle handle moves along, the
    // cursor's hit minus the handle at the press, and the horizontal plane of the drag.
    FVector Start{0};
    FVector Last{0};
    FVector Constraint{0};
    FVector GrabOffset{0};
    FVector PlaneNormal{0, 0, 1};
    double PlaneDistance = 0;
    std::shared_ptr<LineDragLengthRequest> PendingRequest;
};
