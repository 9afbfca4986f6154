#pragma once

#include "ModuleBase/Input/InputTypes.h"
#include "Platform/Core/Text.h"
#include "Platform/World/Input/InputAction.h"

// An action with its default binding.
struct FInputActionSetting {
    FInputChord GetDefaultChord() const { return {DefaultKey, bHoldShift, bHoldCtrl, bHoldAlt}; }

    EInputActionType InputType = EInputActionType::RoamForward;
    EInputWorkType WorkType = EInputWorkType::Global;
    // Needed only by an action with triggers or modifiers.
    std::shared_ptr<const UInputAction> ActionObject;
    // Empty for an action that the settings do not list. Actions that share a key share their name.
    FText ShowName;
    FKey DefaultKey;
    bool bHoldShift = false;
    bool bHoldCtrl = false;
    bool bHoldAlt = false;
};
BOOST_DESCRIBE_STRUCT(FInputActionSetting, (),
                      (InputType, WorkType, ActionObject, ShowName, DefaultKey, bHoldShift, bHoldCtrl, bHoldAlt))

// One row for each action.
std::vector<FInputActionSetting> DefaultActionData();
