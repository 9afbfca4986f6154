// The module's life, the work switch and the brush.
#include "Module/Home/HomeModule.h"

#include "Module/Canvas/CanvasModule.h"
#include "Module/Character/MainCharacter.h"
#include "Module/Home/AidedPoints/AidedPointsActor.h"
#include "Module/Home/Brush/HomePartBrush.h"
#include "Module/Home/HomeMouse.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/Parts/HomePartWidget.h"
#include "Module/Home/ScaleBox/OrthoScaleBoundBox.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/World/World.h"

namespace {

// In cm: what stands this far below or above the edited storey still shows in the plan.
constexpr float LayerCutSlack = 20;

bool IsThreeDimensional(EInputWorkType Work)
{
    return Work == EInputWorkType::Scene || Work == EInputWorkType::Design;
}

} // namespace

UHomeModule::UHomeModule() : IInputWorkBase(EInputWorkType::Home, std::make_shared<HomeMouse>())
{
    bCanEverTick = true;
}

UHomeModule::~UHomeModule() = default;

void UHomeModule::BeginPlay()
{
    ManagerComponent::BeginPlay();
    UInputModule::AddWorkNotice(this, 1);
    UInputModule::SortWorkNotice();
    Brush = std::make_shared<HomePartBrush>();
    AidedPoints = GetWorld()->SpawnActor<AAidedPointsActor>();
    ScaleBox = GetWorld()->SpawnActor<AOrthoScaleBoundBox>();
    LayerManager->OnLeaveLayer.Add(this, [this] { OnLeaveLayer(); });
    LayerManager->OnEnterLayer.Add(this, [this] { OnEnterLayer(); });
    // A home built again, or that of another solution, whose storeys may differ, is cut as it comes.
    LayerManager->OnElementActorsChange.Add(this, [this] {
        if (const UInputModule* Input = UInputModule::Get())
            ApplyLayerCut(Input->GetNowWorkType());
    });
    if (UInputFunction* Focus = UInputModule::Get()->NewFunction(EInputActionType::HomeFocus, InputEvent::Release))
        Focus->OnInput.Bind(this, [this](int) { _OnHomeFocus(); });
    else
        Log(ELogLevel::Error, "HomeFocus");
    if (UInputFunction* Delete = UInputModule::Get()->NewFunction(EInputActionType::HomeDelete, InputEvent::Release))
        Delete->OnInput.Bind(this, [this](int) { ToggleDelete(); });
    else
        Log(ELogLevel::Error, "HomeDelete");
    // The key is taken, so that it reaches nothing else in the plan; the plan bar's button switches inside drawing.
    if (UInputFunction* Inside =
            UInputModule::Get()->NewFunction(EInputActionType::HomeInsideSwitch, InputEvent::Release))
        Inside->OnInput.Bind(this, [](int) {});
    else
        Log(ELogLevel::Error, "HomeInsideSwitch");
}

void UHomeModule::EndPlay()
{
    ResetBrush();
    UInputModule::RemoveWorkNotice(this);
    ManagerComponent::EndPlay();
}

HomeLayerContent* UHomeModule::GetEditContent()
{
    return Get() ? Get()->LayerManager->EditContent.get() : nullptr;
}

AAidedPointsActor* UHomeModule::GetAidedPointsActor() const
{
    return AidedPoints;
}

std::vector<PartPtr> UHomeModule::GetLayerParts() const
{
    std::vector<PartPtr> Parts;
    const HomeLayerContent* Content = GetEditContent();
    if (!Content)
        return Parts;
    Parts.assign(Content->Walls.begin(), Content->Walls.end());
    for (const auto& [Id, Room] : Content->Rooms)
        Parts.push_back(Room);
    Parts.insert(Parts.end(), Content->AloneWidgets.begin(), Content->AloneWidgets.end());
    return Parts;
}

void UHomeModule::_OnHomeFocus()
{
    std::vector<PartPtr> Parts = GetSelectedParts();
    if (Parts.empty())
        Parts = GetLayerParts();
    FBox2D Bounds;
    for (const PartPtr& Part : Parts) {
        FVector2D Centre{0};
        FVector2D Size{0};
        if (Part->GetBoundBox(Centre, Size))
            Bounds += FBox2D(Centre - Size / 2.0, Centre + Size / 2.0);
    }
    if (AMainCharacter* Me = AMainCharacter::Get(); Me && Bounds.bIsValid)
        Me->FocusPlanRegion(Bounds.GetCenter(), Bounds.GetSize());
}

AOrthoScaleBoundBox* UHomeModule::GetScaleBox() const
{
    return ScaleBox.Get();
}

bool UHomeModule::IsHelperDragging() const
{
    return (AidedPoints && AidedPoints->IsDragging()) || (ScaleBox && ScaleBox->IsDragging());
}

void UHomeModule::NoticeWorkType(EInputWorkType /*Previous*/, EInputWorkType New)
{
    // The grips go with the work they were shown in.
    if (AidedPoints)
        AidedPoints->SetAidedPointProvider(nullptr);
    if (LayerManager->EditContent && New != EInputWorkType::Home) {
        // What was typed or dragged last goes to the script before the parts are dropped.
        EndDrawing();
        TickComponent(0);
        LayerManager->ReleaseEditLayer();
    }
    // Both works show the 3D home; the plan may have dropped it on a switch of storeys.
    if (IsThreeDimensional(New) && LayerManager->ElementActors.empty() && !LayerManager->IsBuilding())
        LayerManager->BuildElementActors(UStackModule::Get()->IsNeedSave());
    if (New == EInputWorkType::Home) {
        OnBrushChange.Broadcast();
        UCanvasModule::Get()->CanvasMode = EInputWorkType::Home;
        UCanvasModule::Get()->ClearAll();
        LayerManager->InitEditLayer();
        Brush->Reset();
        ClearSelect();
    }
    ApplyLayerCut(New);
}

void UHomeModule::ApplyLayerCut(EInputWorkType Work) const
{
    UElementModule* Elements = UElementModule::Get();
    if (!Elements)
        return;
    const auto CutTo = [Elements](const HomeLayer& Layer) {
        const float Floor = Layer.GetGlobalHeight();
        Elements->SetLayerRange(Floor - LayerCutSlack, Floor + Layer.Height->Value + LayerCutSlack);
    };
    if (Work == EInputWorkType::Home && LayerManager->EditContent) {
        CutTo(*LayerManager->EditContent->Layer);
    } else if (Work == EInputWorkType::Design) {
        // The design work looks down on the home as the plan does, so it shows the storey last edited in the plan and
        // nothing of the others: from above, the floor of the storey over it would hide it whole.
        if (const LayerPtr Layer = LayerManager->GetLayer(LayerManager->EditLevel))
            CutTo(*Layer);
        else
            Elements->SetLayerRange(0, 0);
    } else if (Work == EInputWorkType::Scene) {
        Elements->SetLayerRange(0, 0);
    }
    CutHome();
}

void UHomeModule::CutHome() const
{
    const UElementModule* Elements = UElementModule::Get();
    const bool bCut = Elements && Elements->GetLayerRange().IsActive();
    for (AElementActor* Actor : LayerManager->GetElementActors()) {
        Actor->bRangeCut = bCut;
        Actor->UpdateHidden();
    }
}

void UHomeModule::SetBrush(int Mode)
{
    if (Mode == 4)
        return Log(ELogLevel::Error, "widgets are placed through SetWidgetBrush");
    BrushMode = Mode;
    OnBrushChange.Broadcast();
    if (BrushMode != 0)
        Brush->Start(BrushMode, BrushValue);
    else
        Brush->Reset();
}

void UHomeModule::SetWidgetBrush(int WidgetType, std::shared_ptr<FWidgetBrushOverride> Preset)
{
    BrushValue = WidgetType;
    BrushMode = 4;
    BrushWidgetPreset = std::move(Preset);
    OnBrushChange.Broadcast();
    Brush->Start(4, WidgetType);
}

void UHomeModule::EndDrawing()
{
    if (BrushMode == 0)
        return;
    BrushMode = 0;
    OnBrushChange.Broadcast();
    // A listener that hears of the end may have handed over to another mode, which then starts in place of a reset.
    if (BrushMode != 0)
        Brush->Start(BrushMode, BrushValue);
    else
        Brush->Reset();
}

void UHomeModule::ResetBrush()
{
    LayerManager->ReleaseEditLayer();
    BrushMode = 0;
    if (!Brush)
        return;
    OnBrushChange.Broadcast();
    if (BrushMode != 0)
        Brush->Start(BrushMode, BrushValue);
    else
        Brush->Reset();
    BrushMode = 0;
}

bool UHomeModule::ConfirmBrushPoint()
{
    if (BrushMode == 0)
        return false;
    Brush->Confirm();
    return true;
}

bool UHomeModule::MoveBrushToMouse()
{
    if (BrushMode == 0)
        return false;
    if (const std::optional<FViewRay> Ray = UInputModule::Get()->DeprojectMouse())
        Brush->Move(FVector2D(Ray->Origin));
    return true;
}

bool UHomeModule::MoveBrushToPoint(const FVector2D& Point)
{
    if (BrushMode == 0)
        return false;
    Brush->Move(Point + Brush->GetInsideOffset());
    return true;
}

void UHomeModule::SetInsideDraw(bool bInside)
{
    bInsideDraw = bInside;
}

RoomPtr UHomeModule::GetFocusRoom() const
{
    RoomPtr Largest;
    const auto Consider = [&](const RoomPtr& Room) {
        if (Room && (!Largest || Room->AreaSize > Largest->AreaSize))
            Largest = Room;
    };
    for (const PartPtr& Part : GetSelectedParts())
        Consider(Part->GetRoom());
    if (Largest)
        return Largest;
    if (const HomeLayerContent* Content = GetEditContent())
        for (const auto& [Id, Room] : Content->Rooms)
            Consider(Room);
    return Largest;
}

// After an undo, a redo or a storey switch the parts are new: nothing may point at the old ones. The selection holds
// them only weakly; it is let go when the storey is entered again, where the views are told.
void UHomeModule::OnLeaveLayer()
{
    HoverPart = nullptr;
    bPartDragging = false;
    DragSnapPoint = nullptr;
    DragSnapWall = nullptr;
    // An undo or a storey switch took the part; the grip's edit is not finished.
    if (AidedPoints)
        AidedPoints->SetAidedPointProvider(nullptr, false);
}

// A half-drawn wall or rectangle began at parts that are gone: the same mode starts afresh.
void UHomeModule::OnEnterLayer()
{
    // What was selected is gone with the parts that the storey held: the page and the bar let it go too.
    ClearSelect();
    if (!Brush || !Brush->GetCurrentState() || BrushMode == 0 || BrushMode == 4)
        return;
    Brush->Reset();
    Brush->Start(BrushMode, BrushValue);
}
