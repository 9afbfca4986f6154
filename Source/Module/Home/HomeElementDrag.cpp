#include "Module/Home/HomeElementDrag.h"

#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Home/ScaleBox/OrthoScaleBoundBox.h"
#include "Module/Stack/StackElement.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ModuleBase/Outline/OutlineObject.h"
#include "Platform/World/Components/CameraComponent.h"
#include "Platform/World/Components/StaticMeshComponent.h"

namespace {

// In cm: an element this near to a side wall, less the wall's half thickness, goes into the corner.
constexpr double CornerReach = 50;
// In cm: the half thickness that a near-wall search adds to the element's radius.
constexpr double WallReach = 12;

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
    AElementActor::OfferValue(*Element->LocationParam, Element->LocationParam->Value + (*Mouse - LastMouse));
    LastMouse = *Mouse;
    if (Element->bAllowAdsorb)
        AttachToWall(*Mouse);
    return true;
}

void HomeElementDrag::AttachToWall(const FVector& Mouse)
{
    const auto* Mesh = Element->FindComponent<UStaticMeshComponent>();
    if (!Mesh)
        return;
    const FBox Bounds = Mesh->GetLocalBounds();
    const FVector Origin = Bounds.GetCenter();
    const FVector Extent = Bounds.GetExtent();
    const FVector Scale = Element->ScaleParam->Value;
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
    // A pointer on the wall's own line says nothing of the side: the element keeps the side it stands on, or it would
    // be put into the wall.
    FVector2D N = Math::SafeNormal(P - Q, 1e-8);
    if (N == FVector2D(0)) {
        const double Side = glm::dot(FVector2D(Element->LocationParam->Value) - Q, FVector2D(-D.y, D.x));
        if (Side == 0)
            return;
        N = Side > 0 ? FVector2D(-D.y, D.x) : FVector2D(D.y, -D.x);
    }
    const double H = Wall->WallWidth->Value;
    const double G = Scale.y >= 0 ? 1 : -1;
    const FVector2D Facing = G * FVector2D(N.y, -N.x);
    const double Yaw = glm::degrees(std::atan2(Facing.y, Facing.x));
    AElementActor::OfferValue(*Element->RotateParam,
                              FVector(Element->RotateParam->Value.x, Element->RotateParam->Value.y, Yaw));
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
    AElementActor::OfferValue(*Element->LocationParam, FVector(Target, Element->GetActorLocation().z));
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
