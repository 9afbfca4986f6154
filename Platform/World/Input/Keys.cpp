#include "Platform/World/Input/Keys.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

struct NamedKey {
    const char* Name;
    const char* Label;
    Qt::Key Code;
    // What Qt reports for the same key under Shift.
    Qt::Key ShiftedCode = Code;
};

// Letters and function keys are named as they are labelled, and need no row.
constexpr NamedKey MainKeys[] = {
    {"Zero", "0", Qt::Key_0, Qt::Key_ParenRight},
    {"One", "1", Qt::Key_1, Qt::Key_Exclam},
    {"Two", "2", Qt::Key_2, Qt::Key_At},
    {"Three", "3", Qt::Key_3, Qt::Key_NumberSign},
    {"Four", "4", Qt::Key_4, Qt::Key_Dollar},
    {"Five", "5", Qt::Key_5, Qt::Key_Percent},
    {"Six", "6", Qt::Key_6, Qt::Key_AsciiCircum},
    {"Seven", "7", Qt::Key_7, Qt::Key_Ampersand},
    {"Eight", "8", Qt::Key_8, Qt::Key_Asterisk},
    {"Nine", "9", Qt::Key_9, Qt::Key_ParenLeft},
    {"Tilde", "`", Qt::Key_QuoteLeft, Qt::Key_AsciiTilde},
    {"Hyphen", "-", Qt::Key_Minus, Qt::Key_Underscore},
    {"Equals", "=", Qt::Key_Equal, Qt::Key_Plus},
    {"LeftBracket", "[", Qt::Key_BracketLeft, Qt::Key_BraceLeft},
    {"RightBracket", "]", Qt::Key_BracketRight, Qt::Key_BraceRight},
    {"Backslash", "\\", Qt::Key_Backslash, Qt::Key_Bar},
    {"Semicolon", ";", Qt::Key_Semicolon, Qt::Key_Colon},
    {"Apostrophe", "'", Qt::Key_Apostrophe, Qt::Key_QuoteDbl},
    {"Comma", ",", Qt::Key_Comma, Qt::Key_Less},
    {"Period", ".", Qt::Key_Period, Qt::Key_Greater},
    {"Slash", "/", Qt::Key_Slash, Qt::Key_Question},
    {"Tab", "Tab", Qt::Key_Tab, Qt::Key_Backtab},
    {"Enter", "Enter", Qt::Key_Return, Qt::Key_Enter},
    {"Escape", "Esc", Qt::Key_Escape},
    {"SpaceBar", "Space", Qt::Key_Space},
    {"BackSpace", "Backspace", Qt::Key_Backspace},
    {"CapsLock", "Caps Lock", Qt::Key_CapsLock},
    {"Insert", "Insert", Qt::Key_Insert},
    {"Delete", "Delete", Qt::Key_Delete},
    {"Home", "Home", Qt::Key_Home},
    {"End", "End", Qt::Key_End},
    {"PageUp", "Page Up", Qt::Key_PageUp},
    {"PageDown", "Page Down", Qt::Key_PageDown},
    {"Pause", "Pause", Qt::Key_Pause},
    {"Left", "←", Qt::Key_Left},
    {"Up", "↑", Qt::Key_Up},
    {"Right", "→", Qt::Key_Right},
    {"Down", "↓", Qt::Key_Down},
    {"LeftShift", "Shift", Qt::Key_Shift},
    {"LeftControl", "Ctrl", Qt::Key_Control},
    {"LeftAlt", "Alt", Qt::Key_Alt},
};

constexpr NamedKey KeypadKeys[] = {
    {"NumPadZero", "Num 0", Qt::Key_0},   {"NumPadOne", "Num 1", Qt::Key_1},       {"NumPadTwo", "Num 2", Qt::Key_2},
    {"NumPadThree", "Num 3", Qt::Key_3},  {"NumPadFour", "Num 4", Qt::Key_4},      {"NumPadFive", "Num 5", Qt::Key_5},
    {"NumPadSix", "Num 6", Qt::Key_6},    {"NumPadSeven", "Num 7", Qt::Key_7},     {"NumPadEight", "Num 8", Qt::Key_8},
    {"NumPadNine", "Num 9", Qt::Key_9},   {"Multiply", "Num *", Qt::Key_Asterisk}, {"Add", "Num +", Qt::Key_Plus},
    {"Subtract", "Num -", Qt::Key_Minus}, {"Decimal", "Num .", Qt::Key_Period},    {"Divide", "Num /", Qt::Key_Slash},
};

// Qt gives both keys of a pair the same code. These are the key codes of X11 and Wayland.
FKey ModifierFromScanCode(quint32 ScanCode)
{
    static const std::pair<quint32, FKey> Modifiers[] = {
        {50, EKeys::LeftShift},     {62, EKeys::RightShift}, {37, EKeys::LeftControl},
        {105, EKeys::RightControl}, {64, EKeys::LeftAlt},    {108, EKeys::RightAlt},
    };
    for (const auto& [Code, Key] : Modifiers)
        if (Code == ScanCode)
            return Key;
    return {};
}

FKey FindByCode(std::span<const NamedKey> Keys, int Code)
{
    for (const NamedKey& Key : Keys)
        if (Key.Code == Code || Key.ShiftedCode == Code)
            return {Key.Name};
    return {};
}

} // namespace

FKey FKey::FromEvent(const QKeyEvent& Event)
{
    const int Code = Event.key();
    if (Code >= Qt::Key_A && Code <= Qt::Key_Z)
        return {QChar(Code)};
    if (Code >= Qt::Key_F1 && Code <= Qt::Key_F12)
        return {QString("F%1").arg(Code - Qt::Key_F1 + 1)};

    FKey Key;
    if ((Code >= Qt::Key_Shift && Code <= Qt::Key_Alt) || Code == Qt::Key_AltGr)
        Key = ModifierFromScanCode(Event.nativeScanCode());
    else if (Event.modifiers().testFlag(Qt::KeypadModifier))
        Key = FindByCode(KeypadKeys, Code);
    return Key.IsValid() ? Key : FindByCode(MainKeys, Code);
}

FKey FKey::FromMouseButton(Qt::MouseButton Button)
{
    switch (Button) {
    case Qt::LeftButton:
        return EKeys::LeftMouseButton;
    case Qt::MiddleButton:
        return EKeys::MiddleMouseButton;
    case Qt::RightButton:
        return EKeys::RightMouseButton;
    default:
        return {};
    }
}

bool FKey::IsModifierKey() const
{
    return std::ranges::any_of(ModifierKeys,
                               [&](const FModifierKeys& Pair) { return *this == Pair.Left || *this == Pair.Right; });
}

bool FKey::IsMouseButton() const
{
    return *this == EKeys::LeftMouseButton || *this == EKeys::MiddleMouseButton || *this == EKeys::RightMouseButton;
}

bool FKey::IsAxis() const
{
    return *this == EKeys::Mouse2D || *this == EKeys::MouseWheelAxis;
}

QString FKey::GetDisplayName() const
{
    for (const std::span<const NamedKey> Keys : {std::span<const NamedKey>(MainKeys), {KeypadKeys}})
        for (const NamedKey& Key : Keys)
            if (*this == FKey{Key.Name})
                return Key.Label;
    return Name;
}

QString FInputChord::GetDisplayName() const
{
    if (!Key.IsValid())
        return {};
    return QString(bCtrl ? "Ctrl+" : "") + (bShift ? "Shift+" : "") + (bAlt ? "Alt+" : "") + Key.GetDisplayName();
}
