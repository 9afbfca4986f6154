#pragma once

#include "ModuleBase/Input/InputTypes.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/Picture.h"
#include "ViewBase/Framework/ViewTypes.h"

#include <variant>

// One panel of a page that has several, by its show parameter.
struct FPageTab {
    EViewPageType Page = EViewPageType::No;
    QString Param;
};

// One button of a main view. It appears only when its target exists in this build: a page or popup that has a
// layout, a menu that has a command, an action that is registered, a work that has a manager.
struct FMainButtonSetting {
    // Also the button's object name.
    QString Key;
    QString Name;
    FPicture Icon;
    std::variant<EViewPageType, FPageTab, EViewPopupType, EViewMenuListType, EInputActionType, EInputWorkType> Target;
    // The one work in which it is offered; Global for all.
    EInputWorkType Work = EInputWorkType::Global;

    FText GetName() const { return {"MainButton", Key, Name}; }
    bool IsOfferedIn(EInputWorkType Current) const { return Work == EInputWorkType::Global || Work == Current; }

    // No when the target is no page.
    EViewPageType GetPage() const
    {
        if (const auto* Tab = std::get_if<FPageTab>(&Target))
            return Tab->Page;
        const auto* Page = std::get_if<EViewPageType>(&Target);
        return Page ? *Page : EViewPageType::No;
    }
};

// What an entry of a main menu does. An entry that has no command is left out of its menu.
struct FMainMenuCommand {
    EViewMenuListType Menu = EViewMenuListType::None;
    QString ID;
    std::variant<EInputActionType, std::function<void()>> Run;
};
