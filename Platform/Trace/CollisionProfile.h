#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>

// A channel is either the kind of an object (its object type) or the purpose of a trace, which objects block or not.
enum class ECollisionChannel {
    WorldStatic = 0,
    WorldDynamic = 1,
    Pawn = 2,
    // The trace under the pointer.
    Visibility = 3,
    // The spring arm's probe.
    Camera = 4,
    // Object type 6: the gizmo's handles.
    Gizmo = 14,
    // Object type 7: the meshes of all elements.
    Element = 15,
    // The trace that finds a room of the plan. As object type 8 it has no members.
    RoomPick = 16,
    // Object type 9: the signs of lights and assists.
    AssistSign = 17,
    // Object type 10: the boxes around elements.
    ElementBox = 18,
};

enum class ECollisionResponse { Ignore, Block };

class FChannelSet {
public:
    constexpr FChannelSet(std::initializer_list<ECollisionChannel> Channels = {})
    {
        for (const ECollisionChannel Channel : Channels)
            Set(Channel, true);
    }

    constexpr bool Contains(ECollisionChannel Channel) const { return (Bits & BitOf(Channel)) != 0; }
    constexpr bool Intersects(FChannelSet Other) const { return (Bits & Other.Bits) != 0; }
    constexpr void Set(ECollisionChannel Channel, bool bMember)
    {
        Bits = bMember ? Bits | BitOf(Channel) : Bits & ~BitOf(Channel);
    }

private:
    static constexpr std::uint32_t BitOf(ECollisionChannel Channel) { return 1U << static_cast<int>(Channel); }

    std::uint32_t Bits = 0;
};

// How an object takes part in queries.
struct FCollisionProfile {
    // "NoCollision", "BlockAll", "OverlapAll", "Outline", "SceneToolGizmo" or "AssistSign", in any case.
    static std::optional<FCollisionProfile> Find(const QString& Name);

    QString Name;
    ECollisionChannel ObjectType = ECollisionChannel::WorldStatic;
    FChannelSet BlockedChannels;
    bool bEnabled = true;
};
