#pragma once

#include "Theme/Base/MainButtonSetting.h"

#include <span>

// Every button and menu command of the theme "Normal". A new page needs its layout and one row here.
namespace NormalTables {

std::span<const FMainButtonSetting> TopLeft();
std::span<const FMainButtonSetting> WorkSwitch();
std::span<const FMainButtonSetting> TopRight();
// The rails of all works. Their pages open in the fixed panel beside them.
std::span<const FMainButtonSetting> Rail();
// Inside the user centre's panel.
std::span<const FMainButtonSetting> UserTabs();

std::span<const FMainMenuCommand> MenuCommands();

// The page that opens with a work; No for none.
EViewPageType GetEntryPage(EInputWorkType Work);

} // namespace NormalTables
