#pragma once

#include "Platform/Scene/SceneView.h"
#include "Platform/World/HitResult.h"
#include "Platform/World/Input/InputSystem.h"
#include "Platform/World/Pawn.h"

// The player's hand in the world. Screen positions are logical pixels from the viewport's top left corner.
class APlayerController : public AActor {
public:
    void Possess(APawn* NewPawn);

    UInputComponent& GetInputComponent() { return *InputComponent; }
    UInputSystem& GetInputSystem() { return InputSystem; }

    // Within a frame, as of the event being played. A widget's handler between frames gets the modifiers of now.
    bool IsInputKeyDown(const FKey& Key) const;
    void InputKey(const FKey& Key, bool bDown);
    void InputMouseMove(const FVector2D& Position, const FVector2D& Motion);

    FIntPoint GetViewportSize() const;
    FVector2D GetMousePosition() const { return MousePosition; }
    void SetMousePosition(const FVector2D& Position);
    // While the cursor is hidden, the pointer's position adds up the mouse's motion and knows no edges.
    void SetShowMouseCursor(bool bShow);
    bool IsMouseCursorShown() const { return bShowMouseCursor; }

    // Through the pawn's camera, in the viewport's size.
    FSceneView GetSceneView() const;
    // Width over height; 1 without a viewport.
    double GetViewAspectRatio() const;
    // Nothing without a viewport. In an orthographic view the ray starts in the camera's own plane.
    std::optional<FViewRay> DeprojectScreenPosition(const FVector2D& Position) const;
    // Nothing for a point behind the camera, or without a viewport.
    std::optional<FVector2D> ProjectWorldToScreen(const FVector& Point) const { return GetSceneView().Project(Point); }
    // From where the picture begins, also behind an orthographic camera, to a length ahead of the camera.
    FTraceLine GetTraceLine(const FVector2D& Position, double Length = FTraceLine::FullLength) const;
    std::optional<FHitResult> GetHitResultUnderCursor(ECollisionChannel Channel = ECollisionChannel::Visibility) const;

    const FRotator& GetControlRotation() const { return ControlRotation; }
    void SetControlRotation(const FRotator& Rotation);
    // The view turns right and down for positive amounts, and stops short of looking straight up or down.
    void AddYawInput(double Amount);
    void AddPitchInput(double Amount);

    // The left button raises OnClicked and OnReleased of the actor under the pointer, ahead of any action.
    bool bEnableClickEvents = false;
    // How far the pointer travels from a press before that is a drag.
    double DragThreshold = 4;
    MulticastDelegate<const FVector2D&> OnMouseMove;
    MulticastDelegate<> OnControlRotationChange;

protected:
    void EndPlay() override;

private:
    WeakObject<APawn> Pawn;
    UInputComponent* InputComponent = CreateComponent<UInputComponent>("InputComponent");
    UInputSystem InputSystem{*InputComponent};
    FVector2D MousePosition{0};
    FRotator ControlRotation;
    bool bShowMouseCursor = true;
};
