#include "Module/Scene/SceneElementWorkNormal.h"

#include "Common/Param/ParamSettingRegistry.h"
#include "Module/Home/HomeElementDrag.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Layers/HomeLayer.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Light/ElementActorLight.h"
#include "ModuleBase/Element/Template/ElementActorTemplate.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Outline/OutlineObject.h"
#include "Platform/World/HitResult.h"
#include "Platform/World/World.h"

namespace {

// Of a normal's z: above it the face is a top or an underside, below it a side.
constexpr double FlatFaceZ = 0.707;
// The share of its own half size over which an element slides to touch a neighbour.
constexpr double ContactReach = 0.4;
// In cm: the sweep box is this much smaller than the element, so that what it touches already does not count.
constexpr double ContactMargin = 1;

constexpr auto HomeFloorTag = "HomeFloor";

// In cm. A lamp keeps this far off the face that it is put against and off anything above it.
constexpr double LampClearance = 10;
// In cm: a lamp put on a floor, a top or the ground hangs this high over it, or lower under a ceiling.
constexpr double LampHeight = 250;
// In cm: a spot put on a wall stands out from it and above the point, which it lights, this far away.
constexpr double SpotStandOff = 110;
// A spot's or a panel's reach is this many times its way to what it lights, so that its pool is not cut short.
constexpr double ReachOverWay = 1.5;

bool IsKind(const AActor* Actor, EElementActorType Type)
{
    const auto* Element = Cast<AElementActor>(Actor);
    return Element && Element->GetActorType() == Type;
}

FQuat OrientationOf(const FVector& Direction)
{
    return FRotator::FromDirection(Direction).Quaternion();
}

FQuat RotationOf(const AElementActor& Element)
{
    return FRotator::FromEuler(Element.RotateParam->Value).Quaternion();
}

FCollisionQuery ElementQuery(const std::vector<const AActor*>& Ignored, bool bWithBoxes)
{
    FChannelSet Types{ECollisionChannel::Element, ECollisionChannel::RoomPick};
    if (bWithBoxes)
        Types.Set(ECollisionChannel::ElementBox, true);
    return FCollisionQuery::ByObjectTypes(Types).IgnoringAll(Ignored);
}

// A box at the centre reaches into a part of the home, more than it touches it.
bool OverlapsHome(const UWorld& World, const std::vector<const AActor*>& Ignored, const FVector& HalfSize,
                  const FVector& Centre, const FQuat& Rotation)
{
    const FCollisionShape Box = FCollisionShape::Box(glm::max(HalfSize - ContactMargin, FVector(0)), Rotation);
    return std::ranges::any_of(World.SweepMulti(Centre, Centre, Box, ElementQuery(Ignored, false)),
                               [](const FHitResult& Hit) { return IsKind(Hit.Actor, EElementActorType::Home); });
}

void AddOnce(std::vector<const AActor*>& List, const AActor* Actor)
{
    if (Actor && std::ranges::find(List, Actor) == List.end())
        List.push_back(Actor);
}

// The element's scaled bounds: centre and half size in its own axes.
std::pair<FVector, FVector> ScaledBounds(const AElementActor& Element)
{
    const FBox Bounds = SurfacePlacement::LocalBounds(Element);
    const FVector Scale = Element.ScaleParam->Value;
    return {Bounds.GetCenter() * Scale, glm::abs(Bounds.GetExtent() * Scale)};
}

// How far a home part pushes a box that overlaps it, so that the two only touch; zero where the box's centre lies
// inside the part, or beyond it along more than one axis.
FVector HomeElementPush(const AActor& Home, const FVector& HalfSize, const FVector& Centre, const FQuat& Rotation)
{
    const FBox World = Home.GetActorBounds(true);
    const FVector Origin = World.GetCenter();
    const FVector PartHalf = World.GetExtent();
    const FVector Extent = SurfacePlacement::RotatedHalfExtent(HalfSize, Rotation);
    FVector Local = Centre - Origin;
    int Outside = -1;
    for (int Axis = 0; Axis < 3; ++Axis) {
        if (std::abs(Local[Axis]) <= PartHalf[Axis])
            continue;
        if (Outside >= 0)
            return FVector(0);
        Outside = Axis;
    }
    if (Outside < 0)
        return FVector(0);
    Local[Outside] = (Local[Outside] >= 0 ? 1 : -1) * (PartHalf[Outside] + Extent[Outside]);
    return Local + Origin - Centre;
}

// A suspended ceiling pointed at over a floor goes to the ceiling above that point: the first underside of the home
// straight above it.
std::optional<FHitResult> CeilingAbove(const AElementActor& Element, const FHitResult& Hit,
                                       const std::vector<const AActor*>& Ignored)
{
    const auto* Template = Cast<AElementActorTemplate>(&Element);
    if (!Template || !Template->IsHungFromCeiling() || Hit.ImpactNormal.z <= FlatFaceZ)
        return std::nullopt;
    const FVector Start = Hit.ImpactPoint + FVector(0, 0, ContactMargin);
    const FVector End = Start + FVector(0, 0, FTraceLine::FullLength);
    for (const FHitResult& Above : Element.GetWorld()->LineTraceMulti(Start, End, ElementQuery(Ignored, false)))
        if (IsKind(Above.Actor, EElementActorType::Home) && Above.ImpactNormal.z < -FlatFaceZ)
            return Above;
    return std::nullopt;
}

// Where the pointer cannot reach the floor beside a wall, what stands on a floor goes down onto it. Seen through a
// window or a door the lower part of a wall and the floor beside it hide behind the wall below the sill, and the
// pointer reaches only the wall higher up or the ceiling: the element stands on the floor of the room there, against
// the wall pointed at or below the point of the ceiling. Outside the home, on its outer walls, nothing is hung in the
// air: the element stands on the ground against the wall. Null where the hit keeps its own height, as on a wall seen
// from inside, where a cabinet is hung at the height pointed at.
std::optional<FHitResult> FloorBelow(const AElementActor& Element, const FHitResult& Hit,
                                     const std::vector<const AActor*>& Ignored, double HalfHeight, bool bThroughOpening)
{
    const auto* Template = Cast<AElementActorTemplate>(&Element);
    if ((Template && Template->IsHungFromCeiling()) || !IsKind(Hit.Actor, EElementActorType::Home) ||
        Hit.ImpactNormal.z > FlatFaceZ)
        return std::nullopt;
    const bool bSide = Hit.ImpactNormal.z >= -FlatFaceZ;
    const FVector Start = Hit.ImpactPoint + Math::SafeNormal(Hit.ImpactNormal, 1e-8) * ContactMargin;
    const FVector End = Start - FVector(0, 0, FTraceLine::FullLength);
    std::optional<FHitResult> Floor;
    for (const FHitResult& Below : Element.GetWorld()->LineTraceMulti(Start, End, ElementQuery(Ignored, false)))
        if (IsKind(Below.Actor, EElementActorType::Home) && Below.ImpactNormal.z > FlatFaceZ) {
            Floor = Below;
            break;
        }
    if (Floor && !bThroughOpening)
        return std::nullopt;
    if (!Floor && !(bSide && Start.z > 0))
        return std::nullopt;
    if (!bSide)
        return Floor;
    // Against the wall, at the height that sets the element's bottom on the floor, or on the ground at height 0.
    FHitResult OnWall = Hit;
    OnWall.ImpactPoint.z = (Floor ? Floor->ImpactPoint.z : 0) + HalfHeight;
    OnWall.Location = OnWall.ImpactPoint;
    return OnWall;
}

// What stands in a lamp's way and takes its light: the meshes of the elements, not the rooms' pick volumes.
FCollisionQuery LampQuery(const std::vector<const AActor*>& Ignored)
{
    return FCollisionQuery::ByObjectTypes({ECollisionChannel::Element}).IgnoringAll(Ignored);
}

// How far a lamp may go from the point along the unit direction before it comes within its clearance of the home
// or an element; the whole length where nothing is in the way.
double ClearWay(const UWorld& World, const std::vector<const AActor*>& Ignored, const FVector& From,
                const FVector& Direction, double Length)
{
    const FCollisionQuery Query = LampQuery(Ignored);
    const FVector Start = From + Direction * ContactMargin;
    if (const std::optional<FHitResult> Hit = World.LineTraceSingle(Start, From + Direction * Length, Query))
        return std::clamp(glm::distance(From, Hit->ImpactPoint) - LampClearance, ContactMargin, Length);
    return Length;
}

// What a lamp at the point lights along the unit direction: the first face, or the ground, or a lamp's height away.
double WayToLit(const UWorld& World, const std::vector<const AActor*>& Ignored, const FVector& From,
                const FVector& Direction)
{
    const FCollisionQuery Query = LampQuery(Ignored);
    const FVector End = From + Direction * FTraceLine::FullLength;
    if (const std::optional<FHitResult> Hit = World.LineTraceSingle(From, End, Query))
        return glm::distance(From, Hit->ImpactPoint);
    if (Direction.z < -1e-3 && From.z > 0)
        return From.z / -Direction.z;
    return LampHeight;
}

FVector FallbackPoint(const std::vector<AElementActor*>& Ignored)
{
    const UInputModule& Input = *UInputModule::Get();
    if (Input.GetNowWorkType() != EInputWorkType::Home)
        return Input.GetMouseHitPoint({.IgnoredActors = {Ignored.begin(), Ignored.end()}, .bThroughGlass = true}).Point;
    // In the plan nothing may lie under the pointer: the model goes onto the floor of the storey being drawn.
    const FTraceLine Line = Input.GetMouseTraceLine();
    const FVector Direction = Math::SafeNormal(Line.End - Line.Start, 1e-8);
    const double Along = std::abs(Direction.z) > 0 ? static_cast<float>(Line.Start.z / Direction.z) : 0.0;
    FVector Point = Line.Start - Along * Direction;
    const UHomeModule* Home = UHomeModule::Get();
    const LayerPtr Layer = Home ? Home->LayerManager->GetLayer(Home->LayerManager->EditLevel) : nullptr;
    Point.z = Layer ? Layer->GetGlobalHeight() : 0;
    return Point;
}

} // namespace

namespace SurfacePlacement {

FBox LocalBounds(const AActor& Actor)
{
    const FTransform Root = Actor.GetActorTransform();
    const FTransform Unscaled{Root.Rotation, Root.Translation, FVector(1)};
    FBox Bounds;
    for (const USceneComponent* Component : Actor.GetComponents<USceneComponent>()) {
        const FBox Own = Component->GetLocalBounds();
        if (!Own.bIsValid)
            continue;
        const FTransform Relative = Component->GetComponentTransform().RelativeTo(Unscaled);
        Bounds += TransformBox(Relative.ToMatrix(), Own);
    }
    const FVector Scale = Actor.GetActorScale3D();
    if (Bounds.bIsValid && glm::all(glm::greaterThan(glm::abs(Scale), FVector(1e-8))))
        Bounds =
            FBox(glm::min(Bounds.Min / Scale, Bounds.Max / Scale), glm::max(Bounds.Min / Scale, Bounds.Max / Scale));
    return Bounds;
}

FVector RotatedHalfExtent(const FVector& HalfSize, const FQuat& Rotation)
{
    FVector Extent(0);
    for (const double X : {-1.0, 1.0})
        for (const double Y : {-1.0, 1.0})
            for (const double Z : {-1.0, 1.0})
                Extent = glm::max(Extent, Rotation * (HalfSize * FVector(X, Y, Z)));
    return Extent;
}

namespace {

// Enough for an element to find its way out of a group of neighbours standing side by side.
constexpr int PushRounds = 4;

// The world bounds of the elements, other than the home's parts and lamps, that the box overlaps by more than it
// touches them. What it stands on or hangs under does not count: a rug under a sofa, a table under a vase, a cabinet
// over a sofa, all reaching less than half the box's height into it.
std::vector<FBox> OverlappedElements(const UWorld& World, const std::vector<const AActor*>& Ignored,
                                     const FVector& HalfSize, const FVector& Centre, const FQuat& Rotation)
{
    const FCollisionShape Box = FCollisionShape::Box(glm::max(HalfSize - ContactMargin, FVector(0)), Rotation);
    const FCollisionQuery Query =
        FCollisionQuery::ByObjectTypes({ECollisionChannel::Element, ECollisionChannel::ElementBox})
            .IgnoringAll(Ignored);
    const double Reach = RotatedHalfExtent(HalfSize, Rotation).z;
    std::vector<const AActor*> Seen;
    std::vector<FBox> Found;
    for (const FHitResult& Hit : World.SweepMulti(Centre, Centre, Box, Query)) {
        const auto* Element = Cast<AElementActor>(Hit.Actor);
        if (!Element || Element->GetActorType() == EElementActorType::Home ||
            Element->GetActorType() == EElementActorType::Light || std::ranges::find(Seen, Element) != Seen.end())
            continue;
        Seen.push_back(Element);
        const FBox Bounds = Element->GetActorBounds(true);
        if (Bounds.Max.z > Centre.z - Reach / 2 && Bounds.Min.z < Centre.z + Reach / 2)
            Found.push_back(Bounds);
    }
    return Found;
}

} // namespace

std::optional<FVector> PushOutOfElements(const UWorld& World, const std::vector<const AActor*>& Ignored,
                                         const FVector& HalfSize, const FVector& Centre, const FQuat& Rotation,
                                         const FVector& Mask, const FMoveCheck& IsAllowed)
{
    const FVector Extent = RotatedHalfExtent(HalfSize, Rotation);
    FVector Moved = Centre;
    // Everything met so far is left as one block, so that a box between two neighbours does not swing between them.
    FBox Met;
    for (int Round = 0; Round <= PushRounds; ++Round) {
        const std::vector<FBox> Overlapped = OverlappedElements(World, Ignored, HalfSize, Moved, Rotation);
        if (Overlapped.empty())
            return Moved;
        if (Round == PushRounds)
            break;
        for (const FBox& Each : Overlapped)
            Met += Each;
        // Out of the block on either side along each free level axis, the shortest way first.
        std::vector<FVector> Ways;
        for (int Level = 0; Level < 2; ++Level) {
            if (Mask[Level] == 0)
                continue;
            for (const double Move :
                 {Met.Min[Level] - Extent[Level] - Moved[Level], Met.Max[Level] + Extent[Level] - Moved[Level]}) {
                FVector Way(0);
                Way[Level] = Move;
                Ways.push_back(Way);
            }
        }
        std::ranges::sort(Ways, {}, [](const FVector& Way) { return Math::SizeSquared(Way); });
        const auto Allowed =
            std::ranges::find_if(Ways, [&](const FVector& Way) { return IsAllowed(Moved + Way - Centre); });
        if (Allowed == Ways.end())
            break;
        Moved += *Allowed;
    }
    return std::nullopt;
}

bool StandClearOfElements(AElementActor& Element, std::vector<const AActor*> Ignored, const FMoveCheck& IsAllowed)
{
    AddOnce(Ignored, &Element);
    const auto [Centre, Half] = ScaledBounds(Element);
    const FQuat Rotation = RotationOf(Element);
    const FVector From = Element.LocationParam->Value + Rotation * Centre;
    const std::optional<FVector> To =
        PushOutOfElements(*Element.GetWorld(), Ignored, Half, From, Rotation, FVector(1, 1, 0), IsAllowed);
    if (!To)
        return false;
    if (*To != From)
        AElementActor::OfferValue(*Element.LocationParam, Element.LocationParam->Value + (*To - From));
    return true;
}

FVector FreeAxes(const FVector& Normal)
{
    const FVector Size = glm::abs(Normal);
    int Counted = 0;
    int Single = 2;
    for (int Axis = 0; Axis < 3; ++Axis)
        if (Size[Axis] >= 0.01) {
            ++Counted;
            Single = Axis;
        }
    int Dominant = Single;
    if (Counted >= 2) {
        const auto Largest = static_cast<float>(std::max({Size.x, Size.y, Size.z}) - 0.01);
        Dominant = Size.z > Largest ? 2 : Size.x > Largest ? 0 : 1;
    }
    FVector Mask(1);
    Mask[Dominant] = 0;
    return Mask;
}

} // namespace SurfacePlacement

std::optional<FTransform> SceneElementWorkNormal::PlaceOnSurface(std::vector<const AActor*> Ignored,
                                                                 const AElementActor& Element) const
{
    if (const auto* Lamp = Cast<AElementActorLight>(&Element)) {
        const std::optional<FLampPlace> Place = PlaceLamp(Ignored, *Lamp);
        if (!Place)
            return std::nullopt;
        // A dragged lamp is held where it was grabbed, as every element is.
        return FTransform{Place->Transform.Rotation, Place->Transform.Translation + GrabOffset};
    }
    const UInputModule& Input = *UInputModule::Get();
    bool bThroughOpening = false;
    std::optional<FHitResult> Hit =
        Input.GetRayHit(Input.GetMouseTraceLine(), {.IgnoredActors = Ignored, .bThroughGlass = true}, &bThroughOpening);
    if (!Hit)
        return std::nullopt;
    // The plan shows the storey from above: what is put there stands on its floor or on an element, never on the top
    // of a wall, a sill or a pillar.
    if (Input.GetNowWorkType() == EInputWorkType::Home && IsKind(Hit->Actor, EElementActorType::Home) &&
        !Hit->Actor->ActorHasTag(HomeFloorTag))
        return std::nullopt;
    if (!Input.IsKeyDown(EKeys::LeftAlt) && !Input.IsKeyDown(EKeys::LeftControl)) {
        if (std::optional<FHitResult> Ceiling = CeilingAbove(Element, *Hit, Ignored))
            Hit = std::move(Ceiling);
        else if (Element.GetActorType() != EElementActorType::Light)
            if (std::optional<FHitResult> Floor =
                    FloorBelow(Element, *Hit, Ignored, ScaledBounds(Element).second.z, bThroughOpening))
                Hit = std::move(Floor);
    }
    FVector Location = Hit->ImpactPoint;
    FQuat Rotation = RotationOf(Element);
    if (!Cast<AElementActor>(Hit->Actor) || IsKind(Hit->Actor, EElementActorType::Light))
        return FTransform{Rotation, Location};

    const FVector Normal = Hit->ImpactNormal;
    const auto [Centre, Half] = ScaledBounds(Element);
    const FBox Bounds = SurfacePlacement::LocalBounds(Element);
    if (Input.IsKeyDown(EKeys::LeftAlt)) {
        // Stands upright on the face whatever its slope, the middle of its bottom on the point.
        Rotation = OrientationOf(Normal) * FRotator{.Pitch = -90}.Quaternion();
        Location += Rotation * FVector(-Centre.x, -Centre.y, -Bounds.Min.z * Element.ScaleParam->Value.z);
        return FTransform{Rotation, Location + GrabOffset};
    }
    if (Input.IsKeyDown(EKeys::LeftControl)) {
        Location += Element.GetActorLocation() - Element.GetActorBounds(true).GetCenter();
        return FTransform{Rotation, Location + GrabOffset};
    }

    Rotation = FRotator{.Yaw = Element.RotateParam->Value.z}.Quaternion();
    FVector Axis(0, 1, 0);
    if (std::abs(Normal.z) > FlatFaceZ) {
        Axis = {0, 0, Normal.z > 0 ? 1.0 : -1.0};
    } else {
        // Its back goes against the side.
        const FVector Facing(Normal.x, Normal.y, 0);
        const FVector Back = Rotation * FVector(0, 1, 0);
        if (!Math::IsNearlyEqual(Facing, Back, 1e-4))
            Rotation = OrientationOf(Facing) * glm::inverse(OrientationOf(Back)) * Rotation;
    }
    Location += Rotation * (Axis * Half - Centre);

    AddOnce(Ignored, Hit->Actor);
    AddOnce(Ignored, &Element);
    const FVector Mask = SurfacePlacement::FreeAxes(Normal);
    FVector BoundsCentre = Location + Rotation * Centre;
    BoundsCentre = PushOutOfHomeElements(Ignored, Element, BoundsCentre, Rotation, Mask);
    // Out of the neighbours, but not into the home's walls. Where no such place is near, the element stays where it
    // was, stopped by what is in its way.
    const FVector OutOfHome = BoundsCentre;
    const std::optional<FVector> Clear = SurfacePlacement::PushOutOfElements(
        *Element.GetWorld(), Ignored, Half, BoundsCentre, Rotation, Mask, [&](const FVector& Offset) {
            return !OverlapsHome(*Element.GetWorld(), Ignored, Half, OutOfHome + Offset, Rotation);
        });
    if (!Clear)
        return FTransform{RotationOf(Element), Element.LocationParam->Value + GrabOffset};
    BoundsCentre = *Clear;
    BoundsCentre = SnapToContact(Ignored, Element, BoundsCentre, Rotation, Mask);
    Location = BoundsCentre - Rotation * Centre;
    return FTransform{Rotation, Location + GrabOffset};
}

std::optional<FLampPlace> SceneElementWorkNormal::PlaceLamp(const std::vector<const AActor*>& Ignored,
                                                            const AElementActorLight& Lamp) const
{
    const UInputModule& Input = *UInputModule::Get();
    const UWorld& World = *Lamp.GetWorld();
    FVector Point(0);
    FVector Normal(0, 0, 1);
    // The highest that a lamp hangs over the point it was put on.
    double Highest = LampHeight;
    if (Input.GetNowWorkType() == EInputWorkType::Home) {
        // The plan shows a storey from above: the lamp hangs in it, under its ceiling.
        Point = FallbackPoint({});
        const UHomeModule* Home = UHomeModule::Get();
        if (const LayerPtr Layer = Home ? Home->LayerManager->GetLayer(Home->LayerManager->EditLevel) : nullptr)
            Highest = std::clamp(double{Layer->Height->Value} - LampClearance, LampClearance, LampHeight);
    } else {
        const FPointerPoint Hit = Input.GetMouseHitPoint({.IgnoredActors = Ignored, .bThroughGlass = true});
        if (Math::SizeSquared(Hit.Normal) < 1e-8)
            return std::nullopt;
        Point = Hit.Point;
        Normal = Math::SafeNormal(Hit.Normal, 1e-8);
    }
    const FVector Up(0, 0, 1);
    const FVector Down(0, 0, -1);
    FVector At(0);
    FVector Aim = Down;
    double Way = 0;
    if (Normal.z > FlatFaceZ) {
        // A floor, a top or the ground: hung over it, shining down on it.
        Way = ClearWay(World, Ignored, Point, Up, Highest);
        At = Point + Up * Way;
    } else if (Normal.z < -FlatFaceZ) {
        // A ceiling: just under it, shining down.
        At = Point + Normal * LampClearance;
        Way = WayToLit(World, Ignored, At, Down);
    } else if (Lamp.LightType == EElementLightType::Spot) {
        // A wall: the spot stands out from it and above the point, and shines on the point.
        const FVector Out = Math::SafeNormal(Normal + Up, 1e-8);
        Way = ClearWay(World, Ignored, Point, Out, SpotStandOff);
        At = Point + Out * Way;
        Aim = -Out;
    } else {
        // A wall: just off it; a panel shines away from it.
        At = Point + Normal * LampClearance;
        Aim = Normal;
        Way = WayToLit(World, Ignored, At, Normal);
    }
    FQuat Rotation = RotationOf(Lamp);
    if (Lamp.LightType != EElementLightType::Point)
        Rotation = FRotator::FromDirection(Aim).Quaternion();
    return FLampPlace{FTransform{Rotation, At}, Way};
}

FVector SceneElementWorkNormal::PushOutOfHomeElements(const std::vector<const AActor*>& Ignored,
                                                      const AElementActor& Element, const FVector& Centre,
                                                      const FQuat& Rotation, const FVector& Mask) const
{
    const FVector Half = ScaledBounds(Element).second;
    const std::vector<FHitResult> Hits = Element.GetWorld()->SweepMulti(
        Centre, Centre, FCollisionShape::Box(Half, Rotation), ElementQuery(Ignored, false));
    FVector Low(0);
    FVector High(0);
    for (const FHitResult& Hit : Hits) {
        if (!IsKind(Hit.Actor, EElementActorType::Home))
            continue;
        const FVector Push = HomeElementPush(*Hit.Actor, Half, Centre, Rotation) * Mask;
        for (int Axis = 0; Axis < 3; ++Axis)
            if (std::abs(Push[Axis]) > 1e-4) {
                Low[Axis] = std::min(Low[Axis], Push[Axis]);
                High[Axis] = std::max(High[Axis], Push[Axis]);
                break;
            }
    }
    FVector Result = Centre;
    for (int Axis = 0; Axis < 3; ++Axis) {
        const bool bHigh = Low[Axis] > -0.001 || (High[Axis] > 0.001 && High[Axis] < std::abs(Low[Axis]));
        Result[Axis] += bHigh ? High[Axis] : Low[Axis];
    }
    return Result;
}

FVector SceneElementWorkNormal::SnapToContact(const std::vector<const AActor*>& Ignored, const AElementActor& Element,
                                              const FVector& Centre, const FQuat& Rotation, FVector Mask) const
{
    const FVector Box = glm::max(ScaledBounds(Element).second - ContactMargin, FVector(0));
    if (Element.GetWorld()->SweepSingle(Centre, Centre, FCollisionShape::Box(Box, Rotation),
                                        ElementQuery(Ignored, true)))
        return Centre;
    return SlideToContact(Ignored, Element, Centre, Rotation, Mask);
}

FVector SceneElementWorkNormal::SlideToContact(const std::vector<const AActor*>& Ignored, const AElementActor& Element,
                                               FVector Centre, const FQuat& Rotation, FVector Mask) const
{
    const FVector Half = ScaledBounds(Element).second;
    const FCollisionShape Box = FCollisionShape::Box(glm::max(Half - ContactMargin, FVector(0)), Rotation);
    const FVector Step = ContactReach * SurfacePlacement::RotatedHalfExtent(Half, Rotation);
    const FCollisionQuery Query = ElementQuery(Ignored, true);
    for (int Axis = 0; Axis < 3; ++Axis) {
        if (Mask[Axis] == 0)
            continue;
        for (const double Sign : {1.0, -1.0}) {
            FVector Motion(0);
            Motion[Axis] = Sign * Step[Axis];
            const std::optional<FHitResult> Hit = Element.GetWorld()->SweepSingle(Centre, Centre + Motion, Box, Query);
            if (!Hit || Hit->bStartPenetrating)
                continue;
            Mask[Axis] = 0;
            FVector Back(0);
            Back[Axis] = -Sign * ContactMargin;
            return SlideToContact(Ignored, Element, Hit->Location + Back, Rotation, Mask);
        }
    }
    return Centre;
}

void SceneElementWorkNormal::PutUpdate(FScenePutInfo& Put)
{
    const AElementActor* Reference = Put.ActorList.empty() ? nullptr : Put.ActorList.front();
    if (!Reference)
        return;
    // In the plan the walls have their say after the pointer: a still pointer changes nothing.
    const UInputModule& Input = *UInputModule::Get();
    if (Input.GetNowWorkType() == EInputWorkType::Home) {
        const FPlanUpdate Now{Put.ActorList.front(), Input.GetMouseTraceLine(), Reference->IsElementReady()};
        if (LastPlanUpdate && LastPlanUpdate->Element.Get() == Reference && LastPlanUpdate->bReady == Now.bReady &&
            LastPlanUpdate->Ray.Start == Now.Ray.Start && LastPlanUpdate->Ray.End == Now.Ray.End)
            return;
        LastPlanUpdate = Now;
    }
    const std::vector<const AActor*> Ignored(Put.ActorList.begin(), Put.ActorList.end());
    FTransform Target{RotationOf(*Reference), FVector(0)};
    if (const auto* Lamp = Cast<AElementActorLight>(Reference)) {
        const std::optional<FLampPlace> Place = PlaceLamp(Ignored, *Lamp);
        if (!Place)
            return;
        Target = Place->Transform;
        ReachOver(Put, Place->Way);
    } else if (const std::optional<FTransform> OnSurface = PlaceOnSurface(Ignored, *Reference)) {
        Target = *OnSurface;
    } else {
        Target.Translation = FallbackPoint(Put.ActorList);
    }
    const FVector Euler = Target.Rotator().Euler();
    const FTransform Before = Reference->GetActorTransform();
    for (const FScenePutElement& Entry : Put.ElementList) {
        AElementActor* Element = Entry.Actor.Get();
        if (!Element)
            continue;
        AElementActor::OfferValue(*Element->LocationParam, Entry.Offset + Target.Translation - GrabOffset);
        AElementActor::OfferValue(*Element->RotateParam, Euler);
    }
    SettleInPlan(Put, Before);
}

void SceneElementWorkNormal::SettleInPlan(FScenePutInfo& Put, const FTransform& Before) const
{
    const UInputModule& Input = *UInputModule::Get();
    AElementActor* Only = Put.ElementList.size() == 1 ? Put.ElementList.front().Actor.Get() : nullptr;
    const std::optional<FViewRay> Pointer = Input.DeprojectMouse();
    if (Input.GetNowWorkType() != EInputWorkType::Home || !Only || !Pointer ||
        Only->GetActorType() == EElementActorType::Light)
        return;
    // What is carried over the plan stays out of the walls as in 3D: pointed at a wall, it backs onto it as a dragged
    // element does, on the side of a room; elsewhere it stands where the pointer is, pushed out of the walls that it
    // would reach into; and it stands beside its neighbours, not in them.
    if (Only->bAllowAdsorb && HomeElementDrag::IsOverWall(FVector2D(Pointer->Origin)))
        HomeElementDrag::AttachToWall(*Only, Pointer->Origin);
    else
        HomeElementDrag::KeepOffWalls(*Only);
    if (!HomeElementDrag::StandClearInPlan(*Only, {Put.ActorList.begin(), Put.ActorList.end()})) {
        AElementActor::OfferValue(*Only->LocationParam, Before.Translation);
        AElementActor::OfferValue(*Only->RotateParam, Before.Rotator().Euler());
    }
}

void SceneElementWorkNormal::ReachOver(FScenePutInfo& Put, double Way)
{
    for (const FScenePutElement& Entry : Put.ElementList) {
        const auto* Lamp = Cast<AElementActorLight>(Entry.Actor.Get());
        const std::shared_ptr<FParamValueFloat> Reach = Lamp ? Lamp->FindNumberParam("AttenuationRadius") : nullptr;
        if (!Reach || Lamp->LightType == EElementLightType::Point)
            continue;
        float Wanted = static_cast<float>(Way * ReachOverWay);
        for (const ParamSettingPtr& Setting : ParamSettingRegistry::GetParamSettings(Reach->GetKey(true)))
            if (const auto* Limit = dynamic_cast<const FParamSettingLimit*>(Setting.get())) {
                if (Limit->bHasMax)
                    Wanted = std::min(Wanted, Limit->MaxValue);
                if (Limit->bHasMin)
                    Wanted = std::max(Wanted, Limit->MinValue);
            }
        if (std::abs(Wanted - Reach->Value) > 1e-3F) {
            Reach->SetValue(Wanted);
            Reach->Apply();
        }
    }
}

void SceneElementWorkNormal::PutConfirm(FScenePutInfo& Put)
{
    UOutlineModule& Outline = *UOutlineModule::Get();
    UOutlineFolder* Folder = Outline.GetSelectFolder();
    if (!Put.FolderName.isEmpty())
        Folder = Outline.CreateFolder(Put.FolderName, Folder);
    OutlineObjectList Placed;
    QStringList IDs;
    for (const FScenePutElement& Entry : Put.ElementList) {
        AElementActor* Element = Entry.Actor.Get();
        UOutlineElement* Registered = Element ? Outline.FindElement(Element) : nullptr;
        if (Element && !Registered)
            Registered = Outline.RegisterActor(Element, Entry.Name, Folder);
        if (!Registered) {
            Log(ELogLevel::Error, "placed element not registered", Entry.Name);
            continue;
        }
        Placed.push_back(Registered);
        IDs.append(Registered->GetID());
    }
    Outline.UpdateFolderState(Placed, true);
    if (!IDs.isEmpty())
        UStackModule::Get()->NewStack<UStackOutlineActive>(std::move(IDs), true, false);
    Put.ElementList.clear();
    Put.ActorList.clear();
}

void SceneElementWorkNormal::SurfaceDragStart()
{
    DragElement = nullptr;
    UOutlineModule& Outline = *UOutlineModule::Get();
    const UInputModule& Input = *UInputModule::Get();
    const std::optional<FHitResult> Hit = Input.GetRayHit(Input.GetMouseTraceLine());
    auto* Element = Hit ? Cast<AElementActor>(Hit->Actor) : nullptr;
    if (!Element || Element->GetActorType() == EElementActorType::Home ||
        Element->GetActorType() == EElementActorType::Line || Element->bFrozen)
        return;
    if (std::ranges::find(Outline.GetSelectActorList(), Element) == Outline.GetSelectActorList().end())
        Outline.DoSelectByActor(Element);
    // An element that cannot be selected would drag the earlier selection along by its own offset.
    if (std::ranges::find(Outline.GetSelectActorList(), Element) == Outline.GetSelectActorList().end())
        return;
    DragElement = Element;
    GrabOffset = Hit->ImpactPoint - Element->LocationParam->Value;
    DragStartTransforms.clear();
    for (const AElementActor* Selected : Outline.GetSelectActorList())
        if (const UOutlineElement* Entry = Outline.FindElement(Selected))
            DragStartTransforms[Entry->GetID()] = UStackElementTransform::GetTransform(*Selected);
}

void SceneElementWorkNormal::SurfaceDragMove()
{
    AElementActor* Dragged = DragElement.Get();
    if (!Dragged)
        return;
    const std::vector<AElementActor*> Selection = UOutlineModule::Get()->GetSelectActorList();
    const std::vector<const AActor*> Ignored(Selection.begin(), Selection.end());
    FTransform Target{RotationOf(*Dragged), FVector(0)};
    if (const std::optional<FTransform> OnSurface = PlaceOnSurface(Ignored, *Dragged))
        Target = *OnSurface;
    else
        Target.Translation =
            UInputModule::Get()->GetMouseHitPoint({.IgnoredActors = Ignored, .bThroughGlass = true}).Point;

    const FVector Delta = Target.Translation - GrabOffset - Dragged->LocationParam->Value;
    if (Math::IsFinite(Delta))
        for (AElementActor* Element : Selection)
            AElementActor::OfferValue(*Element->LocationParam, Element->LocationParam->Value + Delta);
    // The selection turns with the dragged element, about it.
    const FQuat Turn = Target.Rotation * glm::inverse(RotationOf(*Dragged));
    const FVector Pivot = Dragged->LocationParam->Value;
    for (AElementActor* Element : Selection) {
        AElementActor::OfferValue(*Element->RotateParam, FRotator::FromQuat(Turn * RotationOf(*Element)).Euler());
        if (Element != Dragged)
            AElementActor::OfferValue(*Element->LocationParam, Pivot + Turn * (Element->LocationParam->Value - Pivot));
    }
}

void SceneElementWorkNormal::SurfaceDragEnd()
{
    DragElement = nullptr;
    GrabOffset = FVector(0);
    if (!DragStartTransforms.empty())
        UStackModule::Get()->AddElementTransformStack(DragStartTransforms);
}

void SceneElementWorkNormal::SurfaceDragCancel()
{
    DragElement = nullptr;
    GrabOffset = FVector(0);
    if (!DragStartTransforms.empty())
        UStackModule::PutBackElementTransforms(DragStartTransforms);
}
