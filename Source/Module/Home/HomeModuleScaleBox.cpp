// The scale box of beams, pillars and elements in the plan, and the turns of its ring.
#include "Module/Canvas/CanvasMesh.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartWidget.h"
#include "Module/Home/ScaleBox/OrthoScaleBoundBox.h"
#include "ModuleBase/Element/ElementActor.h"

namespace {

// In degrees: a turn this near to a right angle stops on it.
constexpr double SnapAngle = 5;

} // namespace

void UHomeModule::_BindScaleBox(const PartPtr& Part)
{
    AOrthoScaleBoundBox* Box = GetScaleBox();
    if (!Box)
        return;
    const WidgetPtr Widget = Part ? Part->GetWidget() : nullptr;
    AActor* Actor = Widget && Widget->PlaceType == EHomeWidgetPlaceType::Alone && Widget->Proxy
                        ? Widget->Proxy->Actor.Get()
                        : nullptr;
    if (Actor)
        Box->SetBindActor(Actor);
    else if (Box->GetBindActor() && !Cast<AElementActor>(Box->GetBindActor()))
        // Another part of the plan was chosen: the beam or pillar that was framed lets go.
        Box->SetBindActor(nullptr);
}

void UHomeModule::OnGizmoRotateStart()
{
    const AOrthoScaleBoundBox* Box = GetScaleBox();
    if (const AActor* Actor = Box ? Box->GetBindActor() : nullptr) {
        GizmoStartRotation = Actor->GetRootComponent() ? Actor->GetActorRotation() : FRotator{};
        GetScaleBox()->BeginTurn();
    }
}

void UHomeModule::OnGizmoRotating(float Total, float Cur)
{
    AOrthoScaleBoundBox* Box = GetScaleBox();
    AActor* Actor = Box ? Box->GetBindActor() : nullptr;
    if (!Actor)
        return;
    double Angle = std::fmod(static_cast<double>(Total) + GizmoStartRotation.Yaw + Cur, 360.0);
    if (Angle < 0)
        Angle += 360;
    const auto Rest = static_cast<float>(std::fmod(Angle, 90.0));
    if (Rest > 90 - SnapAngle || Rest < SnapAngle) {
        const double Lower = std::floor(Angle / 90) * 90;
        const double Upper = Lower + 90;
        const double Whole = std::trunc(Angle);
        const double Yaw = Whole - Lower <= Upper - Whole ? Lower : Upper;
        Actor->SetActorRotation(FRotator{GizmoStartRotation.Pitch, Yaw, GizmoStartRotation.Roll});
    } else if (USceneComponent* Root = Actor->GetRootComponent()) {
        const FRotator Now = Root->GetComponentRotation();
        Root->SetWorldRotation(FRotator{Now.Pitch, Now.Yaw + Cur, Now.Roll});
    }
    Box->SignTurn();
}

void UHomeModule::OnGizmoRotateEnd()
{
    GizmoStartRotation = {};
    AOrthoScaleBoundBox* Box = GetScaleBox();
    if (auto* Element = Cast<AElementActor>(Box ? Box->GetBindActor() : nullptr))
        AElementActor::OfferValue(*Element->RotateParam, Element->GetActorRotation().Euler());
    if (Box)
        Box->EndTurn();
}
