// The character in the 3D scene.

#include "Module/Character/MainCharacter.h"
#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Input/InputExtensions.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/World/Character/SpringArmComponent.h"
#include "Platform/World/Components/CameraComponent.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

namespace {

// In cm.
constexpr double ShortestArm = 10;
constexpr double LongestBirdArm = 100'000;
constexpr double LongestThirdArm = 1000;
constexpr double SmallestFocusRadius = 10;

} // namespace

void AMainCharacter::RoamMoveOnInput(int /*Event*/, const FVector& Value)
{
    for (int Axis = 0; Axis < 3; ++Axis)
        if (Value[Axis] != 0)
            RoamMoveInput[Axis] = Value[Axis];
    bRoamMove = true;
    UpdateThrough();
}

void AMainCharacter::TickRoamMove(float DeltaSeconds)
{
    if (!std::exchange(bRoamMove, false))
        return;
    const FRotator View = GetControlRotation();
    const FVector Directions[] = {Math::SafeNormal2D(View.GetForwardVector()),
                                  Math::SafeNormal2D(View.GetRightVector()), Math::Up};
    const FVector Signs = glm::sign(std::exchange(RoamMoveInput, FVector(0)));
    for (int Axis = 0; Axis < 3; ++Axis)
        MoveBy(Directions[Axis], Signs[Axis] * DeltaSeconds * RoamMoveSpeed);
    AnnounceLocation();
}

void AMainCharacter::_OnRoamLook(int Event, const FVector& /*Value*/)
{
    UInputModule* Input = UInputModule::Get();
    if (bRoamLook && Event == InputEvent::Hold) {
        RoamLookInput = GetController()->GetMousePosition() - Input->GetLockedMousePosition();
    } else if (!bRoamLook && Event == InputEvent::Press && GetController()) {
        bRoamLook = true;
        Input->SetMouseLock(true, true);
    }
    UpdateThrough();
}

void AMainCharacter::TickRoamLook()
{
    if (!bRoamLook)
        return;
    const double Rate = PointerFrameSeconds * RoamLookSpeed;
    if (RoamLookInput.x != 0)
        GetController()->AddYawInput(Rate * std::exchange(RoamLookInput.x, 0));
    if (RoamLookInput.y != 0 && !bLockPitch)
        GetController()->AddPitchInput(Rate * std::exchange(RoamLookInput.y, 0));
    AnnounceLocation();
    OnRotationChange.Broadcast(GetControlRotation());
}

bool AMainCharacter::EndRoamLook()
{
    if (!std::exchange(bRoamLook, false))
        return false;
    UInputModule::Get()->SetMouseLock(false, false);
    return true;
}

void AMainCharacter::OnRoamWheel(int /*Event*/, const FVector& Value)
{
    // While the gizmo holds a selection, the wheel turns it instead.
    if (USceneToolModule* Tools = USceneToolModule::Get())
        if (ASceneToolGizmo* Gizmo = Tools->GetGizmo(); Gizmo && Gizmo->IsActive()) {
            Gizmo->WheelRotate(static_cast<float>(Value.x));
            return;
        }
    if (CurrentRoamType == ECharacterRoamType::First)
        return;
    const double Distance = Value.x * ArmLengthSpeed;
    if (CurrentRoamType == ECharacterRoamType::Fly) {
        MoveBy(GetControlRotation().GetForwardVector(), Distance);
    } else {
        const double Longest = CurrentRoamType == ECharacterRoamType::Bird ? LongestBirdArm : LongestThirdArm;
        SpringArm->SetTargetArmLength(std::clamp(SpringArm->GetTargetArmLength() - Distance, ShortestArm, Longest));
        UpdateThrough();
    }
    AnnounceLocation();
}

// A sweep that meets nothing leaves the see-through elements as they are.
void AMainCharacter::UpdateThrough()
{
    if (CurrentRoamType != ECharacterRoamType::Bird)
        return;
    std::vector<AElementActor*> Between;
    const FCollisionQuery Query = FCollisionQuery::ByObjectTypes({ECollisionChannel::Element}).Ignoring(this);
    for (const FHitResult& Hit : GetWorld()->SweepMulti(GetActorLocation(), Camera->GetComponentLocation(),
                                                        FCollisionShape::Sphere(BirdThroughSize), Query))
        if (auto* Element = Cast<AElementActor>(Hit.Actor); Element && std::ranges::count(Between, Element) == 0)
            Between.push_back(Element);
    if (!Between.empty())
        UElementModule::Get()->SetThrough(Between);
}

// Frames the selection, or else every element; a lamp counts as a metre-wide box around its place.
void AMainCharacter::_OnSceneFocus(int /*Event*/, const FVector& /*Value*/)
{
    const UOutlineModule* Outline = UOutlineModule::Get();
    if (!Outline)
        return;
    std::vector<AElementActor*> Actors = Outline->GetSelectActorList();
    if (Actors.empty())
        Actors = Outline->GetActorList();
    FBox Box;
    for (const AElementActor* Actor : Actors) {
        if (Actor->GetActorType() == EElementActorType::Light) {
            constexpr FVector LampHalfSize(50);
            const FVector Location = Actor->LocationParam->Value;
            Box += FBox(Location - LampHalfSize, Location + LampHalfSize);
        } else {
            Box += Actor->GetActorBounds(true);
        }
    }
    if (Box.bIsValid)
        FocusSceneBox(Box);
}

void AMainCharacter::FocusSceneBox(const FBox& Box)
{
    const double Diagonal = glm::length(Box.GetSize());
    if (Diagonal < 1)
        return;
    const double HalfWidth = std::max(Diagonal / 2, SmallestFocusRadius) * std::max(GetViewAspectRatio(), 1.0);
    const double Distance = HalfWidth / std::tan(glm::radians(GetFieldOfView()) / 2);
    SetActorLocation(Box.GetCenter() - GetControlRotation().GetForwardVector() * Distance);
    AnnounceLocation();
}
