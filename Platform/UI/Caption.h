#pragma once

#include "Platform/Core/Text.h"

// An argument that is shown to the user: a localized text, or a plain one such as a name.
struct FCaption : FText {
    FCaption() = default;
    FCaption(FText Text) : FText(std::move(Text)) {}
    FCaption(QString Text) : FText(FromString(std::move(Text))) {}
    FCaption(const char* Text) : FText(FromString(Text)) {}
    FCaption(QString InNamespace, QString InKey, QString InSource)
        : FText{std::move(InNamespace), std::move(InKey), std::move(InSource)}
    {
    }
};
