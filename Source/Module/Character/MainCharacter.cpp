#include "Module/Character/MainCharacter.h"

#include "Module/Canvas/CanvasGridMesh.h"
#include "Module/Home/Brush/HomePartBrush.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Scene/SceneModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Mesh/ElementActorHome.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/UI/Style.h"
#include "Platform/World/Character/SpringArmComponent.h"
#include "Platform/World/Components/CameraComponent.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

namespace {

constexpr double StartFieldOfView = 90;
constexpr FVector FirstWorkLocation{0, 0, 170};
constexpr double LowestPlanCamera = 1000;
// Straight down, with the world's X to the right and its Y down the screen.
constexpr FRotator PlanControlRotation{.Pitch = 270};
constexpr FRotator PlanCameraRotation{.Roll = 270};

} // namespace

AMainCharacter::AMainCharacter()
    : SpringArm(CreateComponent<USpringArmComponent>("SpringArm")),
      Camera(CreateComponent<UCineCameraComponent>("Camera"))
{
    bCanEverTick = true;
    SpringArm->AttachToComponent(GetRootComponent());
    SpringArm->bUsePawnControlRotation = true;
    Camera->AttachToComponent(SpringArm);
    Camera->OrthoBackground = Style::Color("PlanPaper");
}

void AMainCharacter::BeginPlay()
{
    ACharacter::BeginPlay();
    UInputModule::AddWorkNotice(this);
    if (APlayerController* Player = GetController()) {
        Player->SetShowMouseCursor(true);
        Player->bEnableClickEvents = true;
    }
    SetGlobal(this);
    GetWorld()->SpawnActor<ACanvasGridMesh>();

    if (RoamMoveSpeed == 0)
        RoamMoveSpeed = BaseRoamMoveSpeed;
    RoamLookSpeed = BaseRoamLookSpeed;
    HomeMoveSpeed = BaseHomeMoveSpeed;
    HomeScaleSpeed = BaseHomeScaleSpeed;
    GetCharacterMovement().OnMoved.Add(this, &AMainCharacter::AnnounceLocation);
    // A solution that opens in the scene has its home built after the scene was entered. A home built again has new
    // walls, which the bird's-eye view sees through as it saw through the old ones.
    if (UHomeModule* Home = UHomeModule::Get())
        Home->LayerManager->OnElementActorsChange.Add(this, [this] {
            if (UInputModule::Get() && UInputModule::Get()->GetNowWorkType() == EInputWorkType::Scene) {
                ChooseFirstSceneView();
                UpdateThrough();
            }
        });
}

void AMainCharacter::EndPlay()
{
    ACharacter::EndPlay();
    SetGlobal(nullptr);
}

void AMainCharacter::Init()
{
    struct Binding {
        std::vector<EInputActionType> Actions;
        int EventMask;
        void (AMainCharacter::*Handler)(int, const FVector&);
    };
    using enum EInputActionType;
    using namespace InputEvent;
    const Binding Bindings[] = {
        {{RoamForward, RoamBack, RoamLeft, RoamRight, RoamUp, RoamDown}, Hold, &AMainCharacter::RoamMoveOnInput},
        {{RoamLook}, Press | Hold, &AMainCharacter::_OnRoamLook},
        {{RoamWheel}, Hold, &AMainCharacter::OnRoamWheel},
        {{SceneFocus}, Press, &AMainCharacter::_OnSceneFocus},
        {{HomeForward, HomeBack, HomeLeft, HomeRight}, Hold, &AMainCharacter::_OnHomeMove},
        {{HomeDragCanvas}, Press | Hold, &AMainCharacter::_OnHomeDragCanvas},
        {{HomeWheel}, Hold, &AMainCharacter::OnHomeWheel},
        {{SoftwareESC}, Press, &AMainCharacter::OnSoftwareESC},
        {{ElementDown}, Press, &AMainCharacter::OnElementDown},
    };
    for (const Binding& Row : Bindings) {
        for (const EInputActionType Action : Row.Actions) {
            if (UInputFunction* Function = UInputModule::Get()->NewFunction(Action, Row.EventMask))
                Function->OnInputValue.Bind(this, Row.Handler);
            else
                Log(ELogLevel::Error, "no input function for the action", static_cast<int>(Action));
        }
    }
    if (APlayerController* Player = GetController())
        Player->GetInputComponent().BindKey(EKeys::Tab, ETriggerEvent::Completed, {this, [this] { KeyOnOnUserTab(); }});

    SetHomeOrthoWidth(HomeOrthoWidth);
    SetFieldOfView(StartFieldOfView);
    SetRoamType(DefaultRoamType, true);
}

void AMainCharacter::Tick(float DeltaSeconds)
{
    TickRoamMove(DeltaSeconds);
    TickHomeMove(DeltaSeconds);
    TickRoamLook();
}

FSceneView AMainCharacter::GetCameraView() const
{
    return Camera->GetCameraView();
}

double AMainCharacter::GetFieldOfView() const
{
    return Camera->GetFieldOfView();
}

void AMainCharacter::SetFieldOfView(double Degrees)
{
    Camera->SetFieldOfView(Degrees);
}

FRotator AMainCharacter::GetControlRotation() const
{
    return GetController() ? GetController()->GetControlRotation() : FRotator();
}

void AMainCharacter::SetControlRotation(const FRotator& Rotation)
{
    if (APlayerController* Player = GetController())
        Player->SetControlRotation(Rotation);
}

void AMainCharacter::SetRoamType(ECharacterRoamType Type, bool bForce)
{
    if (Type == CurrentRoamType && !bForce)
        return;
    LeaveRoamType();
    CurrentRoamType = Type;

    using enum ECharacterRoamType;
    GetCharacterMovement().SetMovementMode(IsWalking() ? EMovementMode::Walking : EMovementMode::Flying);
    SpringArm->SetTargetArmLength(Type == Bird ? BirdArmLength : Type == Third ? ThirdArmLength : 0);
    SpringArm->SetDoCollisionTest(Type == Third);
    GetCharacterMovement().StopMovementImmediately();
    KeepOrbitAboveGround();
}

void AMainCharacter::LeaveRoamType()
{
    if (CurrentRoamType == ECharacterRoamType::Bird) {
        UElementModule::Get()->ClearThrough();
        BirdArmLength = SpringArm->GetTargetArmLength();
    } else if (CurrentRoamType == ECharacterRoamType::Third) {
        ThirdArmLength = SpringArm->GetTargetArmLength();
    }
}

void AMainCharacter::NoticeWorkType(EInputWorkType Previous, EInputWorkType New)
{
    LeaveWork(Previous);
    SetActorLocation(WorkLocations.try_emplace(New, FirstWorkLocation).first->second);
    if (New == EInputWorkType::Scene)
        EnterScene();
    else if (New != EInputWorkType::Global)
        EnterPlan();
}

void AMainCharacter::LeaveWork(EInputWorkType Work)
{
    // The next work would not know that it has to release the mouse.
    EndRoamLook();
    EndCanvasDrag();
    if (Work != EInputWorkType::Global)
        WorkLocations[Work] = GetActorLocation();
    if (Work == EInputWorkType::Scene) {
        LeaveRoamType();
        SceneRotation = GetControlRotation();
        SceneRoamType = CurrentRoamType;
    }
}

void AMainCharacter::EnterPlan()
{
    SetRoamType(ECharacterRoamType::Fly, true);
    bRoamMove = false;
    RoamMoveInput = FVector(0);
    RoamLookInput = FVector2D(0);

    SetControlRotation(PlanControlRotation);
    Camera->SetRelativeRotation(PlanCameraRotation);
    Camera->ProjectionMode = ECameraProjectionMode::Orthographic;
    const FVector Location = GetActorLocation();
    SetActorLocation({Location.x, Location.y, std::max(Location.z, LowestPlanCamera)});
}

void AMainCharacter::EnterScene()
{
    Camera->SetRelativeRotation({});
    Camera->ProjectionMode = ECameraProjectionMode::Perspective;
    SetControlRotation(SceneRotation);
    SetRoamType(SceneRoamType.value_or(DefaultRoamType), true);
    ChooseFirstSceneView();
}

namespace {

// The room that the first view of the scene stands in: its middle, and whether it covers a point.
struct FFirstRoom {
    FVector2D Middle{0};
    std::function<bool(const FVector2D&)> Covers;
};

// The room that was worked on in the plan; else, where the scene opened without the plan, as a solution or a share
// opens, the largest floor of the 3D home on the storey that the plan last showed.
std::optional<FFirstRoom> FindFirstRoom(const UHomeModule& Home, double Floor, double Height)
{
    if (const RoomPtr Room = Home.GetFocusRoom())
        return FFirstRoom{Room->LabelLocation, [Room](const FVector2D& At) { return Room->Shape.Contains(At); }};
    const AElementActorHome* Largest = nullptr;
    for (const auto& [Id, Actor] : Home.LayerManager->ElementActors) {
        const auto* Piece = Cast<AElementActorHome>(Actor.Get());
        if (!Piece || Piece->GetCoveredArea() <= 0 || Piece->GetCutHeight() < Floor - 1 ||
            Piece->GetCutHeight() >= Floor + Height)
            continue;
        if (!Largest || Piece->GetCoveredArea() > Largest->GetCoveredArea())
            Largest = Piece;
    }
    if (!Largest)
        return std::nullopt;
    const FVector2D Middle = Largest->GetCoveredMiddle();
    if (!Largest->Covers(Middle))
        return std::nullopt;
    return FFirstRoom{Middle, [Largest](const FVector2D& At) { return Largest->Covers(At); }};
}

} // namespace

void AMainCharacter::ChooseFirstSceneView()
{
    // Once the scene has shown the home, its view is the designer's: a visit to the plan keeps it.
    const UHomeModule* Home = UHomeModule::Get();
    if (bSceneViewChosen || !Home)
        return;
    const LayerPtr Layer = Home->LayerManager->GetLayer(Home->LayerManager->EditLevel);
    const double Floor = Layer ? Layer->GetGlobalHeight() : 0;
    const std::optional<FFirstRoom> Room = FindFirstRoom(*Home, Floor, Layer ? Layer->Height->Value : 0);
    if (!Room)
        return;
    bSceneViewChosen = true;
    // The first view stands in the room that was worked on, at eye height, back towards a corner, and looks across
    // its middle: from the middle itself it would face a bare wall at arm's length.
    constexpr double StepLength = 10;
    constexpr double FarthestBack = 2000;
    constexpr double WallGap = 40;
    constexpr double LookHeight = 130;
    const FVector2D Middle = Room->Middle;
    const FVector2D Back = FVector2D(1, 1) / std::sqrt(2.0);
    double Reach = 0;
    while (Reach < FarthestBack && Room->Covers(Middle + Back * (Reach + StepLength)))
        Reach += StepLength;
    const FVector Eye(Middle + Back * std::max(0.0, std::min(Reach * 0.8, Reach - WallGap)),
                      HomeBackSceneHeight + Floor);
    SetActorLocation(Eye);
    SceneRotation = FRotator::FromDirection(Math::SafeNormal(FVector(Middle, Floor + LookHeight) - Eye));
    SetControlRotation(SceneRotation);
}

void AMainCharacter::InitSceneCamera(const FVector& Location, const FVector& Direction, double FieldOfView)
{
    bSceneViewChosen = true;
    if (Math::IsFinite(Location))
        WorkLocations[EInputWorkType::Scene] = Location;
    SetActorLocation(Location);
    SceneRotation = FRotator::FromDirection(Math::SafeNormal(Direction));
    SetControlRotation(SceneRotation);
    SetFieldOfView(FieldOfView);
    SetRoamType(DefaultRoamType);
}

float AMainCharacter::GetPixelWorldSize(const FVector& Location) const
{
    return GetController() ? static_cast<float>(2 * GetController()->GetSceneView().GetPixelWorldSize(Location)) : 0;
}

void AMainCharacter::OnSoftwareESC(int /*Event*/, const FVector& /*Value*/)
{
    // A running drag is broken off first, and Escape means nothing more: the selection and the drawing stay.
    if (UInputModule* Input = UInputModule::Get(); Input && Input->CancelDrags())
        return;
    // What is carried is put down next: a placement, else a material pick-up; only the next Escape ends drawing.
    if (USceneModule* Scene = USceneModule::Get(); Scene && Scene->CancelPut())
        return;
    if (UHomeModule* Home = UHomeModule::Get(); Home && Home->BrushMode != 0)
        return Home->SetBrush(0);
    OnEscape.ExecuteIfBound();
}

void AMainCharacter::KeyOnOnUserTab()
{
    if (const UHomeModule* Home = UHomeModule::Get())
        Home->GetBrush().KeyOnOnUserTab();
}

bool AMainCharacter::IsWalking() const
{
    return CurrentRoamType == ECharacterRoamType::First || CurrentRoamType == ECharacterRoamType::Third;
}

// A walker's way waits for its tick, in which it also falls; a flyer goes at once. Both stop at walls, floors and
// ceilings, and a flyer that is above the ground does not go under it.
void AMainCharacter::MoveBy(const FVector& Direction, double Distance)
{
    if (IsWalking())
        return AddMovementInput(Direction, Distance);
    FVector Offset = Direction * Distance;
    const double Height = GetActorLocation().z;
    if (Height >= GroundClearance && Height + Offset.z < GroundClearance)
        Offset.z = GroundClearance - Height;
    GetCharacterMovement().FlyBy(Offset);
}

void AMainCharacter::AnnounceLocation()
{
    OnLocationChange.Broadcast(Camera->GetComponentLocation());
}

double AMainCharacter::GetViewAspectRatio() const
{
    return GetController() ? GetController()->GetViewAspectRatio() : 1;
}
