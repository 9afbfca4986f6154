#include "Module/SceneTool/SceneToolGizmo.h"

#include "Module/Character/MainCharacter.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Stack/StackElement.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Element/Mesh/ElementBoundingBox.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/Scene/Material.h"
#include "Platform/World/Components/CameraComponent.h"
#include "Platform/World/Components/LineBatchComponent.h"
#include "Platform/World/HitResult.h"
#include "Platform/World/World.h"

namespace {

constexpr QLatin1StringView HandleProfile("SceneToolGizmo");
constexpr QLatin1StringView NoCollision("NoCollision");

// The handles, in the collision root's units, which the root scales to keep their size on the screen.
struct FBoxHandleRow {
    int Mode;
    int Axes;
    FVector HalfExtents;
};

constexpr FBoxHandleRow MoveHandles[] = {
    {GizmoMode::Move, GizmoAxis::X, {23, 3, 3}}, {GizmoMode::Move, GizmoAxis::Y, {3, 23, 3}},
    {GizmoMode::Move, GizmoAxis::Z, {3, 3, 23}}, {GizmoMode::Move, GizmoAxis::XY, {6, 6, 0}},
    {GizmoMode::Move, GizmoAxis::XZ, {6, 0, 6}}, {GizmoMode::Move, GizmoAxis::YZ, {0, 6, 6}},
};
constexpr double MoveSphereRadius = 5.5;
constexpr FBoxHandleRow ScaleHandles[] = {
    {GizmoMode::Scale, GizmoAxis::X, {18, 3, 3}},   {GizmoMode::Scale, GizmoAxis::Y, {3, 18, 3}},
    {GizmoMode::Scale, GizmoAxis::Z, {3, 3, 18}},   {GizmoMode::Scale, GizmoAxis::XY, {13, 13, 0}},
    {GizmoMode::Scale, GizmoAxis::XZ, {13, 0, 13}}, {GizmoMode::Scale, GizmoAxis::YZ, {0, 13, 13}},
    {GizmoMode::Scale, GizmoAxis::XYZ, {4, 4, 4}},
};
constexpr float RingRadius = 57;

std::shared_ptr<UMaterialInterface> UnlitMaterial(bool bVertexColor)
{
    FMaterialModel Model;
    Model.Shading = EShadingModel::Unlit;
    Model.BaseColor = Colors::White;
    if (bVertexColor) {
        Model.Blend = EBlendMode::Translucent;
        Model.bUseVertexColor = true;
        Model.bTwoSided = true;
    }
    return std::make_shared<UMaterialInterface>(Model);
}

const std::vector<AElementActor*>& SelectedActors()
{
    static const std::vector<AElementActor*> None;
    const UOutlineModule* Outline = UOutlineModule::Get();
    return Outline ? Outline->GetSelectActorList() : None;
}

AElementActor* FirstSelected()
{
    const std::vector<AElementActor*>& Selected = SelectedActors();
    return Selected.empty() ? nullptr : Selected.front();
}

void BroadcastGizmoChange()
{
    if (USceneToolModule* Tools = USceneToolModule::Get())
        Tools->OnGizmoChange.Broadcast();
}

} // namespace

ASceneToolGizmo::ASceneToolGizmo() = default;

bool ASceneToolGizmo::IsOrthographicView()
{
    const AMainCharacter* Me = AMainCharacter::Get();
    return Me && Me->GetCamera().ProjectionMode == ECameraProjectionMode::Orthographic;
}

bool ASceneToolGizmo::IsActive() const
{
    if (IsOrthographicView())
        return bShown;
    return bShown && bHasTarget && Mode != GizmoMode::None;
}

bool ASceneToolGizmo::IsModeRefused() const
{
    for (const AElementActor* Element : SelectedActors()) {
        const auto Found = RefusedModes.find(static_cast<int>(Element->GetActorType()));
        if (Found != RefusedModes.end() && std::ranges::count(Found->second, Mode) > 0)
            return true;
    }
    return false;
}

void ASceneToolGizmo::BeginPlay()
{
    AActor::BeginPlay();
    if (UElementModule* Elements = UElementModule::Get())
        Elements->OnTransformChange.Add(this, [this](bool bUpdate) { _UpdateLocation(bUpdate); });
    LockSteps = {{GizmoMode::Move, 5}, {GizmoMode::Scale, 25}, {GizmoMode::Rotate, 45}};
    Mode = GizmoMode::Move;
    State = std::make_shared<SceneToolGizmoState>();
    InitMaterials();

    auto* Root = CreateComponent<USceneComponent>();
    SetRootComponent(Root);
    Root->RegisterComponent();
    LineBatch = CreateComponent<ULineBatchComponent>();
    LineBatch->bHelper = true;
    LineBatch->AttachToComponent(Root);
    LineBatch->RegisterComponent();
    CollisionRootComponent = CreateComponent<USceneComponent>();
    CollisionRootComponent->AttachToComponent(Root);
    CollisionRootComponent->RegisterComponent();

    for (const FBoxHandleRow& Row : MoveHandles)
        AddBoxHandle(Row.Mode, Row.Axes, Row.HalfExtents);
    auto* Sphere = CreateComponent<USceneToolSphereComponent>();
    Sphere->AttachToComponent(CollisionRootComponent);
    Sphere->RegisterComponent();
    Sphere->SetCollisionProfileName(NoCollision);
    Sphere->GizmoMode = GizmoMode::Move;
    Sphere->HandleAxes = GizmoAxis::XYZ;
    Sphere->SetSphereRadius(MoveSphereRadius);
    Handles.push_back(Sphere);
    for (const FBoxHandleRow& Row : ScaleHandles)
        AddBoxHandle(Row.Mode, Row.Axes, Row.HalfExtents);
    for (const int Axis : {GizmoAxis::X, GizmoAxis::Y, GizmoAxis::Z})
        AddRotateHandle(GizmoMode::Rotate, Axis, RingRadius);

    RefusedModes = {{static_cast<int>(EElementActorType::Template), {GizmoMode::Scale}},
                    {static_cast<int>(EElementActorType::Light), {GizmoMode::Scale}}};
    NoticeSelection();
    UpdateHandleCollision();
}

void ASceneToolGizmo::EndPlay()
{
    HoverHandle = nullptr;
    AActor::EndPlay();
}

void ASceneToolGizmo::InitMaterials()
{
    const std::shared_ptr<UMaterialInterface> Arrow = UnlitMaterial(false);
    const auto Tinted = [&](const FLinearColor& Color) {
        std::shared_ptr<UMaterialInstanceDynamic> Made = UMaterialInstanceDynamic::Create(Arrow);
        Made->SetVectorParameterValue("GizmoColor", Color);
        DynamicMaterialList.push_back(Made);
        return Made;
    };
    State->XMaterial = Tinted(State->AxisColorX);
    State->YMaterial = Tinted(State->AxisColorY);
    State->ZMaterial = Tinted(State->AxisColorZ);
    State->CurrentAxisMaterial = Tinted(FLinearColor::FromSrgb(State->CurrentColor));
    State->OpaquePlaneMaterial = Tinted(Colors::White);
    State->TransparentPlaneMaterial = UnlitMaterial(true);
    State->GridMaterial = UnlitMaterial(true);
    MaterialList = {State->TransparentPlaneMaterial, State->GridMaterial};
}

void ASceneToolGizmo::AddBoxHandle(int InMode, int Axes, const FVector& HalfExtents)
{
    if (!CollisionRootComponent)
        return;
    auto* Handle = CreateComponent<USceneToolBoxComponent>();
    Handle->AttachToComponent(CollisionRootComponent);
    Handle->RegisterComponent();
    Handle->SetCollisionProfileName(NoCollision);
    Handle->GizmoMode = InMode;
    Handle->HandleAxes = Axes;
    Handle->SetHandleExtent(HalfExtents, true);
    Handles.push_back(Handle);
}

void ASceneToolGizmo::AddRotateHandle(int InMode, int Axes, float Radius)
{
    if (!CollisionRootComponent)
        return;
    auto* Handle = CreateComponent<USceneToolRotateComponent>();
    Handle->AttachToComponent(CollisionRootComponent);
    Handle->RegisterComponent();
    Handle->SetCollisionProfileName(NoCollision);
    Handle->GizmoMode = InMode;
    Handle->HandleAxes = Axes;
    Handle->bHomeView = true;
    Handle->FacingAxes = FVector(0);
    Handle->HandleScale = Radius;
    Handle->SetHandleExtent(Handle->GetPlaneAxes(), true);
    Handles.push_back(Handle);
}

void ASceneToolGizmo::SetMode(int NewMode)
{
    Mode = NewMode;
    ApplyActivityChange();
}

void ASceneToolGizmo::SetShow(bool bShow)
{
    if (bShow == bShown)
        return;
    bShown = bShow;
    ApplyActivityChange();
}

void ASceneToolGizmo::SetSpace(bool bLocal)
{
    if (bLocal == bLocalSpace || Mode == GizmoMode::Scale)
        return;
    bLocalSpace = bLocal;
    State->bLocalSpace = bLocal;
    BroadcastGizmoChange();
    _UpdateRotation();
}

void ASceneToolGizmo::SetLock(bool bLock)
{
    if (bLock && !IsLocked(Mode))
        LockModes.push_back(Mode);
    if (!bLock)
        std::erase(LockModes, Mode);
    BroadcastGizmoChange();
}

float ASceneToolGizmo::GetLockStep() const
{
    const auto Found = LockSteps.find(Mode);
    if (!IsLocked(Mode) || !IsActive() || Found == LockSteps.end())
        return 0;
    return Mode == GizmoMode::Scale ? static_cast<float>(Found->second) / 100 : static_cast<float>(Found->second);
}

void ASceneToolGizmo::NoticeSelection()
{
    const AElementActor* Target = FirstSelected();
    const bool bUsable = Target && !Target->bFrozen && !Target->bHidden;
    if (bUsable != bHasTarget) {
        bHasTarget = bUsable;
        ApplyActivityChange();
    } else {
        _UpdateLocation(true);
    }
    SetActorHiddenInGame(!bUsable);
}

void ASceneToolGizmo::ApplyActivityChange()
{
    State->bLocalSpace = Mode == GizmoMode::Scale || bLocalSpace;
    UpdateHandleCollision();
    _UpdateLocation(true);
    if (bDragging && !IsActive())
        EndDrag();
    BroadcastGizmoChange();
}

void ASceneToolGizmo::UpdateHandleCollision()
{
    for (ISceneToolDragInterface* Handle : Handles)
        Handle->GetHandleComponent().SetCollisionProfileName(Handle->GizmoMode == Mode ? HandleProfile : NoCollision);
}

FVector ASceneToolGizmo::GetTargetLocation() const
{
    if (const AElementActor* Target = FirstSelected())
        return Target->LocationParam->Value;
    return GetRootComponent() ? GetRootComponent()->GetComponentLocation() : FVector(0);
}

void ASceneToolGizmo::_UpdateLocation(bool bUpdate)
{
    if (!bUpdate || !GetRootComponent())
        return;
    const FVector Target = GetTargetLocation();
    if (!IsOrthographicView() && !Math::IsNearlyEqual(Target, GetActorLocation()))
        SetActorLocation(Target);
    _UpdateRotation();
    if (CollisionRootComponent && Math::IsFinite(State->DrawScale) && !Math::IsNearlyZero(State->DrawScale, 0))
        CollisionRootComponent->SetWorldScale3D(State->DrawScale);
}

void ASceneToolGizmo::_UpdateRotation()
{
    if (bDragging || !CollisionRootComponent)
        return;
    FQuat Rotation{1, 0, 0, 0};
    if (const AElementActor* Target = FirstSelected(); Target && (Mode == GizmoMode::Scale || bLocalSpace))
        Rotation = FRotator::FromEuler(Target->RotateParam->Value).Quaternion();
    State->CustomCoordSystem = glm::mat4_cast(Rotation);
    CollisionRootComponent->SetWorldRotation(Rotation);
}

bool ASceneToolGizmo::UpdateHover()
{
    if (bDragging || !IsActive()) {
        bHovering = false;
        return false;
    }
    const UInputModule* Input = UInputModule::Get();
    if (!Input || !GetWorld())
        return bHovering = false;
    const FTraceLine Line = Input->GetMouseTraceLine(FTraceLine::FullLength);
    HoverHandle = nullptr;
    // Seen from above, the plan turns only about the vertical: the two upright rings are edge-on lines through the
    // middle, which must not catch a press on what the ring frames.
    const bool bPlan = IsOrthographicView() && Mode == GizmoMode::Rotate;
    for (const FHitResult& Hit :
         GetWorld()->LineTraceMulti(Line.Start, Line.End, FCollisionQuery::ByObjectTypes({ECollisionChannel::Gizmo}))) {
        auto* Handle = dynamic_cast<ISceneToolDragInterface*>(Hit.Component);
        if (!Handle || Handle->GizmoMode != Mode || (bPlan && Handle->HandleAxes != GizmoAxis::Z))
            continue;
        if (Handle->AcceptsHit(Hit.ImpactPoint))
            HoverHandle = Handle;
        break;
    }
    bHovering = HoverHandle != nullptr;
    State->CurrentAxis = HoverHandle ? HoverHandle->HandleAxes : GizmoAxis::None;
    return bHovering;
}

bool ASceneToolGizmo::HandleDrag(int Phase)
{
    // A release always ends a running drag, whatever has become of the gizmo meanwhile.
    if (Phase == 2 && bDragging) {
        EndDrag();
        return true;
    }
    if (bDragging && !IsActive()) {
        EndDrag();
        return false;
    }
    if (!IsActive() || IsModeRefused())
        return false;
    switch (Phase) {
    case 0:
        // A press whose release never came ends that drag first, so that it is still one undo step.
        if (bDragging)
            EndDrag();
        if (HoverHandle)
            BeginDrag();
        return bDragging;
    case 1:
        if (bDragging)
            _DragHandle();
        return bDragging;
    case 2:
        EndDrag();
        return false;
    default:
        return bDragging;
    }
}

void ASceneToolGizmo::BeginDrag()
{
    bDragging = true;
    State->bDragging = true;
    _BeginHandleDrag();
    const UOutlineModule* Outline = UOutlineModule::Get();
    if (!Outline || Outline->GetSelectActorList().empty())
        return;
    DragStartTransforms.clear();
    for (const AElementActor* Element : Outline->GetSelectActorList())
        if (const UOutlineElement* Entry = Outline->FindElement(Element))
            DragStartTransforms[Entry->GetID()] = UStackElementTransform::GetTransform(*Element);
}

void ASceneToolGizmo::EndDrag()
{
    const bool bWasDragging = bDragging;
    bDragging = false;
    State->bDragging = false;
    _UpdateLocation(true);
    if (IsOrthographicView())
        OnOrthoRotateEnd.Broadcast();
    for (AElementActor* Element : SelectedActors())
        if (auto* Box = dynamic_cast<IElementBoundingBox*>(Element))
            Box->SetRayBoxVisible(false);
    // Also when the selection has gone meanwhile: what the drag moved is still one step back.
    if (bWasDragging && !DragStartTransforms.empty())
        if (UStackModule* Stack = UStackModule::Get())
            Stack->AddElementTransformStack(DragStartTransforms);
    DragStartTransforms.clear();
}

void ASceneToolGizmo::CancelDrag()
{
    if (!bDragging)
        return;
    StringMap<FTransform> Before = std::exchange(DragStartTransforms, {});
    EndDrag();
    if (!Before.empty())
        UStackModule::PutBackElementTransforms(Before);
    _UpdateLocation(true);
}
