#include "Platform/Trace/CollisionScene.h"
#include "Platform/World/Components/PrimitiveComponent.h"
#include "Platform/World/HitResult.h"
#include "Platform/World/World.h"

namespace {

std::vector<FHitResult> Describe(const std::vector<FBodyHit>& Hits, const FVector& Start, const FVector& End)
{
    std::vector<FHitResult> Results;
    for (const FBodyHit& Hit : Hits) {
        auto* Component = static_cast<UPrimitiveComponent*>(Hit.Component);
        Results.push_back({Hit.Contact, Start + (End - Start) * Hit.Contact.Time, Component->GetOwner(), Component});
    }
    return Results;
}

std::optional<FHitResult> FirstOf(const std::vector<FHitResult>& Hits)
{
    return Hits.empty() ? std::nullopt : std::optional(Hits.front());
}

} // namespace

std::optional<FHitResult> UWorld::LineTraceSingle(const FVector& Start, const FVector& End,
                                                  const FCollisionQuery& Query) const
{
    return FirstOf(Describe(Collision->Line(Start, End, Query, EHitCount::First), Start, End));
}

std::vector<FHitResult> UWorld::LineTraceMulti(const FVector& Start, const FVector& End,
                                               const FCollisionQuery& Query) const
{
    return Describe(Collision->Line(Start, End, Query, EHitCount::All), Start, End);
}

std::optional<FHitResult> UWorld::SweepSingle(const FVector& Start, const FVector& End, const FCollisionShape& Shape,
                                              const FCollisionQuery& Query) const
{
    return FirstOf(Describe(Collision->Sweep(Start, End, Shape, Query, EHitCount::First), Start, End));
}

std::vector<FHitResult> UWorld::SweepMulti(const FVector& Start, const FVector& End, const FCollisionShape& Shape,
                                           const FCollisionQuery& Query) const
{
    return Describe(Collision->Sweep(Start, End, Shape, Query, EHitCount::All), Start, End);
}
