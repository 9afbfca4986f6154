#pragma once

#include "Platform/Core/Math.h"
#include "Platform/World/Input/Keys.h"

#include <deque>
#include <optional>

class APlayerController;

// Keeps what the user did between two frames and plays it to the player controller at a frame's start.
// However slow the frames are, the ticks see every gesture in its order: the pointer rests on a place for one tick
// before a button changes there, a tick sees one button change at most, and a drag begins next to its press.
class InputQueue {
public:
    // Motion is how far the mouse travelled, which differs from the change of place after the cursor was put elsewhere.
    void AddMove(const FVector2D& Position, const FVector2D& Motion);
    void AddWheel(double Notches);
    void AddPress(const FKey& Key) { Events.push_back({EKind::Press, Key}); }
    void AddRelease(const FKey& Key) { Events.push_back({EKind::Release, Key}); }
    void AddCancel(const FKey& Key) { Events.push_back({EKind::Cancel, Key}); }

    bool IsEmpty() const { return Events.empty(); }
    void ReplayFrame(APlayerController& Controller);

private:
    enum class EKind { Move, Wheel, Press, Release, Cancel };

    struct Event {
        EKind Kind;
        FKey Key;
        FVector2D Position{0};
        FVector2D Motion{0};
    };

    bool SplitAtDragStart(double DragThreshold);
    void Replay(const Event& Next, APlayerController& Controller);

    std::deque<Event> Events;
    // The pointer's way from the last press, for as long as that press is held and has not become a drag.
    std::optional<FVector2D> TravelSincePress;
};
