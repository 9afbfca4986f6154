#pragma once

#include "Platform/Core/Text.h"
#include "ViewBase/Framework/ViewTypes.h"

// One toast.
struct FWaftMessageSetting {
    EWaftMessageType Type = EWaftMessageType::Test;
    EWaftMessageLevelType LevelType = EWaftMessageLevelType::Default;
    // Seconds.
    float AutoCloseTime = 10;
    FText Message;
    // The number under which the logging service asks for this toast; 0 for none.
    std::uint32_t BindLogInfoID = 0;
};

// Each gives null when there is no such row.
const FWaftMessageSetting* FindWaftMessageSetting(EWaftMessageType Type);
const FWaftMessageSetting* FindWaftMessageForLog(std::uint32_t LogInfoID);
