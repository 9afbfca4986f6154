#include "Module/Home/Parts/HomePartWidget.h"

#include "Module/Canvas/CanvasModule.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeWork.h"
#include "Module/Home/Parts/HomePartWidgetAlone.h"
#include "Module/Home/Parts/HomePartWidgetPoint.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "Module/Home/Parts/HomePartWidgetWallU.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Scene/Material.h"

namespace {

constexpr float AidedPointHeight = 100;
constexpr float LeastHeight = 20;

} // namespace

EHomeWidgetPlaceType HomePartWidget::GetPlaceTypeFor(EHomeWidgetType Type)
{
    using enum EHomeWidgetType;
    switch (Type) {
    case LHole:
    case LWindow:
    case LTable:
        return EHomeWidgetPlaceType::Point;
    case UHole:
    case UWindow:
    case UTable:
        return EHomeWidgetPlaceType::WallU;
    case Beam:
    case Pillar:
        return EHomeWidgetPlaceType::Alone;
    default:
        return EHomeWidgetPlaceType::Wall;
    }
}

WidgetPtr HomePartBase::GetWidget()
{
    return As<HomePartWidget>();
}

HomePartWidget::HomePartWidget(EHomeWidgetType InType, EHomeWidgetPlaceType InPlaceType, bool bInPreview)
    : HomePartBase(EHomePartType::Widget, bInPreview), WidgetType(InType), PlaceType(InPlaceType)
{
}

HomePartWidget::~HomePartWidget()
{
    HomePartWidget::NativeReleaseProxy(true);
}

std::shared_ptr<HomePartWidgetAlone> HomePartWidget::GetWidgetAlone()
{
    return PlaceType == EHomeWidgetPlaceType::Alone ? As<HomePartWidgetAlone>() : nullptr;
}

std::shared_ptr<HomePartWidgetPoint> HomePartWidget::GetWidgetPoint()
{
    return PlaceType == EHomeWidgetPlaceType::Point ? As<HomePartWidgetPoint>() : nullptr;
}

std::shared_ptr<HomePartWidgetWall> HomePartWidget::GetWidgetWall()
{
    return PlaceType == EHomeWidgetPlaceType::Wall ? As<HomePartWidgetWall>() : nullptr;
}

std::shared_ptr<HomePartWidgetWallU> HomePartWidget::GetWidgetWallU()
{
    return PlaceType == EHomeWidgetPlaceType::WallU ? As<HomePartWidgetWallU>() : nullptr;
}

bool HomePartWidget::Remove()
{
    // The wall's list or the point may hold the only reference.
    const PartPtr Self = weak_from_this().lock();
    if (const UTypeScriptChannelHome* Channel = UTypeScriptChannelHome::Get())
        Channel->OnDeleteObject.ExecuteIfBound(Id);
    if (IAidedPointsHost::IsShowing(*this))
        if (UHomeModule* Home = UHomeModule::Get())
            Home->ClearSelect();
    ReleaseProxy();
    return true;
}

void HomePartWidget::Inverse()
{
    bInverse = !bInverse;
    bDirty = true;
    ScheduleAidedRefresh();
    // A side changed under a drag belongs to the drag's own edit: a step of its own would undo to half a drag.
    if (!bPreview && !IsMoving())
        RecordEdit("inverse-widget");
}

void HomePartWidget::Mirror()
{
    bMirrorFlag = !bMirrorFlag;
    bDirty = true;
    ScheduleAidedRefresh();
    if (!bPreview)
        RecordEdit("mirror-widget");
}

void HomePartWidget::ScheduleAidedRefresh()
{
    // The widget may be gone by the next frame.
    const std::weak_ptr<HomePartBase> Weak = weak_from_this();
    CallLater(Delay::Frames(1), Delegate<void()>(Weak, [Weak] {
                  if (const auto Self = std::dynamic_pointer_cast<HomePartWidget>(Weak.lock()))
                      Self->HomePartWidget::RefreshAidedPoints();
              }));
}

void HomePartWidget::RefreshAidedPoints()
{
    if (IAidedPointsHost::IsShowing(*this) && IsAidedPointEnabled())
        UpdateAidedEditPoints();
}

void HomePartWidget::RefreshState()
{
    const UHomeModule* Home = UHomeModule::Get();
    const FLinearColor* Color = Home ? FindValue(Home->WidgetColorMap, GetState()) : nullptr;
    const LineProxyPtr Lines = LineProxy.lock();
    if (!Proxy || !Color || !Lines)
        return;
    for (FLineProxyData& Line : Lines->Segments)
        Line.Color = *Color;
    Lines->SignChange();
}

void HomePartWidget::UpdateProxyVisible()
{
    if (!HasLiveProxy())
        return;
    Proxy->SetVisible(bVisible);
    if (const LineProxyPtr Lines = LineProxy.lock())
        Lines->SetVisible(bVisible);
}

void HomePartWidget::UpdateProxy()
{
    if (!std::exchange(bDirty, false))
        return;
    const LineProxyPtr Lines = LineProxy.lock();
    if (!HasLiveProxy() || !Lines || !Lines->bAlive) {
        UCanvasModule& Canvas = *UCanvasModule::Get();
        if (HasLiveProxy())
            Canvas.ReleaseMeshProxy(Proxy);
        if (Lines)
            Canvas.ReleaseLineProxy(Lines);
        Proxy = Canvas.NewMeshProxy(GetDrawDepth(CanvasDepth::Widget), EGeoSecondType::Widget);
        LineProxy = Canvas.NewLineProxy(GetDrawDepth(CanvasDepth::WidgetLines));
        if (const auto Material = UHomeModule::Get()->AssignWidgetMaterial(WidgetType)) {
            Proxy->Material = Material;
            Proxy->SortPriority = 0;
        } else {
            Log(ELogLevel::Error, "HomePartWidget::UpdateProxy");
        }
        RefreshState();
    }
    UpdateProxyData();
    // The lines are drawn in black, so a widget that is not at rest shows its state only after this.
    if (GetState() != EHomePartStateType::Normal)
        RefreshState();
}

void HomePartWidget::NativeReleaseProxy(bool bFromDestructor)
{
    if (!bFromDestructor)
        HomePartBase::NativeReleaseProxy(false);
    const LineProxyPtr Lines = LineProxy.lock();
    if (!Lines)
        return;
    if (UCanvasModule* Canvas = UCanvasModule::Get()) {
        Canvas->ReleaseLineProxy(Lines);
        LineProxy.reset();
    } else {
        Log(ELogLevel::Error, "HomePartWidget::NativeReleaseProxy");
    }
}

void HomePartWidget::UpdateAidedEditPoints()
{
    Log(ELogLevel::Detail, "not implementing <UpdateAidedEditPoints>......");
}

FVector2D HomePartWidget::GetAidedPointConstraintDirection(int /*Index*/) const
{
    Log(ELogLevel::Detail, "not implementing <GetAidedPointConstraintDirection>......");
    return FVector2D(0);
}

void HomePartWidget::ApplyAidedPointOffseting(int /*Index*/, float /*Offset*/)
{
    Log(ELogLevel::Detail, "not implementing <ApplyAidedPointOffseting>......");
}

float HomePartWidget::GetLayerHeight()
{
    const HomeLayerContent* Content = UHomeModule::GetEditContent();
    return Content ? Content->Layer->Height->Value : HomeLayer::DefaultHeight;
}

void HomePartWidget::TakeRecordId(const FHomeWorkWidget& Record)
{
    if (std::exchange(bNew, false))
        Id = Record.ID;
}

void HomePartWidget::FillRecordBase(FHomeWorkWidget& OutRecord)
{
    OutRecord.ID = Id;
    OutRecord.bChange = !bNew;
    OutRecord.Type = WidgetType;
    OutRecord.Part = GetWidget();
}

void HomePartWidget::PlaceAidedPoint(int Index, const FVector2D& Location)
{
    if (IAidedPointsHost* Host = IAidedPointsHost::Get())
        Host->SetAidedPointLocation(Index, FVector(Location, AidedPointHeight));
}

bool HomePartWidget::ClampHeights(FParamValueFloat& Floor, FParamValueFloat& Height, const ParamValuePtr& Changed)
{
    const float Storey = GetLayerHeight();
    // The corrected value fires the handler once more, which then finds nothing to correct.
    const auto Correct = [](FParamValueFloat& Param, float Target) {
        if (Target == Param.Value)
            return false;
        Fire(Param, Target);
        return true;
    };
    if (Changed.get() == &Floor) {
        const bool bTooHigh = Floor.Value + Height.Value > Storey;
        return Correct(Floor, Floor.Value < 0 ? 0 : bTooHigh ? std::max(0.0f, Storey - Height.Value) : Floor.Value);
    }
    if (Changed.get() == &Height) {
        const bool bTooHigh = Floor.Value + Height.Value > Storey;
        return Correct(Height, Height.Value < LeastHeight ? LeastHeight
                               : bTooHigh                 ? std::max(LeastHeight, Storey - Floor.Value)
                                                          : Height.Value);
    }
    return false;
}

void HomePartWidget::Fire(FParamValueFloat& Param, float Value)
{
    Param.Value = Value;
    Param.FireValueApply();
}

void HomePartWidget::FireAndApply(FParamValueFloat& Param, float Value)
{
    Fire(Param, Value);
    Param.Apply();
}

void HomePartWidget::FireAndApply(FParamValueBool& Param, bool bValue)
{
    Param.Value = bValue;
    Param.FireValueApply();
    Param.Apply();
}

void HomePartWidget::BindWidgetParam(FParamValueBase& Param)
{
    BindParam(Param);
}

void HomePartWidget::AddLine(FCanvasLineProxy& Lines, const FVector2D& From, const FVector2D& To,
                             const FLinearColor& Color) const
{
    Lines.Segments.push_back({.Start = From, .End = To, .Color = Color, .Style = ELineStyle::Solid, .Width = 1});
}
