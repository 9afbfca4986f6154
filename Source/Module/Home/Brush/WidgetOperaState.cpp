#include "Module/Home/Brush/WidgetOperaState.h"

#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartWidgetAlone.h"
#include "Module/Home/Parts/HomePartWidgetPoint.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "Module/Home/Parts/HomePartWidgetWallU.h"
#include "Module/Stack/StackModule.h"

namespace {

// In cm.
constexpr float RaisedFloor = 90;
constexpr float BeamHeight = 36;

// Value and applied value, and its listeners hear of it.
void Preset(FParamValueFloat& Param, float Value)
{
    Param.Value = Param.AppliedValue = Value;
    Param.FireValueApply();
}

bool StandsOnTheFloor(EHomeWidgetType Type)
{
    return Type == EHomeWidgetType::Door || Type == EHomeWidgetType::Hole;
}

struct FSizeParams {
    std::shared_ptr<FParamValueFloat> Length;
    std::shared_ptr<FParamValueFloat> Height;
    std::shared_ptr<FParamValueFloat> Floor;
};

FSizeParams GetSizeParams(const WidgetPtr& Widget)
{
    if (const auto Wall = Widget->GetWidgetWall())
        return {Wall->Length, Wall->Height, Wall->Floor};
    if (const auto WallU = Widget->GetWidgetWallU())
        return {nullptr, WallU->Height, WallU->Floor};
    if (const auto Point = Widget->GetWidgetPoint())
        return {nullptr, Point->Height, Point->Floor};
    return {};
}

} // namespace

void FWidgetOperaState::OnEnter()
{
    UStackModule::Get()->BeginStack("begin-new-widget");
}

// The preview goes with the state, so that no other mode leaves it on the plan.
void FWidgetOperaState::OnExit()
{
    UStackModule::Get()->BeginStack("exit-new-widget");
    DropPreview();
}

void FWidgetOperaState::DropPreview()
{
    if (const WidgetPtr Widget = std::exchange(PreviewWidget, nullptr))
        Widget->Remove();
}

void FWidgetOperaState::SetWidgetType(EHomeWidgetType Type)
{
    WidgetType = Type;
    OnStart();
    ApplySizes();
}

void FWidgetOperaState::OnStart()
{
    DropPreview();
    PreviewWidget = UHomeModule::NewWidgetPart(WidgetType, true);
}

void FWidgetOperaState::ApplySizes()
{
    if (!PreviewWidget)
        return;
    const UHomeModule& Home = *UHomeModule::Get();
    if (const auto Alone = PreviewWidget->GetWidgetAlone()) {
        const HomeLayerContent* Content = UHomeModule::GetEditContent();
        const float StoreyHeight = Content ? Content->Layer->Height->Value : HomeLayer::DefaultHeight;
        const bool bBeam = WidgetType == EHomeWidgetType::Beam;
        // A beam hangs under the ceiling; a pillar stands from floor to ceiling.
        Alone->SetFloor(bBeam ? StoreyHeight - BeamHeight : 0);
        Alone->SetHeight(bBeam ? BeamHeight : StoreyHeight);
        return;
    }
    const FSizeParams Sizes = GetSizeParams(PreviewWidget);
    if (const auto Wall = PreviewWidget->GetWidgetWall()) {
        Wall->HalfLength = Home.GetDefaultWidgetHalfLength(WidgetType);
        Preset(*Sizes.Length, Wall->HalfLength);
    }
    // The floor first: a height is limited by the floor beneath it.
    Preset(*Sizes.Floor, StandsOnTheFloor(WidgetType) ? 0 : RaisedFloor);
    Preset(*Sizes.Height, Home.GetDefaultWidgetHeight(WidgetType));
    const FWidgetBrushOverride* Override = Home.BrushWidgetPreset.get();
    if (!Override)
        return;
    if (Override->Floor && Sizes.Floor)
        Preset(*Sizes.Floor, *Override->Floor);
    if (Override->Length && Sizes.Length) {
        Preset(*Sizes.Length, *Override->Length);
        if (const auto Wall = PreviewWidget->GetWidgetWall())
            Wall->HalfLength = *Override->Length;
    }
    if (Override->Height && Sizes.Height)
        Preset(*Sizes.Height, *Override->Height);
}

void FWidgetOperaState::OnMove(const FVector2D& Point)
{
    if (!PreviewWidget)
        return;
    PreviewWidget->DragMove(Point);
    PreviewWidget->SignChange();
    PreviewWidget->UpdateProxy();
}

void FWidgetOperaState::OnConfirm()
{
    if (!PreviewWidget || PreviewWidget->bError)
        return;
    const WidgetPtr Placed = UHomeModule::NewWidgetPart(WidgetType, false);
    Placed->ApplyBrushValue(PreviewWidget);
    Placed->SignChange();
    UStackModule::Get()->EndStack("new-widget");
}

void FWidgetOperaState::OnCancel()
{
    DropPreview();
    WidgetType = EHomeWidgetType::Door;
    UStackModule::Get()->BeginStack("cancel-new-widget");
}
