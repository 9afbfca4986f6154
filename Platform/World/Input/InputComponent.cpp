#include "Platform/World/Input/InputComponent.h"

void UInputComponent::BindAction(std::shared_ptr<const UInputAction> Action, ETriggerEvent Event, ActionHandler Handler)
{
    ActionBindings.push_back({std::move(Action), Event, std::move(Handler)});
}

void UInputComponent::BindKey(const FKey& Key, ETriggerEvent Event, Delegate<void()> Handler)
{
    KeyBindings.push_back({Key, Event, std::move(Handler)});
}

// Both walk copies, because a handler may bind further ones.

void UInputComponent::Dispatch(const UInputAction& Action, ETriggerEvent Event, const FVector& Value) const
{
    for (const ActionBinding& Binding : std::vector(ActionBindings))
        if (Binding.Action.get() == &Action && Binding.Event == Event)
            Binding.Handler.ExecuteIfBound(Value);
}

void UInputComponent::Dispatch(const FKey& Key, ETriggerEvent Event) const
{
    for (const KeyBinding& Binding : std::vector(KeyBindings))
        if (Binding.Key == Key && Binding.Event == Event)
            Binding.Handler.ExecuteIfBound();
}
