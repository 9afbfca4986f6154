#pragma once

#include "Platform/Core/Strings.h"

// A text that a user reads. Namespace and key name it whatever the language; the source text is Chinese.
struct FText {
    QString Namespace;
    QString Key;
    QString Source;

    // A text that has no key, such as a name that the user typed.
    static FText FromString(QString Text) { return {{}, {}, std::move(Text)}; }

    const QString& ToString() const { return Source; }
    bool IsEmpty() const { return Source.isEmpty(); }

    // Fills in each "{name}". One without an argument stays, and an argument is never searched for further names.
    QString Format(const StringMap<QString>& Arguments) const;

    bool operator==(const FText&) const = default;
};
