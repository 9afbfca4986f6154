#include "ModuleBase/Input/InputModule.h"
#include "Platform/World/Actor.h"
#include "Platform/World/Components/MeshComponent.h"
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

namespace {

// Panes of glass one behind the other, at most, that a ray passes.
constexpr int MaxPanes = 8;
// How far beyond a pane the ray goes on, in cm, so that it does not meet the same face again.
constexpr double PaneStep = 0.05;

// A pane of a window or a door that stands in an opening of the home; a glass table top still carries a vase.
bool IsGlassAt(const FHitResult& Hit)
{
    if (!Hit.Actor || (!Hit.Actor->ActorHasTag("hole-window") && !Hit.Actor->ActorHasTag("hole-door")))
        return false;
    const auto* Mesh = dynamic_cast<const UMeshComponent*>(Hit.Component);
    if (!Mesh || !Mesh->GetMesh() || Hit.FaceIndex < 0)
        return false;
    const int Section = Mesh->GetMesh()->GetSectionOfFace(Hit.FaceIndex);
    if (Section < 0)
        return false;
    const std::shared_ptr<UMaterialInterface> Material =
        Mesh->GetMaterial(Mesh->GetMesh()->GetSections()[Section].MaterialIndex);
    return Material && Material->GetModel().Blend == EBlendMode::Translucent;
}

} // namespace

std::optional<FHitResult> UInputModule::GetRayHit(const FTraceLine& Line, const FPickFilter& Filter) const
{
    auto Query = FCollisionQuery::ByObjectTypes({ECollisionChannel::Element, ECollisionChannel::RoomPick});
    Query.ObjectTypes.Set(ECollisionChannel::AssistSign, Filter.bWithAssistSigns);
    Query.IgnoringAll(Filter.IgnoredActors);
    if (const auto SeeThrough = GetThroughActors.ExecuteIfBound())
        Query.IgnoringAll(*SeeThrough);
    std::optional<FHitResult> Hit = GetWorld()->LineTraceSingle(Line.Start, Line.End, Query);
    if (!Filter.bThroughGlass)
        return Hit;
    const FVector Direction = Math::SafeNormal(Line.End - Line.Start, 1e-8);
    for (int Pane = 0; Hit && IsGlassAt(*Hit); ++Pane) {
        const FVector Beyond = Hit->ImpactPoint + Direction * PaneStep;
        if (Pane == MaxPanes || glm::dot(Line.End - Beyond, Direction) <= 0)
            return std::nullopt;
        Hit = GetWorld()->LineTraceSingle(Beyond, Line.End, Query);
    }
    return Hit;
}

FPointerPoint UInputModule::GetMouseHitPoint(const FPickFilter& Filter) const
{
    if (const std::optional<FHitResult> Hit = GetRayHit(GetMouseTraceLine(), Filter))
        return {Hit->ImpactPoint, Hit->ImpactNormal};
    // Nothing lies under the pointer: a ray that comes down meets the ground, on which the home stands, and nothing
    // goes under it. A point a fixed way ahead would lie below the ground for a camera looking down, and what was put
    // there would take the ground down with it, leaving the home afloat.
    const FTraceLine Line = GetMouseTraceLine(NullPickupSetLength);
    const FVector Ahead = Line.End - Line.Start;
    if (Ahead.z < 0 && Line.Start.z > 0 && Line.Start.z < -Ahead.z * GroundReach)
        return {Line.Start + Ahead * (Line.Start.z / -Ahead.z), FVector(0, 0, 1)};
    return {FVector(Line.End.x, Line.End.y, std::max(Line.End.z, 0.0))};
}
