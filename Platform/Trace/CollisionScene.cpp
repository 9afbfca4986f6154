#include "Platform/Trace/CollisionScene.h"

#include <algorithm>

namespace {

bool Admits(const FCollisionQuery& Query, const FCollisionBody& Body)
{
    return (Query.ObjectTypes.Contains(Body.ObjectType) || Query.Channels.Intersects(Body.BlockedChannels)) &&
           std::ranges::find(Query.IgnoredActors, Body.Actor) == Query.IgnoredActors.end();
}

std::optional<FContact> LineAgainst(const FVector& Start, const FVector& Motion, const auto& Obstacle)
{
    return Contact::Line(Start, Motion, Obstacle);
}

std::optional<FContact> LineAgainst(const FVector& Start, const FVector& Motion, const FMeshCollider& Obstacle)
{
    return Obstacle.Line(Start, Motion);
}

template <class Shape>
struct ShapeSweep {
    std::optional<FContact> operator()(const auto& Obstacle) const
    {
        const std::optional<FContact> Found = Contact::Sweep(Moving, Motion, Obstacle);
        return Found && Found->bStartPenetrating && !bFindInitialOverlaps ? std::nullopt : Found;
    }

    std::optional<FContact> operator()(const FMeshCollider& Obstacle) const
    {
        const FBox AtStart = Moving.GetBounds();
        FBox Swept;
        for (const double Time : {Near.Enter, Near.Exit})
            Swept += FBox(AtStart.Min + Motion * Time, AtStart.Max + Motion * Time);

        std::optional<FContact> First;
        Obstacle.ForEachFaceIn(Swept, [&](int Face, const FTriangle& Triangle) {
            if (First && First->bStartPenetrating)
                return;
            const std::optional<FContact> Found = (*this)(Triangle);
            if (Found && (!First || Found->Time < First->Time || Found->bStartPenetrating)) {
                First = Found;
                First->FaceIndex = Face;
            }
        });
        return First;
    }

    Shape Moving;
    FVector Motion;
    FTimeSpan Near;
    bool bFindInitialOverlaps;
};

} // namespace

void FCollisionScene::Set(FCollisionBody Body)
{
    const auto [Entry, bNew] = IndexOf.try_emplace(Body.Component, Bodies.size());
    if (bNew) {
        Bodies.emplace_back();
        Bounds.emplace_back();
    }
    FCollisionBody& Stored = Bodies[Entry->second];
    const auto* Old = std::get_if<FMeshCollider>(&Stored.Collider);
    if (auto* New = std::get_if<FMeshCollider>(&Body.Collider); New && Old && New->Mesh == Old->Mesh)
        New->Tree = Old->Tree;
    Stored = std::move(Body);
    Bounds[Entry->second] = std::visit([](const auto& Each) { return Each.GetBounds(); }, Stored.Collider);
}

void FCollisionScene::Remove(const UObject* Component)
{
    const auto Entry = IndexOf.find(Component);
    if (Entry == IndexOf.end())
        return;
    const std::size_t Index = Entry->second;
    IndexOf[Bodies.back().Component] = Index;
    IndexOf.erase(Component);
    std::swap(Bodies[Index], Bodies.back());
    std::swap(Bounds[Index], Bounds.back());
    Bodies.pop_back();
    Bounds.pop_back();
}

std::vector<FBodyHit> FCollisionScene::Line(const FVector& Start, const FVector& End, const FCollisionQuery& Query,
                                            EHitCount Count) const
{
    if (Start == End)
        return {};
    return Collect({Start, End - Start, FVector(0)}, Query, Count, [&](const FCollider& Collider, FTimeSpan) {
        return std::visit([&](const auto& Obstacle) { return LineAgainst(Start, End - Start, Obstacle); }, Collider);
    });
}

std::vector<FBodyHit> FCollisionScene::Sweep(const FVector& Start, const FVector& End, const FCollisionShape& Shape,
                                             const FCollisionQuery& Query, EHitCount Count) const
{
    const auto SweepShape = [&]<class Geometry>(Geometry Moving) {
        Moving.Center = Start;
        const FPath Path{Start, End - Start, Moving.GetBounds().GetExtent()};
        return Collect(Path, Query, Count, [&](const FCollider& Collider, FTimeSpan Near) {
            return std::visit(ShapeSweep<Geometry>{Moving, Path.Motion, Near, Query.bFindInitialOverlaps}, Collider);
        });
    };
    return std::visit(SweepShape, Shape.Geometry);
}

std::vector<FBodyHit> FCollisionScene::Collect(const FPath& Path, const FCollisionQuery& Query, EHitCount Count,
                                               const BodyTest& Test) const
{
    if (!Math::IsFinite(Path.Start + Path.Motion + Path.Extent))
        return {};

    std::vector<std::pair<FTimeSpan, const FCollisionBody*>> Candidates;
    const FVector Margin = Path.Extent + Contact::TouchTolerance;
    for (std::size_t Index = 0; Index < Bounds.size(); ++Index) {
        const auto Near =
            Contact::ClipToBox(Path.Start, Path.Motion, {Bounds[Index].Min - Margin, Bounds[Index].Max + Margin});
        if (Near && Admits(Query, Bodies[Index]))
            Candidates.emplace_back(*Near, &Bodies[Index]);
    }
    std::ranges::stable_sort(Candidates, {}, [](const auto& Each) { return Each.first.Enter; });

    std::vector<FBodyHit> Hits;
    const auto TimeOf = [](const FBodyHit& Hit) { return Hit.Contact.Time; };
    for (const auto& [Near, Body] : Candidates) {
        if (Count == EHitCount::First && !Hits.empty() && TimeOf(Hits.front()) <= Near.Enter)
            break;
        if (const std::optional<FContact> Found = Test(Body->Collider, Near))
            Hits.insert(std::ranges::upper_bound(Hits, Found->Time, {}, TimeOf), {Body->Component, *Found});
    }
    if (Count == EHitCount::First && !Hits.empty())
        Hits.resize(1);
    return Hits;
}
