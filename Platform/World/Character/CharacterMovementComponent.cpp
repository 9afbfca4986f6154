#include "Platform/World/Character/CharacterMovementComponent.h"

#include "Platform/World/HitResult.h"
#include "Platform/World/World.h"

namespace {

// In cm and seconds.
constexpr double Gravity = 980;
constexpr double DeepestFall = 100'000;
// Wide enough not to drop into a joint between two floors.
constexpr double FootRadius = 10;
constexpr double WallGap = 0.1;
// The floor is looked for at least this often, so that a slow frame still takes stairs one by one.
constexpr double LongestStride = 10;
constexpr double MostStrides = 100;

// A body that was put into something can walk out of it.
FCollisionQuery ObstaclesOf(const AActor* Walker)
{
    return {.Channels = {ECollisionChannel::Pawn}, .IgnoredActors = {Walker}, .bFindInitialOverlaps = false};
}

} // namespace

void UCharacterMovementComponent::StopMovementImmediately()
{
    PendingInput = FVector(0);
    FallSpeed = 0;
}

void UCharacterMovementComponent::TickComponent(float DeltaTime)
{
    const FVector Input = std::exchange(PendingInput, FVector(0));
    const FVector From = GetOwner()->GetActorLocation();
    FVector To = From;
    if (MovementMode == EMovementMode::Flying) {
        To = Slide(From, Input);
    } else {
        const FVector Level(Input.x, Input.y, 0);
        const double Strides = std::clamp(std::ceil(glm::length(Level) / LongestStride), 1.0, MostStrides);
        for (int Stride = 0; Stride < Strides; ++Stride)
            To = Walk(To, Level / Strides, DeltaTime / Strides);
    }
    MoveTo(From, To);
}

void UCharacterMovementComponent::FlyBy(const FVector& Offset)
{
    const FVector From = GetOwner()->GetActorLocation();
    MoveTo(From, Slide(From, Offset));
}

void UCharacterMovementComponent::MoveTo(const FVector& From, const FVector& To)
{
    // The floor's height comes back with rounding errors, which must not keep the picture from settling.
    if (Math::IsNearlyEqual(To, From))
        return;
    GetOwner()->SetActorLocation(To);
    OnMoved.Broadcast();
}

FVector UCharacterMovementComponent::Walk(FVector Eye, const FVector& Offset, double DeltaTime)
{
    Eye = Slide(Eye, Offset);
    const double Standing = FindStandingHeight(Eye).value_or(Eye.z);
    if (FallSpeed > 0 || Eye.z - Standing > MaxStepHeight) {
        FallSpeed += Gravity * DeltaTime;
        Eye.z -= FallSpeed * DeltaTime;
        if (Eye.z > Standing)
            return Eye;
    }
    FallSpeed = 0;
    return {Eye.x, Eye.y, Standing};
}

FVector UCharacterMovementComponent::Slide(FVector Eye, FVector Offset) const
{
    constexpr int MostSlides = 3;
    // A walker's capsule ends above the steps that it can take.
    const bool bWalking = MovementMode == EMovementMode::Walking;
    const double HalfHeight = (BodyHeight - MaxStepHeight) / 2;
    const FVector ToCenter = bWalking ? Math::Up * (BodyHeight - EyeHeight - HalfHeight) : FVector(0);
    const FCollisionShape Body =
        bWalking ? FCollisionShape::Capsule(BodyRadius, HalfHeight) : FCollisionShape::Sphere(BodyRadius);

    const FVector Wanted = Offset;
    for (int Count = 0; Count < MostSlides && glm::dot(Offset, Wanted) > Math::SmallNumber; ++Count) {
        const auto Hit =
            GetWorld()->SweepSingle(Eye + ToCenter, Eye + ToCenter + Offset, Body, ObstaclesOf(GetOwner()));
        if (!Hit)
            return Eye + Offset;
        const double Covered = std::max(Hit->Time - WallGap / glm::length(Offset), 0.0);
        Eye += Offset * Covered;
        const FVector Normal = bWalking ? Math::SafeNormal2D(Hit->ImpactNormal) : Hit->ImpactNormal;
        Offset = (Offset - Normal * glm::dot(Offset, Normal)) * (1 - Covered);
    }
    return Eye;
}

std::optional<double> UCharacterMovementComponent::FindStandingHeight(const FVector& Eye) const
{
    const auto Hit = GetWorld()->SweepSingle(Eye, Eye - Math::Up * DeepestFall, FCollisionShape::Sphere(FootRadius),
                                             ObstaclesOf(GetOwner()));
    if (!Hit)
        return std::nullopt;
    return Hit->Location.z - FootRadius + EyeHeight;
}
