#pragma once

#include "Platform/Core/Text.h"
#include "ViewBase/Framework/ViewTypes.h"

#include <QSize>

// One confirm dialog.
struct FViewConfirmSetting {
    EViewConfirmType Type = EViewConfirmType::Rename;
    // From left to right.
    std::vector<EViewConfirmButtonType> ButtonList;
    EViewConfirmTextType TextType = EViewConfirmTextType::Text;
    // The dialog grows taller, and a button wider, when its text needs the room.
    QSize ShowSize{300, 160};
    // The answer that Enter gives; No for none.
    EViewConfirmButtonType CommitButton = EViewConfirmButtonType::No;
    QSize ButtonSize{60, 25};
    QSize ButtonPadding{10, 0};
    FText Title;
    // The message, or what an input holds at first.
    FText TextTemplate;
    FText TextHint;
    // Nothing can go on without one of its buttons, so neither Escape nor a cross closes it.
    bool bNeedsAnswer = false;
};

// Null for a type that has no row.
const FViewConfirmSetting* FindConfirmSetting(EViewConfirmType Type);

FText GetConfirmButtonName(EViewConfirmButtonType Button);
