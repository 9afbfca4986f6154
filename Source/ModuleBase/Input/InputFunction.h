#pragma once

#include "ModuleBase/Input/InputActionSetting.h"
#include "Platform/Core/Delegate.h"

#include <optional>

// A key with the states that left Shift, Control and Alt must have.
using FInputKeyChord = FInputChord;

// The user's key bindings. An empty pointer takes the action's key away.
using FInputKeyChordMap = OrderedMap<EInputActionType, std::shared_ptr<FInputKeyChord>>;

class IInputMapApply {
public:
    // Actions that the map does not name keep their binding.
    virtual void IC_ApplyInputMap(const FInputKeyChordMap& Bindings) = 0;

protected:
    ~IInputMapApply() = default;
};

// The events that a function asks for, as the bits of a mask; its handlers get one of them as the event code.
namespace InputEvent {

inline constexpr int Press = static_cast<int>(ETriggerEvent::Started);
inline constexpr int Hold = static_cast<int>(ETriggerEvent::Triggered);
inline constexpr int Release = static_cast<int>(ETriggerEvent::Completed);

} // namespace InputEvent

// A registered action. Whoever registered it binds the handlers that they need.
class UInputFunction : public UObject {
public:
    const FInputKeyChord& GetChord() const { return CustomChord ? *CustomChord : *DefaultChord; }
    bool HasCustomChord() const { return CustomChord != nullptr; }

    Delegate<void(int Event)> OnInput;
    Delegate<void(int Event, float Value)> OnInputAxis;
    Delegate<void(int Event, const FVector& Value)> OnInputValue;

private:
    friend class UInputModule;

    void RefreshMapping();
    void Execute(int Event, const FVector& Value) const;

    std::shared_ptr<const UInputAction> ActionObject;
    std::shared_ptr<UInputMappingContext> OwnMapping;
    EInputWorkType WorkType = EInputWorkType::Global;
    int EventMask = 0;
    std::shared_ptr<FInputKeyChord> DefaultChord;
    std::shared_ptr<FInputKeyChord> CustomChord;
    // The modifiers as they were at the press of the key, until its release.
    std::optional<FInputKeyChord> PressedChord;
    // Whether the key should be mapped under the current work, and whether it is.
    bool bActive = true;
    bool bMapped = false;
};
