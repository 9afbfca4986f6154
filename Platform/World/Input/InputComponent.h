#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/World/ActorComponent.h"
#include "Platform/World/Input/InputAction.h"

// Holds the handlers of the player's actions and keys.
class UInputComponent : public UActorComponent {
public:
    using ActionHandler = Delegate<void(const FVector& Value)>;

    void BindAction(std::shared_ptr<const UInputAction> Action, ETriggerEvent Event, ActionHandler Handler);
    // For a key that no mapping can change; Started is its press and Completed its release.
    void BindKey(const FKey& Key, ETriggerEvent Event, Delegate<void()> Handler);

    void Dispatch(const UInputAction& Action, ETriggerEvent Event, const FVector& Value) const;
    void Dispatch(const FKey& Key, ETriggerEvent Event) const;

private:
    struct ActionBinding {
        std::shared_ptr<const UInputAction> Action;
        ETriggerEvent Event;
        ActionHandler Handler;
    };

    struct KeyBinding {
        FKey Key;
        ETriggerEvent Event;
        Delegate<void()> Handler;
    };

    std::vector<ActionBinding> ActionBindings;
    std::vector<KeyBinding> KeyBindings;
};
