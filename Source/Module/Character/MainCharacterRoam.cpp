// The character in the 3D scene.

#include "Module/Character/MainCharacter.h"
#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Mesh/ElementActorHome.h"
#include "ModuleBase/Input/InputExtensions.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/World/Character/SpringArmComponent.h"
#include "Platform/World/Components/CameraComponent.h"
#include "Platform/World/HitResult.h"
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
    KeepOrbitAboveGround();
    // The input's own sweep ran before the move.
    UpdateThrough();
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
    KeepOrbitAboveGround();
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
        KeepOrbitAboveGround();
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

void AMainCharacter::KeepOrbitAboveGround()
{
    const double Arm = SpringArm->GetTargetArmLength();
    if (CurrentRoamType != ECharacterRoamType::Bird || Arm <= 0)
        return;
    // The camera stands the arm's length behind the pivot, so it is as high as the pivot less the arm times the sine
    // of the pitch.
    const double HighestSine = std::clamp((GetActorLocation().z - GroundClearance) / Arm, -1.0, 1.0);
    const double Steepest = glm::degrees(std::asin(HighestSine));
    FRotator View = GetControlRotation().GetNormalized();
    if (View.Pitch <= Steepest)
        return;
    View.Pitch = Steepest;
    SetControlRotation(View);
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
    std::vector<const AActor*> Framed;
    for (const AElementActor* Actor : Actors) {
        Framed.push_back(Actor);
        if (Actor->GetActorType() == EElementActorType::Light) {
            constexpr FVector LampHalfSize(50);
            const FVector Location = Actor->LocationParam->Value;
            Box += FBox(Location - LampHalfSize, Location + LampHalfSize);
        } else {
            Box += Actor->GetActorBounds(true);
        }
    }
    if (Box.bIsValid)
        FocusSceneBox(Box, Framed);
}

void AMainCharacter::FocusSceneBox(const FBox& Box, const std::vector<const AActor*>& Framed)
{
    const double Diagonal = glm::length(Box.GetSize());
    if (Diagonal < 1)
        return;
    const double HalfWidth = std::max(Diagonal / 2, SmallestFocusRadius) * std::max(GetViewAspectRatio(), 1.0);
    const double Distance = HalfWidth / std::tan(glm::radians(GetFieldOfView()) / 2);
    const FVector Back = -GetControlRotation().GetForwardVector();
    SetActorLocation(Box.GetCenter() + Back * FindFreeDistance(Box.GetCenter(), Back, Distance, Framed));
    KeepOrbitAboveGround();
    UpdateThrough();
    AnnounceLocation();
}

namespace {

// The first piece of the home along the way, but for those ignored.
std::optional<FHitResult> FindHomePiece(const std::vector<FHitResult>& Hits)
{
    for (const FHitResult& Hit : Hits)
        if (Cast<AElementActorHome>(Hit.Actor))
            return Hit;
    return std::nullopt;
}

} // namespace

double AMainCharacter::FindFreeDistance(const FVector& Point, const FVector& Back, double Distance,
                                        const std::vector<const AActor*>& Ignored) const
{
    const UWorld* World = GetWorld();
    if (!World)
        return Distance;
    FCollisionQuery Query = FCollisionQuery::ByChannel(ECollisionChannel::Pawn).IgnoringAll(Ignored).Ignoring(this);
    Query.bFindInitialOverlaps = false;
    // Seen from across a wall, as from outside the home, the box is framed from where it fits.
    if (FindHomePiece(World->LineTraceMulti(Point, GetActorLocation(), Query)))
        return Distance;
    const double Radius = UCharacterMovementComponent::BodyRadius;
    const auto Hit =
        FindHomePiece(World->SweepMulti(Point, Point + Back * Distance, FCollisionShape::Sphere(Radius), Query));
    constexpr double WallGap = 1;
    return Hit ? std::max(Hit->Time * Distance - WallGap, 0.0) : Distance;
}
