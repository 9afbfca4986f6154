#pragma once

#include "Platform/Core/Text.h"
#include "Platform/UI/Picture.h"
#include "ViewBase/Framework/ViewTypes.h"

#include <QMargins>

#include <map>

// One entry of a menu.
struct FViewMenuListItemSetting {
    // What the menu reports when the entry is chosen.
    QString ID;
    FPicture Icon;
    FLinearColor IconColor{0.1f, 0.1f, 0.1f, 1};
    FText Name;
    bool bAutoClose = true;
    // Background colours in place of the usual ones.
    std::map<EViewStyleStateType, FLinearColor> OverrideColorMap;
};

// One menu.
struct FViewMenuListSetting {
    EViewMenuListType Type = EViewMenuListType::None;
    QMargins BorderSize{1, 5, 1, 5};
    // An entry grows wider when its name needs the room.
    QSize ItemSize{90, 25};
    // The handler also hears of a menu that closes without a choice, with an empty id.
    bool bCallByClose = false;
    std::vector<FViewMenuListItemSetting> ItemList;
};

// Null for a type that has no row.
const FViewMenuListSetting* FindMenuListSetting(EViewMenuListType Type);
