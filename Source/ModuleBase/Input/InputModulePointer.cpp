#include "ModuleBase/Input/InputModule.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

std::optional<FViewRay> UInputModule::DeprojectMouse() const
{
    return MainController ? MainController->DeprojectScreenPosition(ViewMousePosition) : std::nullopt;
}

FTraceLine UInputModule::GetMouseTraceLine(double Length) const
{
    return MainController ? MainController->GetTraceLine(ViewMousePosition, Length) : FTraceLine();
}

std::optional<FHitResult> UInputModule::GetRayHit(const FTraceLine& Line, const FPickFilter& Filter) const
{
    auto Query = FCollisionQuery::ByObjectTypes({ECollisionChannel::Element, ECollisionChannel::RoomPick});
    Query.ObjectTypes.Set(ECollisionChannel::AssistSign, Filter.bWithAssistSigns);
    Query.IgnoringAll(Filter.IgnoredActors);
    if (const auto SeeThrough = GetThroughActors.ExecuteIfBound())
        Query.IgnoringAll(*SeeThrough);
    return GetWorld()->LineTraceSingle(Line.Start, Line.End, Query);
}

FPointerPoint UInputModule::GetMouseHitPoint(const FPickFilter& Filter) const
{
    if (const std::optional<FHitResult> Hit = GetRayHit(GetMouseTraceLine(), Filter))
        return {Hit->ImpactPoint, Hit->ImpactNormal};
    return {GetMouseTraceLine(NullPickupSetLength).End};
}
