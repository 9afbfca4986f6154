#include "Platform/World/Input/InputQueue.h"

#include "Platform/World/PlayerController.h"

void InputQueue::AddMove(const FVector2D& Position, const FVector2D& Motion)
{
    Events.push_back({.Kind = EKind::Move, .Position = Position, .Motion = Motion});
}

void InputQueue::AddWheel(double Notches)
{
    Events.push_back({.Kind = EKind::Wheel, .Motion = {Notches, 0}});
}

void InputQueue::ReplayFrame(APlayerController& Controller)
{
    bool bPointerMoved = false;
    for (bool bLast = false; !bLast && !Events.empty();) {
        const bool bButton = Events.front().Key.IsMouseButton();
        if (bButton && bPointerMoved)
            break;
        bLast = bButton || SplitAtDragStart(Controller.DragThreshold);
        const Event Next = Events.front();
        Events.pop_front();
        bPointerMoved |= Next.Kind == EKind::Move;
        Replay(Next, Controller);
    }
    Controller.GetInputSystem().FinishFrame();
}

// True when the next event is the move that makes a drag. A long one is cut in two just beyond the threshold.
bool InputQueue::SplitAtDragStart(double DragThreshold)
{
    Event& Move = Events.front();
    if (Move.Kind != EKind::Move || !TravelSincePress)
        return false;
    const FVector2D Travel = *TravelSincePress += Move.Motion;
    const double Distance = glm::length(Travel);
    if (Distance <= DragThreshold)
        return false;

    TravelSincePress.reset();
    if (const double Excess = Distance - (DragThreshold + 1); Excess > 0) {
        const FVector2D Rest = Travel * (Excess / Distance);
        const Event Start{.Kind = EKind::Move, .Position = Move.Position - Rest, .Motion = Move.Motion - Rest};
        Move.Motion = Rest;
        Events.push_front(Start);
    }
    return true;
}

void InputQueue::Replay(const Event& Next, APlayerController& Controller)
{
    if (Next.Key.IsMouseButton())
        TravelSincePress = Next.Kind == EKind::Press ? std::optional(FVector2D(0)) : std::nullopt;
    switch (Next.Kind) {
    case EKind::Move:
        return Controller.InputMouseMove(Next.Position, Next.Motion);
    case EKind::Wheel:
        return Controller.GetInputSystem().AddAxisInput(EKeys::MouseWheelAxis, FVector(Next.Motion, 0));
    case EKind::Press:
    case EKind::Release:
        return Controller.InputKey(Next.Key, Next.Kind == EKind::Press);
    case EKind::Cancel:
        return Controller.GetInputSystem().CancelKey(Next.Key);
    }
}
