#pragma once

#include "Platform/Core/Math.h"
#include "Platform/World/Input/Keys.h"

#include <memory>
#include <vector>

// What befalls an action: it starts, is triggered once in every frame for which it lasts, and completes.
enum class ETriggerEvent { Started = 1, Triggered = 2, Completed = 4 };

enum class ETriggerState { None, Triggered };

// A condition that an action needs beside its key.
class UInputTrigger {
public:
    virtual ~UInputTrigger() = default;
    virtual ETriggerState UpdateState() const = 0;
};

// Turns a key's value into an action's. A held key has the value (1, 0, 0).
class UInputModifier {
public:
    virtual ~UInputModifier() = default;
    virtual FVector ModifyRaw(const FVector& Value) const = 0;
};

// Points a key's value along a direction, so that several keys can steer one handler.
class UInputModifierDirection : public UInputModifier {
public:
    explicit UInputModifierDirection(const FVector& InDirection) : Direction(InDirection) {}
    FVector ModifyRaw(const FVector& Value) const override { return Direction * Value.x; }

private:
    FVector Direction;
};

// Something that the user can ask for, whichever key is mapped to it.
struct UInputAction {
    // All must agree.
    std::vector<std::shared_ptr<const UInputTrigger>> Triggers;
    // Applied in order.
    std::vector<std::shared_ptr<const UInputModifier>> Modifiers;
};

// Says which keys stand for which actions. One key may stand for several.
class UInputMappingContext {
public:
    struct Mapping {
        bool operator==(const Mapping&) const = default;

        std::shared_ptr<const UInputAction> Action;
        FKey Key;
    };

    void MapKey(std::shared_ptr<const UInputAction> Action, const FKey& Key)
    {
        Mappings.push_back({std::move(Action), Key});
    }

    void UnmapAction(const UInputAction& Action)
    {
        std::erase_if(Mappings, [&](const Mapping& Each) { return Each.Action.get() == &Action; });
    }

    const std::vector<Mapping>& GetMappings() const { return Mappings; }

private:
    std::vector<Mapping> Mappings;
};
