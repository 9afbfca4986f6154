#include "Module/Home/HomeElementDrag.h"

#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Layers/HomeLayer.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/ScaleBox/OrthoScaleBoundBox.h"
#include "Module/Scene/SceneElementWorkNormal.h"
#include "Module/Stack/StackElement.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Outline/OutlineObject.h"
#include "Platform/World/Components/CameraComponent.h"
#include "Platform/World/Components/StaticMeshComponent.h"

#include <array>

namespace {

// In cm: an element this near to a side wall, less the wall's half thickness, goes into the corner.
constexpr double CornerReach = 50;
// In cm: the half thickness that a near-wall search adds to the element's radius.
constexpr double WallReach = 12;
// In cm beyond a wall's face: where a room beside the wall is looked for.
constexpr double RoomProbe = 5;

bool IsPlanCamera()
{
    const AMainCharacter* Me = AMainCharacter::Get();
    return Me && Me->GetCamera().ProjectionMode == ECameraProjectionMode::Orthographic;
}

std::optional<FVector> MouseWorld()
{
    const std::optional<FViewRay> Ray = UInputModule::Get()->DeprojectMouse();
    return Ray ? std::optional(Ray->Origin) : std::nullopt;
}

QString OutlineID(const AElementActor& Element)
{
    const UOutlineElement* Entry = UOutlineModule::Get() ? UOutlineModule::Get()->FindElement(&Element) : nullptr;
    return Entry ? Entry->GetID() : QString();
}

} // namespace

bool HomeElementDrag::Pick()
{
    if (UHomeModule::Get()->HoverPart)
        return false;
    const UInputModule& Input = *UInputModule::Get();
    const std::optional<FHitResult> Hit = Input.GetRayHit(Input.GetMouseTraceLine());
    auto* Picked = Hit ? Cast<AElementActor>(Hit->Actor) : nullptr;
    if (!Picked)
        return false;
    Element = Picked;
    StartTransforms.clear();
    StartTransforms[OutlineID(*Picked)] = UStackElementTransform::GetTransform(*Picked);
    return true;
}

void HomeElementDrag::BindScaleBox() const
{
    AOrthoScaleBoundBox* Box = UHomeModule::Get()->GetScaleBox();
    if (Box && Element && !Element->bFrozen && !Element->bHidden && !Element->IsHidden())
        Box->SetBindActor(Element.Get());
}

bool HomeElementDrag::Begin()
{
    if (!Pick() || !IsPlanCamera() || Element->bFrozen)
        return false;
    bDragging = true;
    UHomeModule::Get()->OnDragStart.Broadcast();
    AElementActor::OfferValue(*Element->LocationParam, Element->GetActorLocation());
    Wanted = Element->LocationParam->Value;
    LastMouse = MouseWorld().value_or(FVector(0));
    return true;
}

bool HomeElementDrag::Move()
{
    if (!Element || !IsPlanCamera())
        return false;
    if (!bDragging)
        return true;
    // The button came up where no release reached us: the move is ended, and so recorded.
    if (!UInputModule::Get()->GetButton(EInputButton::Left).bPressed) {
        End();
        return true;
    }
    const std::optional<FVector> Mouse = MouseWorld();
    if (!Mouse)
        return true;
    Wanted += *Mouse - LastMouse;
    LastMouse = *Mouse;
    const FVector Location = Element->LocationParam->Value;
    const FVector Rotation = Element->RotateParam->Value;
    AElementActor::OfferValue(*Element->LocationParam, Wanted);
    if (Element->bAllowAdsorb)
        AttachToWall(*Element, *Mouse);
    // Where it cannot stand clear of its neighbours, it stops where it was.
    if (!StandClearInPlan(*Element, {})) {
        AElementActor::OfferValue(*Element->LocationParam, Location);
        AElementActor::OfferValue(*Element->RotateParam, Rotation);
    }
    return true;
}

namespace {

// The side of the wall, +1 to the left of its direction or -1 to the right, on which a room of the storey touches its
// face at the point; 0 on both sides or neither.
int RoomSide(const HomePartWall& Wall, const FVector2D& OnLine)
{
    const FVector2D D = Wall.GetDirection();
    const FVector2D Left(-D.y, D.x);
    const double Beyond = Wall.WallWidth->Value + RoomProbe;
    const auto InRoom = [](const FVector2D& Point) {
        if (const HomeLayerContent* Content = UHomeModule::GetEditContent())
            for (const auto& [ID, Room] : Content->Rooms)
                if (Room->Shape.Contains(Point))
                    return true;
        return false;
    };
    const bool bLeft = InRoom(OnLine + Left * Beyond);
    const bool bRight = InRoom(OnLine - Left * Beyond);
    return bLeft == bRight ? 0 : bLeft ? 1 : -1;
}

} // namespace

void HomeElementDrag::AttachToWall(AElementActor& Element, const FVector& Mouse)
{
    const auto* Mesh = Element.FindComponent<UStaticMeshComponent>();
    if (!Mesh)
        return;
    const FBox Bounds = Mesh->GetLocalBounds();
    const FVector Origin = Bounds.GetCenter();
    const FVector Extent = Bounds.GetExtent();
    const FVector Scale = Element.ScaleParam->Value;
    const double CenterX = Origin.x * Scale.x;
    const double BackY = (Extent.y - Origin.y) * Scale.y;
    const double FrontX = (Extent.x + Origin.x) * Scale.x;
    const FVector2D P(Mouse);
    const WallList Near = UHomeModule::Get()->FindNearWalls(P, glm::length(Extent) + WallReach);
    if (Near.empty())
        return;
    const WallPtr& Wall = Near.front();
    const FVector2D D = Wall->GetDirection();
    const double T = Wall->GetProjectLength(P);
    const FVector2D Q = Wall->FirstPoint->Location + D * T;
    const double H = Wall->WallWidth->Value;
    // A pointer over the wall's band says little of the side, and on its line nothing: the element goes to the side
    // where a room is, or keeps the side it stands on, or it would be put into the wall or outside the home.
    FVector2D N = Math::SafeNormal(P - Q, 1e-8);
    if (glm::distance(P, Q) <= H) {
        const FVector2D Left(-D.y, D.x);
        int Side = RoomSide(*Wall, Q);
        if (Side == 0) {
            const double Stood = glm::dot(FVector2D(Element.LocationParam->Value) - Q, Left);
            Side = Stood > 0 ? 1 : Stood < 0 ? -1 : 0;
        }
        if (Side == 0 && N == FVector2D(0))
            return;
        if (Side != 0)
            N = static_cast<double>(Side) * Left;
    }
    const double G = Scale.y >= 0 ? 1 : -1;
    const FVector2D Facing = G * FVector2D(N.y, -N.x);
    const double Yaw = glm::degrees(std::atan2(Facing.y, Facing.x));
    AElementActor::OfferValue(*Element.RotateParam,
                              FVector(Element.RotateParam->Value.x, Element.RotateParam->Value.y, Yaw));
    const FVector2D R = FVector2D(FRotator{.Yaw = Yaw}.RotateVector(FVector(CenterX, BackY, 0)));
    FVector2D Target = Q + H * N + R;
    const double Length = Wall->GetChordLength();
    const std::pair<PointPtr, double> Ends[] = {{Wall->FirstPoint, T - FrontX},
                                                {Wall->SecondPoint, Length - T - FrontX}};
    bool bCornered = false;
    for (const auto& [End, Gap] : Ends) {
        const bool bFirst = End == Wall->FirstPoint;
        // The side walls on the element's side of the wall, at either end.
        const bool bLeft = G * (N.y * D.x - N.x * D.y) >= 0;
        const WallPtr Side = bLeft ? End->FindFirstSideWall(D, {Wall}) : End->FindLastSideWall(-D, {Wall});
        if (!Side)
            continue;
        const FVector2D SideDirection = Side->GetDirectionFrom(*End);
        if (std::abs(glm::dot(SideDirection, G * N)) < HomePartWall::ParallelCosine ||
            Gap - Side->WallWidth->Value >= CornerReach)
            continue;
        const double K = FrontX + Side->WallWidth->Value;
        const FVector2D Along = bFirst ? Wall->FirstPoint->Location + K * D : Wall->SecondPoint->Location - K * D;
        Target = Along + H * N + R;
        bCornered = true;
        break;
    }
    // A wall that a plan opened from a file keeps whole where a partition meets it has that corner too, on whichever
    // side of the partition the element is.
    for (const HomePartWall::FUncutJunction& Junction :
         bCornered ? std::vector<HomePartWall::FUncutJunction>() : Wall->FindUncutJunctions()) {
        const double Gap = std::abs(T - Junction.Station) - FrontX;
        if (glm::dot(Junction.Away, N) < HomePartWall::ParallelCosine ||
            Gap - Junction.Wall->WallWidth->Value >= CornerReach)
            continue;
        const double K = FrontX + Junction.Wall->WallWidth->Value;
        Target = Wall->GetPointAtLength(Junction.Station + (T >= Junction.Station ? K : -K)) + H * N + R;
        break;
    }
    AElementActor::OfferValue(*Element.LocationParam, FVector(Target, Element.GetActorLocation().z));
}

bool HomeElementDrag::IsOverWall(const FVector2D& Point)
{
    const HomeLayerContent* Content = UHomeModule::GetEditContent();
    return Content && std::ranges::any_of(Content->Walls, [&](const WallPtr& Wall) {
               return Geometry::DistanceToSegment(Point, Wall->FirstPoint->Location, Wall->SecondPoint->Location) <=
                      Wall->WallWidth->Value;
           });
}

namespace {

// The corners of the element's footprint on the plan.
std::optional<std::array<FVector2D, 4>> FootprintOf(const AElementActor& Element)
{
    const FBox Local = SurfacePlacement::LocalBounds(Element);
    if (!Local.bIsValid)
        return std::nullopt;
    const FTransform Placed{FRotator::FromEuler(Element.RotateParam->Value).Quaternion(), Element.LocationParam->Value,
                            Element.ScaleParam->Value};
    std::array<FVector2D, 4> Corners;
    for (int Corner = 0; Corner < 4; ++Corner)
        Corners[Corner] = FVector2D(Placed.TransformPosition(
            {Corner & 1 ? Local.Max.x : Local.Min.x, Corner & 2 ? Local.Max.y : Local.Min.y, Local.Min.z}));
    return Corners;
}

// How far the footprint must go square to the wall, towards the side of its middle, to leave the wall's band; 0 where
// it is clear of the band.
double PushOutOf(const HomePartWall& Wall, const std::array<FVector2D, 4>& Corners, const FVector2D& Middle)
{
    const FVector2D Origin = Wall.FirstPoint->Location;
    const FVector2D D = Wall.GetDirection();
    const FVector2D N(-D.y, D.x);
    const double H = Wall.WallWidth->Value;
    double AlongLow = 1e18, AlongHigh = -1e18, AcrossLow = 1e18, AcrossHigh = -1e18;
    for (const FVector2D& Corner : Corners) {
        AlongLow = std::min(AlongLow, glm::dot(Corner - Origin, D));
        AlongHigh = std::max(AlongHigh, glm::dot(Corner - Origin, D));
        AcrossLow = std::min(AcrossLow, glm::dot(Corner - Origin, N));
        AcrossHigh = std::max(AcrossHigh, glm::dot(Corner - Origin, N));
    }
    if (AlongHigh <= -H || AlongLow >= Wall.GetChordLength() + H || AcrossLow >= H || AcrossHigh <= -H)
        return 0;
    return glm::dot(Middle - Origin, N) >= 0 ? H - AcrossLow : -H - AcrossHigh;
}

} // namespace

void HomeElementDrag::KeepOffWalls(AElementActor& Element)
{
    const HomeLayerContent* Content = UHomeModule::GetEditContent();
    std::optional<std::array<FVector2D, 4>> Corners = FootprintOf(Element);
    if (!Content || !Corners)
        return;
    FVector2D Middle = (Corners->front() + Corners->back()) / 2.0;
    const FVector2D Start = Middle;
    // A second round for the corner, where the first wall's push may have taken it into the other.
    for (int Round = 0; Round < 2; ++Round)
        for (const WallPtr& Wall : Content->Walls) {
            const FVector2D N(-Wall->GetDirection().y, Wall->GetDirection().x);
            const double Push = PushOutOf(*Wall, *Corners, Middle);
            for (FVector2D& Corner : *Corners)
                Corner += Push * N;
            Middle += Push * N;
        }
    if (Middle != Start)
        AElementActor::OfferValue(*Element.LocationParam, Element.LocationParam->Value + FVector(Middle - Start, 0));
}

bool HomeElementDrag::ReachesIntoWall(const AElementActor& Element, const FVector2D& Offset)
{
    const HomeLayerContent* Content = UHomeModule::GetEditContent();
    std::optional<std::array<FVector2D, 4>> Corners = FootprintOf(Element);
    if (!Content || !Corners)
        return false;
    for (FVector2D& Corner : *Corners)
        Corner += Offset;
    const FVector2D Middle = (Corners->front() + Corners->back()) / 2.0;
    // Touching a face is not reaching into the wall.
    constexpr double Touch = 0.01;
    return std::ranges::any_of(
        Content->Walls, [&](const WallPtr& Wall) { return std::abs(PushOutOf(*Wall, *Corners, Middle)) > Touch; });
}

bool HomeElementDrag::StandClearInPlan(AElementActor& Element, const std::vector<const AActor*>& Ignored)
{
    return SurfacePlacement::StandClearOfElements(
        Element, Ignored, [&](const FVector& Offset) { return !ReachesIntoWall(Element, FVector2D(Offset)); });
}

bool HomeElementDrag::End()
{
    if (!bDragging)
        return false;
    if (Element) {
        UStackModule::Get()->AddElementTransformStack(StartTransforms);
        StartTransforms.clear();
    }
    bDragging = false;
    UHomeModule::Get()->OnDragEnd.Broadcast({});
    return true;
}

bool HomeElementDrag::Cancel()
{
    if (!bDragging)
        return false;
    bDragging = false;
    if (Element) {
        // Putting back lets go of the frame, which would keep the place of the drag; the element stays picked, as a
        // drag broken off in the 3D scene keeps what it moved.
        AOrthoScaleBoundBox* Box = UHomeModule::Get()->GetScaleBox();
        AActor* Framed = Box ? Box->GetBindActor() : nullptr;
        UStackModule::PutBackElementTransforms(StartTransforms);
        if (Framed && Box->GetBindActor() != Framed)
            Box->SetBindActor(Framed);
    }
    StartTransforms.clear();
    UHomeModule::Get()->OnDragEnd.Broadcast({});
    return true;
}

bool HomeElementDrag::Release()
{
    if (!Element)
        return false;
    if (bDragging)
        End();
    if (AOrthoScaleBoundBox* Box = UHomeModule::Get()->GetScaleBox(); Box && Box->GetBindActor() == Element.Get())
        Box->SetBindActor(nullptr);
    Element = nullptr;
    if (UOutlineModule* Outline = UOutlineModule::Get(); Outline && !Outline->GetSelectObjectList().empty())
        Outline->ClearSelect();
    UHomeModule::Get()->OnDragEnd.Broadcast({});
    return true;
}
