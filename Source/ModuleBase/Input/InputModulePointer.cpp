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

// Faces of doors and windows one behind the other, at most, that a ray passes: a frame's bar has two.
constexpr int MaxPanes = 16;
// Of a normal's z: above it a face is a top.
constexpr double TopFaceZ = 0.707;
// How far beyond a pane the ray goes on, in cm, so that it does not meet the same face again.
constexpr double PaneStep = 0.05;

// How near, in cm, a face of a wall must be to a door or window that the ray passed to count as its opening's.
constexpr double RevealReach = 1;

bool IsFitting(const AActor& Actor)
{
    return Actor.ActorHasTag("hole-window") || Actor.ActorHasTag("hole-door");
}

bool IsGlass(const FHitResult& Hit)
{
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

// A pane of a window or a door that stands in an opening of the home, or a face of its frame that is not a top; a
// glass table top still carries a vase, and so does a window's sill. The wall's own faces within an opening that the
// ray has come through, the sides and the head of its reveal, are passed as its frame is.
bool IsPassedAt(const FHitResult& Hit, std::vector<FBox>& Openings)
{
    if (!Hit.Actor)
        return false;
    const bool bTop = Hit.ImpactNormal.z > TopFaceZ;
    if (IsFitting(*Hit.Actor)) {
        if (bTop && !IsGlass(Hit))
            return false;
        Openings.push_back(Hit.Actor->GetActorBounds(true).ExpandBy(RevealReach));
        return true;
    }
    return !bTop && Hit.Actor->ActorHasTag("HomeWall") &&
           std::ranges::any_of(Openings, [&](const FBox& Opening) { return Opening.Contains(Hit.ImpactPoint); });
}

} // namespace

std::optional<FHitResult> UInputModule::GetRayHit(const FTraceLine& Line, const FPickFilter& Filter,
                                                  bool* bThroughOpening) const
{
    if (bThroughOpening)
        *bThroughOpening = false;
    auto Query = FCollisionQuery::ByObjectTypes({ECollisionChannel::Element, ECollisionChannel::RoomPick});
    Query.ObjectTypes.Set(ECollisionChannel::AssistSign, Filter.bWithAssistSigns);
    Query.IgnoringAll(Filter.IgnoredActors);
    if (const auto SeeThrough = GetThroughActors.ExecuteIfBound())
        Query.IgnoringAll(*SeeThrough);
    std::optional<FHitResult> Hit = GetWorld()->LineTraceSingle(Line.Start, Line.End, Query);
    if (!Filter.bThroughGlass)
        return Hit;
    const FVector Direction = Math::SafeNormal(Line.End - Line.Start, 1e-8);
    std::vector<FBox> Openings;
    for (int Pane = 0; Hit && IsPassedAt(*Hit, Openings); ++Pane) {
        const FVector Beyond = Hit->ImpactPoint + Direction * PaneStep;
        if (Pane == MaxPanes || glm::dot(Line.End - Beyond, Direction) <= 0)
            return std::nullopt;
        if (bThroughOpening)
            *bThroughOpening = true;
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
