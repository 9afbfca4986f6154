#pragma once

#include "Module/Character/CharacterRoamType.h"
#include "ModuleBase/Input/InputWork.h"
#include "Platform/Scene/SceneView.h"
#include "Platform/World/Character/Character.h"

#include <map>

class AElementActor;
class UCineCameraComponent;
class USpringArmComponent;

// Carries the camera of the 3D scene and of the plan. Its input handlers note what was asked for; its tick does it.
class AMainCharacter : public ACharacter, public IInputWorkNotice, public Global<AMainCharacter> {
public:
    AMainCharacter();

    // Binds the input actions; the loader calls it once.
    void Init();
    // Each work finds the camera as it left it.
    void NoticeWorkType(EInputWorkType Previous, EInputWorkType New) override;

    USpringArmComponent& GetSpringArm() const { return *SpringArm; }
    UCineCameraComponent& GetCamera() const { return *Camera; }
    // Where the camera stands and how it looks: in bird's-eye and third-person view away from the character.
    FSceneView GetCameraView() const;
    // Horizontal, in degrees.
    double GetFieldOfView() const;
    void SetFieldOfView(double Degrees);
    FRotator GetControlRotation() const;
    void SetControlRotation(const FRotator& Rotation);

    ECharacterRoamType GetRoamType() const { return CurrentRoamType; }
    void SetRoamType(ECharacterRoamType Type, bool bForce = false);

    // Both end the gesture and release the mouse, and say whether it was running.
    bool EndRoamLook();
    bool EndCanvasDrag();

    // Sets the element down onto what lies below it, clear of what it overlaps. True when it moved.
    static bool DropElement(AElementActor& Element);

    // Puts the scene's camera where a solution has stored it.
    void InitSceneCamera(const FVector& Location, const FVector& Direction, double FieldOfView);
    // Backs away along the view's direction until the box fits, or else as far as the walls, floors and ceilings
    // around the box allow, when the character stands on the box's side of them; the framed actors do not count.
    void FocusSceneBox(const FBox& Box, const std::vector<const AActor*>& Framed = {});
    void FocusPlanRegion(const FVector2D& Center, const FVector2D& Size);
    // The length in the world that two pixels of the plan span; 0 without a viewport.
    float GetPixelWorldSize(const FVector& Location) const;

    ECharacterRoamType DefaultRoamType = ECharacterRoamType::Fly;
    float BaseRoamMoveSpeed = 1000;
    float BaseRoamLookSpeed = 2;
    float BaseHomeMoveSpeed = 1;
    float BaseHomeScaleSpeed = 200;
    // In cm for each notch of the wheel.
    float ArmLengthSpeed = 100;
    // The radius, in cm, of the tunnel that the bird's-eye view clears between its camera and its pivot.
    float BirdThroughSize = 100;
    // The eye height, in cm, at which the scene is entered from the plan.
    float HomeBackSceneHeight = 170;
    // How far above the ground, in cm, on which the home stands, the camera keeps while it is above it.
    static constexpr double GroundClearance = 10;

    // What the speed settings change: cm a second, plan widths a second, and the plan's zoom for each notch (see the
    // plan's wheel). Walking crosses a room of five metres in under two seconds; at 90 it had taken six.
    float RoamMoveSpeed = 300;
    float HomeMoveSpeed = 0;
    float HomeScaleSpeed = 0;
    bool bLockPitch = false;

    // With the camera's location, and with the control rotation.
    MulticastDelegate<const FVector&> OnLocationChange;
    MulticastDelegate<const FRotator&> OnRotationChange;
    // An Escape that no tool has taken.
    Delegate<void()> OnEscape;

protected:
    void BeginPlay() override;
    void EndPlay() override;
    void Tick(float DeltaSeconds) override;

private:
    void LeaveRoamType();
    void LeaveWork(EInputWorkType Work);
    void EnterPlan();
    void EnterScene();
    bool IsWalking() const;
    void MoveBy(const FVector& Direction, double Distance);
    void AnnounceLocation();
    double GetViewAspectRatio() const;

    void RoamMoveOnInput(int Event, const FVector& Value);
    void _OnRoamLook(int Event, const FVector& Value);
    void OnRoamWheel(int Event, const FVector& Value);
    void TickRoamMove(float DeltaSeconds);
    void TickRoamLook();
    void UpdateThrough();
    // The bird's-eye camera tilts no further up than to where it would meet the ground.
    void KeepOrbitAboveGround();
    // How far from the point, up to the distance, the eye can stand on the way back from it without a piece of the home
    // between them; the whole distance when the character already stands beyond such a piece from the point.
    double FindFreeDistance(const FVector& Point, const FVector& Back, double Distance,
                            const std::vector<const AActor*>& Ignored) const;

    void _OnHomeMove(int Event, const FVector& Value);
    void _OnHomeDragCanvas(int Event, const FVector& Value);
    void OnHomeWheel(int Event, const FVector& Value);
    void TickHomeMove(float DeltaSeconds);
    void SetHomeOrthoWidth(double Width);

    // Until the scene has a view, stands in the room that was worked on, or else in the home's largest room.
    void ChooseFirstSceneView();
    void OnSoftwareESC(int Event, const FVector& Value);
    // Sets the selection down; no undo step, but the solution counts as changed.
    void OnElementDown(int Event, const FVector& Value);
    void _OnSceneFocus(int Event, const FVector& Value);
    // Tab while the plan is drawn.
    void KeyOnOnUserTab();

    USpringArmComponent* SpringArm;
    UCineCameraComponent* Camera;

    ECharacterRoamType CurrentRoamType = ECharacterRoamType::Fly;
    double BirdArmLength = 1000;
    double ThirdArmLength = 100;
    bool bRoamMove = false;
    // Forward, right and up; only the signs count.
    FVector RoamMoveInput{0};
    bool bRoamLook = false;
    // Yaw and pitch, as the pointer's offset in pixels.
    FVector2D RoamLookInput{0};
    float RoamLookSpeed = 0;

    bool bHomeMove = false;
    bool bHomeDrag = false;
    // Along the world's X and Y, from the keys and from the pointer.
    FVector2D HomeMoveInput{0};
    FVector2D HomeDragInput{0};
    float HomeOrthoWidth = 2000;

    std::map<EInputWorkType, FVector> WorkLocations;
    FRotator SceneRotation;
    std::optional<ECharacterRoamType> SceneRoamType;
    // The scene's view was given, or has shown the home: entering the scene keeps it.
    bool bSceneViewChosen = false;
};
