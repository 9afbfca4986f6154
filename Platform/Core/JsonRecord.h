#pragma once

#include "Platform/Core/Json.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Reflection.h"

// Described records as JSON: one member per field, named with a lower-case first letter; enums by value name.
namespace JsonRecord {

template <class T>
concept TextKeyedMap = std::same_as<typename T::key_type, QString>;

template <class T>
Json ToJson(const T& Value)
{
    if constexpr (DescribedRecord<T>) {
        Json Object = Json::object();
        ForEachField(Value, [&](QString Name, const auto& Field) {
            Name[0] = Name[0].toLower();
            Object[Name.toStdString()] = ToJson(Field);
        });
        return Object;
    } else if constexpr (DescribedEnum<T>) {
        return EnumName(Value);
    } else if constexpr (std::is_arithmetic_v<T> || std::same_as<T, QString>) {
        return Value;
    } else if constexpr (TextKeyedMap<T>) {
        Json Object = Json::object();
        for (const auto& [Key, Entry] : Value)
            Object[Key.toStdString()] = ToJson(Entry);
        return Object;
    } else {
        Json Array = Json::array();
        for (const auto& Entry : Value)
            Array.push_back(ToJson(Entry));
        return Array;
    }
}

// A field without a member, or with null, keeps its value. False when a member does not fit its field; the other
// fields are read all the same.
template <class T>
bool FromJson(const Json& Source, T& Value)
{
    bool bFits = true;
    const auto Take = [&](const auto& Read) {
        bFits = Read.has_value();
        if (bFits)
            Value = static_cast<T>(*Read);
    };
    if constexpr (DescribedRecord<T>) {
        bFits = Source.is_object();
        ForEachField(Value, [&](const char* Name, auto& Field) {
            if (const Json* Member = JsonUtil::Find(Source, Name); Member && !Member->is_null())
                bFits &= FromJson(*Member, Field);
        });
    } else if constexpr (DescribedEnum<T>) {
        Take(EnumFromName<T>(JsonUtil::AsString(Source).value_or("")));
    } else if constexpr (std::same_as<T, bool>) {
        Take(JsonUtil::AsBool(Source));
    } else if constexpr (std::is_integral_v<T>) {
        const std::optional<double> Number = JsonUtil::AsNumber(Source);
        Take(Number ? std::optional(Math::TruncateToInt(*Number)) : std::nullopt);
    } else if constexpr (std::is_floating_point_v<T>) {
        Take(JsonUtil::AsNumber(Source));
    } else if constexpr (std::same_as<T, QString>) {
        Take(JsonUtil::AsString(Source));
    } else if constexpr (TextKeyedMap<T>) {
        if (!Source.is_object())
            return false;
        Value.clear();
        for (const auto& [Key, Entry] : Source.items())
            bFits &= FromJson(Entry, Value[QString::fromStdString(Key)]);
    } else {
        if (!Source.is_array())
            return false;
        Value.clear();
        for (const Json& Entry : Source)
            bFits &= FromJson(Entry, Value.emplace_back());
    }
    return bFits;
}

// All or nothing: false, with the record as it was, unless the text is JSON that fits it.
template <DescribedRecord Record>
bool FromText(const QString& Text, Record& Value)
{
    Record Read = Value;
    if (!FromJson(JsonUtil::Parse(Text).value_or(nullptr), Read))
        return false;
    Value = std::move(Read);
    return true;
}

} // namespace JsonRecord
