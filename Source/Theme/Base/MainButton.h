#pragma once

#include "Theme/Base/MainButtonSetting.h"
#include "ViewBase/Widget/Buttons.h"

#include <span>

enum class EMainButtonShape {
    // In the top bar; one that runs an action is its icon alone.
    Bar,
    // A part of the work switch.
    Segment,
    // A large icon above its caption.
    Rail,
    // On the rail inside a page's panel; it chooses one of the page's panels, and never closes the page.
    Tab,
};

// A button of the main view. It does what its row says, and is lit while its page, menu or work is open.
class UN_MainButton : public UButtonImageTextWidget {
public:
    static bool HasTarget(const FMainButtonSetting& Row, std::span<const FMainMenuCommand> Commands);

    // The row and the commands are a theme's tables, which outlive it.
    UN_MainButton(const FMainButtonSetting& InRow, EMainButtonShape InShape,
                  std::span<const FMainMenuCommand> InCommands);

    // After a page, the work or the undo stack has changed.
    void Refresh();

private:
    void _ApplyShape();
    bool _IsLit() const;

    void _Open(EViewPageType Page);
    void _Open(const FPageTab& Tab);
    void _Open(EViewPopupType Popup);
    void _Open(EViewMenuListType Menu);
    void _Open(EInputActionType Action);
    void _Open(EInputWorkType Work);

    const FMainButtonSetting& Setting;
    const EMainButtonShape Shape;
    const std::span<const FMainMenuCommand> Commands;
    bool bMenuOpen = false;
};
