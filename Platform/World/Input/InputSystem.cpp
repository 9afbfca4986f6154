#include "Platform/World/Input/InputSystem.h"

#include <algorithm>
#include <utility>

namespace {

constexpr FVector HeldValue{1, 0, 0};

template <class T>
bool Contains(const std::vector<T>& List, const T& Wanted)
{
    return std::ranges::find(List, Wanted) != List.end();
}

bool AllTriggersAgree(const UInputAction& Action)
{
    return std::ranges::all_of(Action.Triggers,
                               [](const auto& Trigger) { return Trigger->UpdateState() == ETriggerState::Triggered; });
}

FVector ApplyModifiers(const UInputAction& Action, FVector Value)
{
    for (const auto& Modifier : Action.Modifiers)
        Value = Modifier->ModifyRaw(Value);
    return Value;
}

} // namespace

void UInputSystem::AddMappingContext(std::shared_ptr<const UInputMappingContext> Context, int Priority)
{
    Contexts.insert(std::ranges::upper_bound(Contexts, Priority, std::greater(), &RankedContext::Priority),
                    {std::move(Context), Priority});
}

bool UInputSystem::IsKeyDown(const FKey& Key) const
{
    return Contains(HeldKeys, Key);
}

void UInputSystem::PressKey(const FKey& Key)
{
    if (IsKeyDown(Key))
        return;
    HeldKeys.push_back(Key);
    for (const Mapping& Mapped : MappingsOf(Key))
        Update(Mapped, HeldValue);
    Handlers.Dispatch(Key, ETriggerEvent::Started);
}

void UInputSystem::ReleaseKey(const FKey& Key)
{
    if (std::erase(HeldKeys, Key) == 0)
        return;
    for (const Mapping& Mapped : MappingsOf(Key))
        Update(Mapped, FVector(0));
    CancelKey(Key);
    Handlers.Dispatch(Key, ETriggerEvent::Completed);
}

void UInputSystem::CancelKey(const FKey& Key)
{
    std::erase(HeldKeys, Key);
    std::erase_if(Running, [&](const Mapping& Mapped) { return Mapped.Key == Key; });
}

void UInputSystem::AddAxisInput(const FKey& Axis, const FVector& Amount)
{
    (Axis == EKeys::Mouse2D ? MouseMotion : WheelMotion) += Amount;
}

void UInputSystem::FinishFrame()
{
    std::erase_if(Running, [&](const Mapping& Mapped) { return !Contains(MappingsOf(Mapped.Key), Mapped); });
    for (const Mapping& Mapped : std::vector(Running))
        if (!Mapped.Key.IsAxis())
            Update(Mapped, HeldValue);
    for (const Mapping& Mapped : MappingsOf(EKeys::Mouse2D))
        Update(Mapped, MouseMotion);
    for (const Mapping& Mapped : MappingsOf(EKeys::MouseWheelAxis))
        Update(Mapped, WheelMotion);
    MouseMotion = WheelMotion = FVector(0);
    TriggeredThisFrame.clear();
}

std::vector<UInputSystem::Mapping> UInputSystem::MappingsOf(const FKey& Key) const
{
    std::vector<Mapping> Found;
    for (const RankedContext& Ranked : Contexts) {
        std::ranges::copy_if(Ranked.Context->GetMappings(), std::back_inserter(Found),
                             [&](const Mapping& Mapped) { return Mapped.Key == Key; });
        if (!Found.empty())
            break;
    }
    return Found;
}

void UInputSystem::Update(const Mapping& Mapped, const FVector& KeyValue)
{
    const UInputAction& Action = *Mapped.Action;
    if (KeyValue == FVector(0) || !AllTriggersAgree(Action)) {
        if (std::erase(Running, Mapped) > 0)
            Handlers.Dispatch(Action, ETriggerEvent::Completed, FVector(0));
        return;
    }
    const FVector Value = ApplyModifiers(Action, KeyValue);
    if (!Contains(Running, Mapped)) {
        Running.push_back(Mapped);
        Handlers.Dispatch(Action, ETriggerEvent::Started, Value);
    }
    if (!Contains(TriggeredThisFrame, Mapped)) {
        TriggeredThisFrame.push_back(Mapped);
        Handlers.Dispatch(Action, ETriggerEvent::Triggered, Value);
    }
}
