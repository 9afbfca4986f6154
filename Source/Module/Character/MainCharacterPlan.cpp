// The character over the plan.

#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "ModuleBase/Input/InputExtensions.h"
#include "ModuleBase/Input/InputModule.h"
#include "Platform/World/Components/CameraComponent.h"

namespace {

// In cm.
constexpr double NarrowestPlan = 100;
constexpr double WidestPlan = 20'000;
// A notch of the wheel changes the plan's width by a share of itself, so that each takes the same few notches at any
// scale: the base zoom speed, 200, is a quarter of the logarithm, about five notches from a whole home to one room. A
// step of so many cm, as the plan had, took thirty notches for the same and was too coarse when close.
constexpr double ZoomShareOfSpeed = 1.0 / 800;
// The fastest zoom level still takes a few notches over the whole range, of two hundred times.
constexpr double MostZoomShare = 1;

// Forward is up the screen, which is the world's minus Y.
FVector2D ToPlanAxes(const FVector& ForwardAndRight)
{
    return {ForwardAndRight.y, -ForwardAndRight.x};
}

} // namespace

void AMainCharacter::_OnHomeMove(int /*Event*/, const FVector& Value)
{
    const FVector2D Move = ToPlanAxes(Value);
    for (int Axis = 0; Axis < 2; ++Axis)
        if (Move[Axis] != 0)
            HomeMoveInput[Axis] = Move[Axis];
    bHomeMove = true;
}

void AMainCharacter::_OnHomeDragCanvas(int Event, const FVector& Value)
{
    if (bHomeDrag && Event == InputEvent::Hold) {
        HomeDragInput = ToPlanAxes(Value);
    } else if (!bHomeDrag && Event == InputEvent::Press) {
        bHomeDrag = true;
        UInputModule::Get()->SetMouseLock(true, false);
    }
}

bool AMainCharacter::EndCanvasDrag()
{
    if (!std::exchange(bHomeDrag, false))
        return false;
    UInputModule::Get()->SetMouseLock(false, false);
    return true;
}

void AMainCharacter::TickHomeMove(float DeltaSeconds)
{
    if (!std::exchange(bHomeMove, false) && !bHomeDrag)
        return;
    const FVector2D ByKeys = std::exchange(HomeMoveInput, FVector2D(0)) * static_cast<double>(DeltaSeconds);
    const FVector2D ByPointer = std::exchange(HomeDragInput, FVector2D(0)) * static_cast<double>(PointerFrameSeconds);
    MoveBy(FVector(ByKeys + ByPointer, 0), HomeMoveSpeed * HomeOrthoWidth);
}

// The point under the pointer stays where it is.
void AMainCharacter::OnHomeWheel(int /*Event*/, const FVector& Value)
{
    const double Width = Camera->GetOrthoWidth();
    const double Target =
        std::clamp(Width * std::exp(-Value.x * std::min(HomeScaleSpeed * ZoomShareOfSpeed, MostZoomShare)),
                   NarrowestPlan, WidestPlan);
    if (const std::optional<FViewRay> Pointer = UInputModule::Get()->DeprojectMouse())
        SetActorLocation(glm::mix(GetActorLocation(), Pointer->Origin, (Width - Target) / Width));
    SetHomeOrthoWidth(Target);
}

void AMainCharacter::FocusPlanRegion(const FVector2D& Center, const FVector2D& Size)
{
    if (!Math::IsFinite(Size) || Math::SizeSquared(Size) < 1)
        return;
    SetActorLocation(FVector(Center, GetActorLocation().z));
    const double Ratio = GetViewAspectRatio();
    SetHomeOrthoWidth(std::max(Ratio, 1.0) * std::max(Size.x, Size.y));
}

void AMainCharacter::SetHomeOrthoWidth(double Width)
{
    HomeOrthoWidth = static_cast<float>(Width);
    Camera->SetOrthoWidth(Width);
    if (UHomeModule* Home = UHomeModule::Get())
        Home->SetMPC_OrthoWidth(HomeOrthoWidth);
}
