#pragma once

#include "Platform/Core/Reflection.h"

class QKeyEvent;

// A key, mouse button or mouse axis, known by the name under which it is stored: "W", "One", "SpaceBar".
struct FKey {
    // Tells the left modifier keys from the right ones. Not valid for a key that has no name.
    static FKey FromEvent(const QKeyEvent& Event);
    static FKey FromMouseButton(Qt::MouseButton Button);

    bool IsValid() const { return !Name.isEmpty(); }
    bool IsModifierKey() const;
    bool IsMouseButton() const;
    // An axis is never held: it has a value in the frame in which it moved.
    bool IsAxis() const;
    // What is printed on the key: "1" for "One".
    QString GetDisplayName() const;

    bool operator==(const FKey& Other) const { return Strings::EqualsIgnoreCase(Name, Other.Name); }

    QString Name;
};
BOOST_DESCRIBE_STRUCT(FKey, (), (Name))

// The keys that code asks for by name.
namespace EKeys {

inline const FKey LeftMouseButton{"LeftMouseButton"};
inline const FKey MiddleMouseButton{"MiddleMouseButton"};
inline const FKey RightMouseButton{"RightMouseButton"};
// Pixels, X to the right and Y downwards.
inline const FKey Mouse2D{"Mouse2D"};
// Notches, positive away from the user.
inline const FKey MouseWheelAxis{"MouseWheelAxis"};
inline const FKey LeftShift{"LeftShift"};
inline const FKey RightShift{"RightShift"};
inline const FKey LeftControl{"LeftControl"};
inline const FKey RightControl{"RightControl"};
inline const FKey LeftAlt{"LeftAlt"};
inline const FKey RightAlt{"RightAlt"};
inline const FKey Tab{"Tab"};
inline const FKey Escape{"Escape"};

} // namespace EKeys

// A key with the modifiers that must be held for it.
struct FInputChord {
    // "Ctrl+Shift+S"; empty without a key.
    QString GetDisplayName() const;

    bool operator==(const FInputChord&) const = default;

    FKey Key;
    bool bShift = false;
    bool bCtrl = false;
    bool bAlt = false;
};

// The two keys behind one of Qt's modifier flags.
struct FModifierKeys {
    Qt::KeyboardModifier Flag;
    const FKey& Left;
    const FKey& Right;
};

inline const FModifierKeys ModifierKeys[] = {
    {Qt::ShiftModifier, EKeys::LeftShift, EKeys::RightShift},
    {Qt::ControlModifier, EKeys::LeftControl, EKeys::RightControl},
    {Qt::AltModifier, EKeys::LeftAlt, EKeys::RightAlt},
};
