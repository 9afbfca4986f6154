#include "Module/Character/MainCharacter.h"
#include "Module/Stack/StackModule.h"
#include "Module/Stack/StackSync.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/World/HitResult.h"
#include "Platform/World/World.h"

namespace {

// In cm: how far below itself an element looks for something to stand on.
constexpr double DropReach = 10000;
// The sweep box is this much smaller than the element, so that what it only touches does not hold it.
constexpr double DropMargin = 1;

FCollisionQuery DropQuery(const AElementActor& Element, bool bWithBoxes)
{
    FChannelSet Types{ECollisionChannel::Element, ECollisionChannel::RoomPick};
    if (bWithBoxes)
        Types.Set(ECollisionChannel::ElementBox, true);
    return FCollisionQuery::ByObjectTypes(Types).Ignoring(&Element);
}

} // namespace

bool AMainCharacter::DropElement(AElementActor& Element)
{
    const UWorld* World = Element.GetWorld();
    const FBox Bounds = Element.GetActorBounds();
    if (!World || !Bounds.bIsValid)
        return false;
    FVector Centre = Bounds.GetCenter();
    const FVector Half = Bounds.GetExtent();
    const FCollisionShape Box = FCollisionShape::Box(glm::max(Half - DropMargin, FVector(0)),
                                                     FRotator::FromEuler(Element.RotateParam->Value).Quaternion());
    const FVector Offset = Element.LocationParam->Value - Centre;

    // Out of what it sinks into, onto the highest top among those.
    const std::vector<FHitResult> Overlaps = World->SweepMulti(Centre, Centre, Box, DropQuery(Element, true));
    if (!Overlaps.empty()) {
        double Bottom = Centre.z - Half.z;
        for (const FHitResult& Hit : Overlaps)
            if (Hit.Actor)
                Bottom = std::max(Bottom, Hit.Actor->GetActorBounds().Max.z);
        Centre.z = Bottom + Half.z;
    }
    const FVector End = Centre - FVector(0, 0, DropReach);
    const std::optional<FHitResult> Below = World->SweepSingle(Centre, End, Box, DropQuery(Element, false));
    const FVector Landed = Below ? Below->Location + FVector(0, 0, DropMargin) : End;

    const FVector Location = Landed + Offset;
    if (!Math::IsFinite(Location) || Math::IsNearlyEqual(Location, Element.LocationParam->Value, 1e-4))
        return false;
    Element.LocationParam->SetValue(Location);
    return true;
}

void AMainCharacter::OnElementDown(int /*Event*/, const FVector& /*Value*/)
{
    const UOutlineModule* Outline = UOutlineModule::Get();
    if (!Outline)
        return;
    std::vector<AElementActor*> Moved;
    for (AElementActor* Element : std::vector(Outline->GetSelectActorList()))
        if (Element && DropElement(*Element))
            Moved.push_back(Element);
    if (Moved.empty())
        return;
    StackSync::TellScript(Moved, EElementSyncType::Transform);
    if (UStackModule* Stack = UStackModule::Get())
        Stack->MarkUnrecordedChange();
}
