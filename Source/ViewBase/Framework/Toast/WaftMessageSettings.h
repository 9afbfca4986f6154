#pragma once

#include "ModuleBase/Storage/SaveHelper.h"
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

// How long a toast of that level stays when nothing closes it, as the rows of that level do.
float GetLevelSeconds(EWaftMessageLevelType Level);

// Each gives null when there is no such row.
const FWaftMessageSetting* FindWaftMessageSetting(EWaftMessageType Type);
const FWaftMessageSetting* FindWaftMessageForLog(std::uint32_t LogInfoID);

// What a local file that could not be written held, and why it was not written: a full disk or another fault.
QString WriteFailureMessage(std::optional<EFileKind> Kind, Files::EWriteFailure Why);
// Once a file that failed to be written has been written after all.
QString WrittenAgainMessage(std::optional<EFileKind> Kind);
