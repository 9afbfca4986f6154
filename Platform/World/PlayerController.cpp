#include "Platform/World/PlayerController.h"

#include "Platform/Core/Tasks.h"
#include "Platform/World/Components/CameraComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/Input/ViewportInput.h"

namespace {

constexpr double DegreesPerTurnInput = 2.5;
constexpr double SteepestPitch = 89.9;

// Null in a world that runs without a window.
ViewportInput* FindViewportInput()
{
    return Engine::Get() ? &Engine::Get()->GetInput() : nullptr;
}

} // namespace

void APlayerController::Possess(APawn* NewPawn)
{
    Pawn = NewPawn;
    if (NewPawn)
        NewPawn->Controller = this;
}

void APlayerController::EndPlay()
{
    SetShowMouseCursor(true);
    AActor::EndPlay();
}

bool APlayerController::IsInputKeyDown(const FKey& Key) const
{
    const ViewportInput* Input = FindViewportInput();
    const bool bBetweenFrames = Input && !FramePause::IsPaused();
    return bBetweenFrames && Key.IsModifierKey() ? Input->IsHeldNow(Key) : InputSystem.IsKeyDown(Key);
}

void APlayerController::InputKey(const FKey& Key, bool bDown)
{
    if (bEnableClickEvents && Key == EKeys::LeftMouseButton)
        if (const std::optional<FHitResult> Hit = GetHitResultUnderCursor())
            (bDown ? Hit->Actor->OnClicked : Hit->Actor->OnReleased).Broadcast(Hit->Actor, Key);
    if (bDown)
        InputSystem.PressKey(Key);
    else
        InputSystem.ReleaseKey(Key);
}

void APlayerController::InputMouseMove(const FVector2D& Position, const FVector2D& Motion)
{
    MousePosition = bShowMouseCursor ? Position : MousePosition + Motion;
    InputSystem.AddAxisInput(EKeys::Mouse2D, FVector(Motion, 0));
    OnMouseMove.Broadcast(MousePosition);
}

FIntPoint APlayerController::GetViewportSize() const
{
    const QSize Size = Engine::Get() ? Engine::Get()->GetWindow().size() : QSize(0, 0);
    return {Size.width(), Size.height()};
}

void APlayerController::SetMousePosition(const FVector2D& Position)
{
    MousePosition = Position;
    if (!bShowMouseCursor)
        return;
    if (ViewportInput* Input = FindViewportInput())
        Input->MoveCursor(Position);
    OnMouseMove.Broadcast(MousePosition);
}

void APlayerController::SetShowMouseCursor(bool bShow)
{
    bShowMouseCursor = bShow;
    if (ViewportInput* Input = FindViewportInput())
        Input->SetCursorCaptured(!bShow);
}

FSceneView APlayerController::GetSceneView() const
{
    const UCameraComponent* Camera = Pawn ? Pawn->FindComponent<UCameraComponent>() : nullptr;
    FSceneView View = Camera ? Camera->GetCameraView() : FSceneView{.Rotation = ControlRotation};
    if (const Engine* Running = Engine::Get()) {
        View.Size = Running->GetWindow().size();
        View.DevicePixelRatio = Running->GetWindow().devicePixelRatio();
    }
    return View;
}

double APlayerController::GetViewAspectRatio() const
{
    const FVector2D Size = GetViewportSize();
    return Size.x > 0 && Size.y > 0 ? Size.x / Size.y : 1;
}

std::optional<FViewRay> APlayerController::DeprojectScreenPosition(const FVector2D& Position) const
{
    const FSceneView View = GetSceneView();
    return View.Size.isEmpty() ? std::nullopt : std::optional(View.Deproject(Position));
}

FTraceLine APlayerController::GetTraceLine(const FVector2D& Position, double Length) const
{
    const FSceneView View = GetSceneView();
    if (View.Size.isEmpty())
        return {};
    const FViewRay Ray = View.Deproject(Position);
    return {View.GetPickRay(Position).Origin, Ray.Origin + Ray.Direction * Length};
}

std::optional<FHitResult> APlayerController::GetHitResultUnderCursor(ECollisionChannel Channel) const
{
    const FTraceLine Line = GetTraceLine(MousePosition);
    return GetWorld()->LineTraceSingle(Line.Start, Line.End, FCollisionQuery::ByChannel(Channel));
}

void APlayerController::SetControlRotation(const FRotator& Rotation)
{
    if (!Math::IsFinite(Rotation.Euler()))
        return;
    ControlRotation = Rotation;
    OnControlRotationChange.Broadcast();
}

void APlayerController::AddYawInput(double Amount)
{
    FRotator Turned = ControlRotation;
    Turned.Yaw = Math::ClampAxis(Turned.Yaw + Amount * DegreesPerTurnInput);
    SetControlRotation(Turned);
}

void APlayerController::AddPitchInput(double Amount)
{
    FRotator Turned = ControlRotation;
    const double Pitch = Math::NormalizeAxis(Turned.Pitch) - Amount * DegreesPerTurnInput;
    Turned.Pitch = Math::ClampAxis(glm::clamp(Pitch, -SteepestPitch, SteepestPitch));
    SetControlRotation(Turned);
}
