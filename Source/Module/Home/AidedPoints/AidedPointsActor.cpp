#include "Module/Home/AidedPoints/AidedPointsActor.h"

#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidget.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "Platform/Core/Assets.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/World/Components/StaticMeshComponent.h"
#include "Platform/World/PlayerController.h"

namespace {

const QString DragEdit = "drag-aided-point";
// A grip is this part of the pixel world size: with the sphere of 100 cm, 25 pixels across.
constexpr float GripScale = 0.125f;
// In logical pixels: how near to a grip's centre a press takes it.
constexpr double GripReach = 12.5;

IElementAidedPointAssistant* AssistantOf(const PartPtr& Part)
{
    if (const WidgetPtr Widget = Part ? Part->GetWidget() : nullptr)
        return Widget.get();
    if (const WallPtr Wall = Part ? Part->GetWall() : nullptr)
        return Wall.get();
    return nullptr;
}

} // namespace

AAidedPointsActor::AAidedPointsActor()
{
    bCanEverTick = true;
    SetRootComponent(CreateComponent<USceneComponent>("RootComponent"));
}

AAidedPointsActor::~AAidedPointsActor()
{
    if (IAidedPointsHost::Get() == this)
        IAidedPointsHost::Set(nullptr);
}

void AAidedPointsActor::BeginPlay()
{
    AActor::BeginPlay();
    IAidedPointsHost::Set(this);
    if (UHomeModule* Home = UHomeModule::Get())
        Home->OnSelectChange.Add(this, [this] { Handle_OnCADSelectChange(); });
}

IElementAidedPointAssistant* AAidedPointsActor::GetAidedTarget() const
{
    return ProviderPart.expired() ? nullptr : Provider;
}

void AAidedPointsActor::Handle_OnCADSelectChange()
{
    const UHomeModule* Home = UHomeModule::Get();
    if (!Home || Home->SelectList.empty())
        return SetAidedPointProvider(nullptr);
    if (bDragging)
        return;
    for (auto Each = Home->SelectList.rbegin(); Each != Home->SelectList.rend(); ++Each) {
        const PartPtr Part = Each->lock();
        const IElementAidedPointAssistant* Assistant = AssistantOf(Part);
        if (Assistant && Assistant->IsAidedPointEnabled())
            return SetAidedPointProvider(Part);
    }
    SetAidedPointProvider(nullptr);
}

void AAidedPointsActor::SetAidedPointProvider(const PartPtr& Part, bool bEndEdit)
{
    if (!Part && bDragging)
        EndDrag(bEndEdit);
    ProviderPart = Part;
    Provider = AssistantOf(Part);
    if (USceneComponent* Root = GetRootComponent())
        Root->SetVisibility(Provider != nullptr, true);
    RebuildAidedPoints();
}

void AAidedPointsActor::RebuildAidedPoints()
{
    for (UStaticMeshComponent* Grip : std::exchange(Grips, {}))
        Grip->DestroyComponent();
    mCurAidedPointCOM = nullptr;
    IElementAidedPointAssistant* Target = GetAidedTarget();
    if (!Target)
        return;
    const std::shared_ptr<UStaticMesh> Sphere = LoadAsset<UStaticMesh>("/Engine/BasicShapes/Sphere");
    const int Count = std::clamp(Target->GetAidedPointCount(), 0, 255);
    const float Scale = GetGripScale();
    for (int Index = 0; Index < Count; ++Index) {
        const QString Name = QString("AP_%1").arg(Index);
        auto* Grip = CreateComponent<UStaticMeshComponent>(Name);
        Grip->ComponentTags = {Name};
        Grip->bHelper = true;
        Grip->SetStaticMesh(Sphere);
        Grip->AttachToComponent(GetRootComponent());
        Grip->RegisterComponent();
        Grip->SetWorldScale3D(FVector(Scale));
        Grips.push_back(Grip);
    }
    Target->UpdateAidedEditPoints();
}

UStaticMeshComponent* AAidedPointsActor::GetAidedPointCOM(int Id) const
{
    return Id >= 0 && Id < std::ssize(Grips) ? Grips[Id] : nullptr;
}

void AAidedPointsActor::SetAidedPointLocation(int Index, const FVector& Location)
{
    if (bDragging && Index == CurrentIndex)
        return;
    if (UStaticMeshComponent* Grip = GetAidedPointCOM(Index))
        Grip->SetWorldLocation(Location);
}

float AAidedPointsActor::GetGripScale() const
{
    const AMainCharacter* Me = AMainCharacter::Get();
    const USceneComponent* Root = GetRootComponent();
    return Me ? GripScale * Me->GetPixelWorldSize(Root ? Root->GetComponentLocation() : FVector(0)) : 0;
}

void AAidedPointsActor::Tick(float DeltaSeconds)
{
    AActor::Tick(DeltaSeconds);
    UpdateScale();
    UpdateAidedPointDrag();
}

void AAidedPointsActor::UpdateScale()
{
    const float Scale = GetGripScale();
    for (UStaticMeshComponent* Grip : Grips)
        Grip->SetWorldScale3D(FVector(Scale));
}

int AAidedPointsActor::FindGripUnderMouse() const
{
    const APlayerController* Controller = UInputModule::Get()->GetController();
    if (!Controller || !GetAidedTarget())
        return -1;
    const FVector2D Mouse = UInputModule::Get()->ViewMousePosition;
    for (int Index = 0; Index < std::ssize(Grips); ++Index) {
        const std::optional<FVector2D> OnScreen =
            Controller->ProjectWorldToScreen(Grips[Index]->GetComponentLocation());
        if (OnScreen && glm::distance(*OnScreen, Mouse) <= GripReach)
            return Index;
    }
    return -1;
}

bool AAidedPointsActor::OnPress()
{
    const int Index = FindGripUnderMouse();
    if (Index < 0)
        return false;
    if (!std::exchange(bDragging, true))
        UStackModule::Get()->BeginStack(DragEdit);
    CurrentIndex = Index;
    mCurAidedPointCOM = Grips[Index];
    LastMousePosition = UInputModule::Get()->ViewMousePosition;
    return true;
}

void AAidedPointsActor::EndDrag(bool bEndEdit)
{
    if (!std::exchange(bDragging, false))
        return;
    if (bEndEdit)
        UStackModule::Get()->EndStack(DragEdit);
    mCurAidedPointCOM = nullptr;
    CurrentIndex = 0;
}

void AAidedPointsActor::UpdateAidedPointDrag()
{
    IElementAidedPointAssistant* Target = GetAidedTarget();
    if (!Target) {
        // The part went while its grip was held.
        if (bDragging)
            EndDrag(true);
        return;
    }
    const UInputModule& Input = *UInputModule::Get();
    if (bDragging && !Input.GetButton(EInputButton::Left).bPressed) {
        Target->UpdateAidedEditPoints();
        EndDrag(true);
        // The part is reshaped: the bar, the pages and these grips follow.
        UHomeModule::Get()->OnSelectChange.Broadcast();
        return;
    }
    const FVector2D Mouse = Input.ViewMousePosition;
    const FVector2D Direction = Target->GetAidedPointConstraintDirection(CurrentIndex);
    const APlayerController* Controller = Input.GetController();
    if (bDragging && Direction != FVector2D(0) && Controller && mCurAidedPointCOM) {
        const std::optional<FViewRay> From = Controller->DeprojectScreenPosition(LastMousePosition);
        const std::optional<FViewRay> To = Controller->DeprojectScreenPosition(Mouse);
        if (From && To) {
            const double Along = glm::dot(FVector2D(To->Origin - From->Origin), Direction);
            const FVector Offset(Direction * Along, 0);
            mCurAidedPointCOM->SetWorldLocation(mCurAidedPointCOM->GetComponentLocation() + Offset);
            const float Length = static_cast<float>(glm::length(FVector2D(Offset)) * (Along < 0 ? -1 : 1));
            if (Length != 0)
                Target->ApplyAidedPointOffseting(CurrentIndex, Length);
        }
    }
    LastMousePosition = Mouse;
}
