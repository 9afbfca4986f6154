#include "Platform/World/Character/SpringArmComponent.h"

#include "Platform/World/HitResult.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

namespace {

// Keeps the camera's near plane out of the wall, in cm.
constexpr double ProbeRadius = 12;

} // namespace

void USpringArmComponent::SetTargetArmLength(double Length)
{
    TargetArmLength = Length;
    PlaceChildren();
}

void USpringArmComponent::SetDoCollisionTest(bool bTest)
{
    bDoCollisionTest = bTest;
    PlaceChildren();
}

void USpringArmComponent::BeginPlay()
{
    const APawn* Pawn = Cast<APawn>(GetOwner());
    APlayerController* Controller = Pawn ? Pawn->GetController() : nullptr;
    if (!bUsePawnControlRotation || !Controller)
        return;
    const auto Follow = [this, Controller] { SetWorldRotation(Controller->GetControlRotation()); };
    Controller->OnControlRotationChange.Add(this, Follow);
    Follow();
}

void USpringArmComponent::PlaceChildren()
{
    const double Length = FindFreeLength();
    for (USceneComponent* Child : GetAttachChildren())
        Child->SetRelativeLocation(-Math::Forward * Length);
}

double USpringArmComponent::FindFreeLength() const
{
    if (!bDoCollisionTest || !GetWorld())
        return TargetArmLength;
    const FVector End = GetComponentTransform().TransformPosition(-Math::Forward * TargetArmLength);
    const auto Hit =
        GetWorld()->SweepSingle(GetComponentLocation(), End, FCollisionShape::Sphere(ProbeRadius),
                                FCollisionQuery::ByChannel(ECollisionChannel::Camera).Ignoring(GetOwner()));
    return TargetArmLength * (Hit ? Hit->Time : 1);
}
