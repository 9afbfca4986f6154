#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Trace/CollisionProfile.h"
#include "Platform/Trace/Shapes.h"

#include <variant>
#include <vector>

// Says which objects a trace, sweep or overlap test can hit.
struct FCollisionQuery {
    // Those that block the channel.
    static FCollisionQuery ByChannel(ECollisionChannel Channel) { return {.Channels = {Channel}}; }
    // Those of these types, whatever they block.
    static FCollisionQuery ByObjectTypes(FChannelSet Types) { return {.ObjectTypes = Types}; }

    FCollisionQuery& Ignoring(const UObject* Actor)
    {
        IgnoredActors.push_back(Actor);
        return *this;
    }

    FCollisionQuery& IgnoringAll(const auto& Actors)
    {
        IgnoredActors.insert(IgnoredActors.end(), Actors.begin(), Actors.end());
        return *this;
    }

    FChannelSet Channels;
    FChannelSet ObjectTypes;
    std::vector<const UObject*> IgnoredActors;
    // False lets a sweep pass through the faces and shapes that it overlaps at its start.
    bool bFindInitialOverlaps = true;
};

// What a sweep moves, with its centre at the origin. The sign of a size does not matter.
struct FCollisionShape {
    static FCollisionShape Box(const FVector& HalfSize, const FQuat& Rotation = {1, 0, 0, 0})
    {
        return {FOrientedBox::Make(FVector(0), HalfSize, Rotation)};
    }

    static FCollisionShape Sphere(double Radius) { return Capsule(Radius, Radius); }

    // Upright. The half height includes the rounded end.
    static FCollisionShape Capsule(double Radius, double HalfHeight)
    {
        return {FCapsule{FVector(0), std::abs(Radius), std::max(std::abs(HalfHeight) - std::abs(Radius), 0.0)}};
    }

    std::variant<FOrientedBox, FCapsule> Geometry;
};
