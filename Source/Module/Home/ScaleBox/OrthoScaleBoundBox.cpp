#include "Module/Home/ScaleBox/OrthoScaleBoundBox.h"

#include "Module/Canvas/CanvasMesh.h"
#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartWidget.h"
#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolGizmoState.h"
#include "Module/SceneTool/SceneToolModule.h"
#include "Module/Stack/StackElement.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Outline/OutlineObject.h"
#include "Platform/Core/Assets.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/World/Components/CameraComponent.h"
#include "Platform/World/Components/StaticMeshComponent.h"
#include "Platform/World/DebugDraw.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

namespace {

using enum AOrthoScaleBoundBox::EHandle;
using EHandle = AOrthoScaleBoundBox::EHandle;

const QString DragEdit = "drag-element";
// The plane is 100 across: a handle of a tenth of the pixel world size is 20 pixels square.
constexpr float HandleScale = 0.1f;
const FLinearColor FrameColor = FLinearColor::FromSrgb({.B = 255, .G = 255, .R = 0});

struct FHandleInfo {
    EHandle Handle;
    const char* Name;
    FVector2D Offset;
};

// In the order they are made; the offsets are in the frame's axes, +X up on the plan and +Y right.
const FHandleInfo HandleInfos[] = {
    {UpLeft, "UpLeft", {1, -1}},
    {UpRight, "UpRight", {1, 1}},
    {MiddleLeft, "MiddleLeft", {0, -1}},
    {MiddleRight, "MiddleRight", {0, 1}},
    {BottomLeft, "BottomLeft", {-1, -1}},
    {BottomRight, "BottomRight", {-1, 1}},
    {Up, "Up", {1, 0}},
    {Bottom, "Bottom", {-1, 0}},
};

bool IsOrthoView()
{
    return ASceneToolGizmo::IsOrthographicView();
}

ASceneToolGizmo* Gizmo()
{
    return USceneToolModule::Get() ? USceneToolModule::Get()->GetGizmo() : nullptr;
}

float PixelWorldSize(const FVector& At)
{
    const AMainCharacter* Me = AMainCharacter::Get();
    return Me ? Me->GetPixelWorldSize(At) : 0;
}

bool IsHiddenOrFrozen(const AActor& Actor)
{
    const auto* Element = Cast<AElementActor>(&Actor);
    return Actor.IsHidden() || (Element && (Element->bHidden || Element->bFrozen));
}

FVector Mid(const FVector& A, const FVector& B)
{
    return (A + B) / 2.0;
}

QString OutlineID(const AElementActor& Element)
{
    const UOutlineElement* Entry = UOutlineModule::Get() ? UOutlineModule::Get()->FindElement(&Element) : nullptr;
    return Entry ? Entry->GetID() : QString();
}

std::shared_ptr<UMaterialInterface> HandleMaterial()
{
    static const auto Material = std::make_shared<UMaterialInterface>(
        FMaterialModel{.Shading = EShadingModel::Unlit,
                       .BaseColor = FLinearColor::FromSrgb({.B = 255, .G = 255, .R = 255}),
                       .bTwoSided = true});
    return Material;
}

} // namespace

AOrthoScaleBoundBox::AOrthoScaleBoundBox()
{
    bCanEverTick = true;
    SetRootComponent(CreateComponent<USceneComponent>("RootComponent"));
    const std::shared_ptr<UStaticMesh> Plane = LoadAsset<UStaticMesh>("/Engine/BasicShapes/Plane");
    for (const FHandleInfo& Info : HandleInfos) {
        auto* Handle = CreateComponent<UStaticMeshComponent>(Info.Name);
        Handle->bHelper = true;
        Handle->SetRelativeLocation(FVector(Info.Offset * 100.0, 0));
        Handle->AttachToComponent(GetRootComponent());
        Handle->SetCollisionProfileName("NoCollision");
        if (Plane) {
            Handle->SetStaticMesh(Plane);
            Handle->SetMaterial(0, HandleMaterial());
        }
        Handles[static_cast<int>(Info.Handle)] = Handle;
    }
    UpdateScale(0.1f);
    GetRootComponent()->SetVisibility(false, true);
}

void AOrthoScaleBoundBox::BeginPlay()
{
    AActor::BeginPlay();
    if (UOutlineModule* Outline = UOutlineModule::Get())
        Outline->OnSelectChange.Add(this, [this] { OnOutlineSelectActorChange(); });
}

UStaticMeshComponent* AOrthoScaleBoundBox::GetHandle(EHandle Handle) const
{
    return Handles[static_cast<int>(Handle)];
}

FVector AOrthoScaleBoundBox::GetHandleLocation(EHandle Handle) const
{
    const UStaticMeshComponent* Component = GetHandle(Handle);
    return Component ? Component->GetComponentLocation() : FVector(0);
}

void AOrthoScaleBoundBox::UpdateScale(float Scale)
{
    for (UStaticMeshComponent* Handle : Handles)
        if (Handle)
            Handle->SetRelativeScale3D(FVector(Scale));
}

void AOrthoScaleBoundBox::OnOutlineSelectActorChange()
{
    if (!IsOrthoView())
        return;
    const UOutlineModule& Outline = *UOutlineModule::Get();
    const std::vector<AElementActor*>& Selected = Outline.GetSelectActorList();
    // A beam or a pillar is no element of the outline: its binding belongs to the plan's selection.
    const bool bBoundElement = Cast<AElementActor>(BindActor.Get()) != nullptr;
    if (Selected.empty()) {
        if (bBoundElement) {
            Unbind();
            UHomeModule::Get()->ClearSelect();
        }
        return;
    }
    if (AActor* Bound = BindActor.Get(); bBoundElement && IsHiddenOrFrozen(*Bound)) {
        // Unbinding clears the outline's selection, so nothing is left to bind.
        Unbind();
        UHomeModule::Get()->ClearSelect();
        return;
    }
    AElementActor* First = Selected.front();
    if (First && First != BindActor.Get() && !IsHiddenOrFrozen(*First))
        SetBindActor(First);
}

void AOrthoScaleBoundBox::Unbind()
{
    if (ASceneToolGizmo* Ring = std::exchange(bBound, false) ? Gizmo() : nullptr) {
        Ring->SetShow(false);
        Ring->GetState()->RingClearance = 0;
    }
    if (bDragging)
        SetDragging(false);
    if (bTurning)
        EndTurn();
    BindActor = nullptr;
    ActiveHandle = None;
    GetRootComponent()->SetVisibility(false, true);
    if (UOutlineModule* Outline = UOutlineModule::Get(); Outline && !Outline->GetSelectObjectList().empty())
        Outline->ClearSelect();
}

void AOrthoScaleBoundBox::SetBindActor(AActor* Actor)
{
    if (!Actor || !Actor->GetWorld())
        return Unbind();
    if (Actor == BindActor.Get())
        return;
    if (IsDragging())
        SetBindActor(nullptr);
    BindActor = Actor;
    bBound = true;
    bool bOwnExtent = true;
    GetBoundExtent(bOwnExtent);
    if (!bOwnExtent)
        UHomeModule::Get()->OnScaleBoxBind.Broadcast();
    if (auto* Element = Cast<AElementActor>(Actor); Element && UOutlineModule::Get()) {
        const std::vector<AElementActor*>& Selected = UOutlineModule::Get()->GetSelectActorList();
        if (std::ranges::find(Selected, Element) == Selected.end())
            UOutlineModule::Get()->DoSelectByActor(Element);
    }
    UpdateVertex();
    GetRootComponent()->SetVisibility(IsOrthoView(), true);
    if (ASceneToolGizmo* Ring = Gizmo()) {
        if (Ring->GetMode() != GizmoMode::Rotate)
            Ring->SetMode(GizmoMode::Rotate);
        Ring->SetActorLocation(FVector(FVector2D(GetCentre()), Ring->GetActorLocation().z));
        Ring->SetShow(true);
        // A beam or pillar is no element of the outline, whose empty selection would hide the ring.
        Ring->SetActorHiddenInGame(false);
    }
}

FVector AOrthoScaleBoundBox::GetCentre() const
{
    return Mid(GetHandleLocation(Up), GetHandleLocation(Bottom));
}

FBox AOrthoScaleBoundBox::TryGetRenderDataFromMeshCOM() const
{
    FBox Merged;
    const AActor* Actor = BindActor.Get();
    if (!Actor)
        return Merged;
    for (const UStaticMeshComponent* Mesh : Actor->GetComponents<UStaticMeshComponent>())
        if (Mesh->GetStaticMesh())
            Merged += Mesh->GetStaticMesh()->GetBounds();
    return Merged;
}

FVector AOrthoScaleBoundBox::GetBoundExtent(bool& bOwnExtent) const
{
    const AActor* Actor = BindActor.Get();
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    const FVector Extent = Root ? Root->GetLocalBounds().GetExtent() : FVector(0);
    bOwnExtent = glm::length(Extent) > 1e-8;
    if (bOwnExtent)
        return Extent;
    // An element's root is bare: its meshes give its size.
    FBox Meshes = TryGetRenderDataFromMeshCOM();
    if (!Meshes.bIsValid && Actor)
        for (const UMeshComponent* Mesh : Actor->GetComponents<UMeshComponent>())
            Meshes += Mesh->GetLocalBounds();
    return Meshes.GetExtent();
}

void AOrthoScaleBoundBox::UpdateVertex()
{
    const AActor* Actor = BindActor.Get();
    if (!Actor || bDragging)
        return;
    bool bOwnExtent = true;
    const FVector Extent = GetBoundExtent(bOwnExtent);
    const USceneComponent* Root = Actor->GetRootComponent();
    FVector Centre = Root ? Root->GetComponentLocation() : FVector(0);
    if (!bOwnExtent) {
        // The frame is centred on the meshes, which need not be centred on the pivot.
        const FTransform Transform = Actor->GetActorTransform();
        const FBox Meshes = TryGetRenderDataFromMeshCOM();
        Centre = Transform.TransformPosition(Meshes.bIsValid ? Meshes.GetCenter() : FVector(0));
    }
    Centre.z += 2 * Extent.z + 1;
    const FVector Scale = Root ? Root->GetComponentTransform().Scale3D : FVector(1);
    const FRotator Rotation = Root ? Root->GetComponentRotation() : FRotator{};
    const FVector2D Half(Extent.x * std::abs(Scale.x), Extent.y * std::abs(Scale.y));
    SetActorRotation(FRotator{.Yaw = Rotation.Yaw});
    for (const FHandleInfo& Info : HandleInfos)
        GetHandle(Info.Handle)
            ->SetWorldLocation(Centre + FRotator{.Yaw = Rotation.Yaw}.RotateVector(FVector(Info.Offset * Half, 0)));
}

void AOrthoScaleBoundBox::Tick(float DeltaSeconds)
{
    AActor::Tick(DeltaSeconds);
    USceneComponent* Root = GetRootComponent();
    if (!IsOrthoView()) {
        Root->SetVisibility(false, true);
        return;
    }
    const float PixelWorld = PixelWorldSize(Root->GetComponentLocation());
    UpdateScale(HandleScale * PixelWorld);
    AActor* Actor = BindActor.Get();
    bool bShow = false;
    if (Actor && !Actor->IsHidden()) {
        const auto* Element = Cast<AElementActor>(Actor);
        bShow = !Element || Element->GetActorType() != EElementActorType::Template;
        if (bShow)
            UpdateVertex();
    } else if (bBound) {
        Unbind();
    }
    Root->SetVisibility(bShow, true);
    if (bShow)
        DrawFrame(PixelWorld);
    if (ASceneToolGizmo* Ring = Gizmo(); Ring && bShow && !Ring->IsDragging()) {
        Ring->SetActorLocation(FVector(FVector2D(GetCentre()), Ring->GetActorLocation().z));
        // The ring lies round the frame: a drag that starts inside the footprint moves what it frames.
        Ring->GetState()->RingClearance =
            glm::distance(FVector2D(GetCentre()), FVector2D(GetHandleLocation(EHandle::UpRight)));
        if (Ring->IsHidden())
            Ring->SetActorHiddenInGame(false);
    }

    const UInputModule* Input = UInputModule::Get();
    const bool bHeld = Input && Input->GetButton(EInputButton::Left).bPressed;
    if (bDragging && !bHeld) {
        EndHandleDrag();
    } else if (bDragging) {
        const APlayerController* Controller = Input->GetController();
        const FVector2D Mouse = Input->ViewMousePosition;
        const std::optional<FViewRay> From =
            Controller ? Controller->DeprojectScreenPosition(LastMousePosition) : std::nullopt;
        const std::optional<FViewRay> To = Controller ? Controller->DeprojectScreenPosition(Mouse) : std::nullopt;
        if (From && To)
            DragHandle(To->Origin - From->Origin);
        LastMousePosition = Mouse;
    }
}

void AOrthoScaleBoundBox::DrawFrame(float PixelWorld) const
{
    FDebugDraw& Draw = GetWorld()->GetDebugDraw();
    const float Thickness = 2.5f;
    const FVector Lower(0, 0, 1);
    const EHandle Ring[] = {UpLeft, UpRight, BottomRight, BottomLeft};
    for (int Index = 0; Index < 4; ++Index)
        Draw.DrawLine(GetHandleLocation(Ring[Index]) - Lower, GetHandleLocation(Ring[(Index + 1) % 4]) - Lower,
                      FrameColor, 0, EDepthGroup::Foreground, Thickness);
    if (PixelWorld <= 0)
        return;
    // Each handle is edged in the frame's colour, so that it shows on a light floor.
    const FRotator Turn = GetActorRotation();
    const double Half = 100 * HandleScale * PixelWorld / 2;
    const FVector2D Corners[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    for (const FHandleInfo& Info : HandleInfos) {
        const FVector At = GetHandleLocation(Info.Handle) + Lower;
        for (int Index = 0; Index < 4; ++Index)
            Draw.DrawLine(At + Turn.RotateVector(FVector(Corners[Index] * Half, 0)),
                          At + Turn.RotateVector(FVector(Corners[(Index + 1) % 4] * Half, 0)), FrameColor, 0,
                          EDepthGroup::Foreground, 1.5f);
    }
}

bool AOrthoScaleBoundBox::IsHover() const
{
    return BindActor.Get() && GetRootComponent()->IsVisible() && FindHandleUnderMouse() != None;
}

EHandle AOrthoScaleBoundBox::FindHandleUnderMouse() const
{
    const UInputModule* Input = UInputModule::Get();
    const APlayerController* Controller = Input ? Input->GetController() : nullptr;
    if (!Controller || !BindActor.Get())
        return None;
    // Half the handle's 20 pixels, and a little more to be kind to the hand.
    constexpr double Reach = 11;
    for (const FHandleInfo& Info : HandleInfos) {
        const std::optional<FVector2D> OnScreen = Controller->ProjectWorldToScreen(GetHandleLocation(Info.Handle));
        if (OnScreen && glm::all(glm::lessThanEqual(glm::abs(*OnScreen - Input->ViewMousePosition), FVector2D(Reach))))
            return Info.Handle;
    }
    return None;
}

bool AOrthoScaleBoundBox::OnPress()
{
    if (!BindActor.Get() || !GetRootComponent()->IsVisible() || IsDragging())
        return false;
    if (const ASceneToolGizmo* Ring = Gizmo(); Ring && (Ring->IsHovering() || Ring->IsDragging()))
        return Log(ELogLevel::Version, "is hover gizmos..."), false;
    const EHandle Handle = FindHandleUnderMouse();
    if (Handle == None)
        return false;
    LastMousePosition = UInputModule::Get()->ViewMousePosition;
    BeginHandleDrag(Handle);
    return true;
}

void AOrthoScaleBoundBox::RecordStart()
{
    TransformsBefore.clear();
    bPartChanged = false;
    if (const auto* Element = Cast<AElementActor>(BindActor.Get()))
        if (const QString ID = OutlineID(*Element); !ID.isEmpty())
            TransformsBefore[ID] = UStackElementTransform::GetTransform(*Element);
}

void AOrthoScaleBoundBox::SetDragging(bool bValue)
{
    if (std::exchange(bDragging, bValue) == bValue)
        return;
    if (bValue)
        return RecordStart();
    ActiveHandle = None;
    if (!TransformsBefore.empty())
        UStackModule::Get()->AddElementTransformStack(TransformsBefore);
    if (std::exchange(bPartChanged, false)) {
        UStackModule::Get()->BeginStack(DragEdit);
        UStackModule::Get()->EndStack(DragEdit);
    }
}

void AOrthoScaleBoundBox::BeginHandleDrag(EHandle Handle)
{
    if (!BindActor.Get() || Handle == None)
        return;
    SetDragging(true);
    ActiveHandle = Handle;
}

void AOrthoScaleBoundBox::EndHandleDrag()
{
    SetDragging(false);
    UpdateVertex();
}

void AOrthoScaleBoundBox::MoveHandle(EHandle Handle, const FVector2D& Offset)
{
    UStaticMeshComponent* Component = GetHandle(Handle);
    Component->SetWorldLocation(Component->GetComponentLocation() + FVector(Offset, 0));
}

void AOrthoScaleBoundBox::DragHandle(const FVector& Delta)
{
    if (!bDragging || ActiveHandle == None)
        return;
    const FRotator Rotation = GetActorRotation();
    const FVector2D F(Rotation.GetForwardVector());
    const FVector2D G(Rotation.GetRightVector());
    const FVector2D D(Delta);
    const FVector2D AlongF = glm::dot(D, F) * F;
    const FVector2D AlongG = glm::dot(D, G) * G;
    switch (ActiveHandle) {
    case Up:
    case Bottom: {
        const EHandle Edge[] = {ActiveHandle, ActiveHandle == Up ? UpLeft : BottomLeft,
                                ActiveHandle == Up ? UpRight : BottomRight};
        for (const EHandle Each : Edge)
            MoveHandle(Each, AlongF);
        break;
    }
    case MiddleLeft:
    case MiddleRight: {
        const EHandle Edge[] = {ActiveHandle, ActiveHandle == MiddleLeft ? UpLeft : UpRight,
                                ActiveHandle == MiddleLeft ? BottomLeft : BottomRight};
        for (const EHandle Each : Edge)
            MoveHandle(Each, AlongG);
        break;
    }
    case UpLeft:
        MoveHandle(UpLeft, D), MoveHandle(UpRight, AlongF), MoveHandle(BottomLeft, AlongG);
        break;
    case UpRight:
        MoveHandle(UpRight, D), MoveHandle(BottomRight, AlongG), MoveHandle(UpLeft, AlongF);
        break;
    case BottomLeft:
        MoveHandle(BottomLeft, D), MoveHandle(BottomRight, AlongF), MoveHandle(UpLeft, AlongG);
        break;
    case BottomRight:
        MoveHandle(BottomRight, D), MoveHandle(UpRight, AlongG), MoveHandle(BottomLeft, AlongF);
        break;
    case None:
        break;
    }
    UpdateRelativePosition();
    ApplyScale();
}

void AOrthoScaleBoundBox::UpdateRelativePosition()
{
    const auto Place = [this](EHandle Handle, EHandle A, EHandle B) {
        GetHandle(Handle)->SetWorldLocation(Mid(GetHandleLocation(A), GetHandleLocation(B)));
    };
    const bool bCorner = ActiveHandle >= UpLeft;
    if (ActiveHandle == MiddleLeft || ActiveHandle == MiddleRight || bCorner) {
        Place(Up, UpLeft, UpRight);
        Place(Bottom, BottomLeft, BottomRight);
    }
    if (ActiveHandle == Up || ActiveHandle == Bottom || bCorner) {
        Place(MiddleLeft, UpLeft, BottomLeft);
        Place(MiddleRight, UpRight, BottomRight);
    }
}

void AOrthoScaleBoundBox::ApplyScale()
{
    AActor* Actor = BindActor.Get();
    if (!Actor || !bDragging)
        return;
    bool bOwnExtent = true;
    const FVector Extent = GetBoundExtent(bOwnExtent);
    const USceneComponent* Root = Actor->GetRootComponent();
    const FVector Current = Root ? Root->GetComponentTransform().Scale3D : FVector(1);
    // A mirrored actor stays mirrored.
    const auto Factor = [](double Length, double Half, double Sign) {
        return static_cast<double>(static_cast<float>(Length / (2 * Half))) * (Sign < 0 ? -1 : 1);
    };
    const FVector Scale(
        Factor(glm::distance(GetHandleLocation(Up), GetHandleLocation(Bottom)), Extent.x, Current.x),
        Factor(glm::distance(GetHandleLocation(MiddleLeft), GetHandleLocation(MiddleRight)), Extent.y, Current.y),
        Current.z);
    if (!Math::IsFinite(Scale))
        return;
    const FVector Centre = Mid(GetHandleLocation(Up), GetHandleLocation(Bottom));
    if (auto* Element = Cast<AElementActor>(Actor)) {
        AElementActor::OfferValue(*Element->ScaleParam, Scale);
        // The pivot need not be the meshes' centre: the frame's centre moves, and the element with it, in the plan.
        const FVector MeshCentre = Element->GetActorTransform().TransformPosition(
            bOwnExtent ? FVector(0) : TryGetRenderDataFromMeshCOM().GetCenter());
        const FVector2D Shift = FVector2D(Centre) - FVector2D(MeshCentre);
        AElementActor::OfferValue(*Element->LocationParam, Element->LocationParam->Value + FVector(Shift, 0));
    } else {
        Actor->SetActorScale3D(Scale);
        if (const WidgetPtr Widget = [&] {
                for (const WidgetPtr& Each : UHomeModule::Get()->GetLayerWidgets())
                    if (Each->Proxy && Each->Proxy->Actor.Get() == Actor)
                        return Each;
                return WidgetPtr();
            }())
            Widget->Location = FVector2D(Centre);
        Actor->SetActorLocation(FVector(FVector2D(Centre), Actor->GetActorLocation().z));
    }
    bPartChanged |= SignBoundParts();
}

bool AOrthoScaleBoundBox::SignBoundParts() const
{
    const AActor* Actor = BindActor.Get();
    bool bAny = false;
    if (Actor && UHomeModule::GetEditContent())
        for (const WidgetPtr& Widget : UHomeModule::Get()->GetLayerWidgets())
            if (Widget->Proxy && Widget->Proxy->Actor.Get() == Actor) {
                Widget->SignChange();
                bAny = true;
            }
    return bAny;
}

void AOrthoScaleBoundBox::BeginTurn()
{
    if (!BindActor.Get() || bTurning)
        return;
    bTurning = true;
    bPartChanged = false;
}

void AOrthoScaleBoundBox::SignTurn()
{
    bPartChanged |= SignBoundParts();
}

void AOrthoScaleBoundBox::EndTurn()
{
    if (!std::exchange(bTurning, false))
        return;
    if (std::exchange(bPartChanged, false)) {
        UStackModule::Get()->BeginStack(DragEdit);
        UStackModule::Get()->EndStack(DragEdit);
    }
}
