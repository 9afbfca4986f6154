#pragma once

#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "Platform/Core/Box.h"

class AActor;
class AElementActor;
class FChannelSet;
class UBoxComponent;
class ULineBatchComponent;

// An invisible box around an element, by which the element is moved without passing through others.
// Every location here is that of the box's centre, in the world.
class IElementBoundingBox {
public:
    using ActorList = std::vector<const AActor*>;

    virtual ~IElementBoundingBox() = default;

    // What stands in a box's way.
    static FChannelSet GetTraceObjectTypes();

    // One move of a drag. With bResolveOverlap the element stops at what is in its way and clings to what is near.
    // With bShowBox an outline shows where the drag wants it, and the offsets add up until the outline is hidden.
    void AddOffset(const FVector& Offset, bool bResolveOverlap, const ActorList& Ignored, bool bShowBox);
    void SetRayBoxVisible(bool bVisible);
    void SetElementLocation(const FVector& Location);

    // With the box made smaller by Shrink cm on every side.
    bool IsBoxOverlapping(const FVector& Location, const ActorList& Ignored, double Shrink) const;
    // Where the box is stopped on its way; nothing when it arrives.
    std::optional<FVector> FindFreeLocation(const FVector& From, const FVector& To, const ActorList& Ignored) const;
    // The location at which the box touches what is close by along X, then Y, then Z.
    FVector AdjustLocation(const FVector& Location, const ActorList& Ignored) const;

    UBoxComponent* GetRayBox() const { return RayBox; }

protected:
    // The bounds are in the element's own space.
    void BoundingBoxInit(AElementActor& Owner, const FBox& Bounds);
    void FitToBox(const FBox& Bounds);

private:
    std::optional<FVector> BoxSweep(const FVector& Start, const FVector& End, const FVector& HalfSize,
                                    const ActorList& Ignored) const;
    FVector ResolveOverlap(const FVector& Location, glm::bvec3 FreeAxes, const ActorList& Ignored) const;
    void MoveAsFarAsFree(const ActorList& Ignored);
    void DrawDragOutline();

    AElementActor* BoxOwner = nullptr;
    UBoxComponent* RayBox = nullptr;
    // Made by the first drag that shows it.
    ULineBatchComponent* OutlineComponent = nullptr;
    FDelayCallHandle RayBoxCall;
    FVector DragTarget{0};
    bool bRayBoxShown = false;
};
