#include "Platform/Trace/CollisionProfile.h"

#include "Platform/Core/Strings.h"

std::optional<FCollisionProfile> FCollisionProfile::Find(const QString& Name)
{
    using enum ECollisionChannel;
    static const FCollisionProfile Profiles[] = {
        {.Name = "NoCollision", .bEnabled = false},
        {"BlockAll", WorldStatic, {Pawn, Visibility, Camera, RoomPick}},
        {"OverlapAll", WorldDynamic},
        // Furniture hides a room from the pointer, but not from the search for the room in which it stands.
        {"Outline", Element, {Pawn, Visibility, Camera}},
        {"SceneToolGizmo", Gizmo},
        {"AssistSign", AssistSign},
    };
    for (const FCollisionProfile& Profile : Profiles)
        if (Strings::EqualsIgnoreCase(Profile.Name, Name))
            return Profile;
    return std::nullopt;
}
