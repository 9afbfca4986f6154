#pragma once

#include "Platform/Trace/CollisionQuery.h"
#include "Platform/Trace/Contact.h"

class AActor;
class UPrimitiveComponent;

struct FTraceLine {
    // In cm: beyond anything in a home.
    static constexpr double FullLength = 999'999;

    FVector Start{0};
    FVector End{0};
};

// What a trace, sweep or overlap test found. The pointers hold for the rest of the frame.
struct FHitResult : FContact {
    // Where the centre of the swept shape stops; for a line, the impact point.
    FVector Location{0};
    AActor* Actor = nullptr;
    UPrimitiveComponent* Component = nullptr;
};
