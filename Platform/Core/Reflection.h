#pragma once

#include "Platform/Core/Strings.h"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include <optional>
#include <vector>

// Records and enums are described once, beside their declaration, with BOOST_DESCRIBE_STRUCT and
// BOOST_DESCRIBE_ENUM. Their JSON forms, value names and script marshalling all follow from that.

template <class T>
concept DescribedEnum = boost::describe::has_describe_enumerators<T>::value;

template <class T>
concept DescribedRecord = boost::describe::has_describe_members<std::remove_cv_t<T>>::value;

template <DescribedEnum Enum>
struct EnumEntry {
    Enum Value;
    QString Name;
};

// In declared order.
template <DescribedEnum Enum>
const std::vector<EnumEntry<Enum>>& EnumEntries()
{
    static const auto Entries = []<template <class...> class List, class... Entry>(List<Entry...>) {
        return std::vector<EnumEntry<Enum>>{{Entry::value, Entry::name}...};
    }(boost::describe::describe_enumerators<Enum>());
    return Entries;
}

// Empty for a number that is no value of the enum.
template <DescribedEnum Enum>
QString EnumName(Enum Value)
{
    for (const EnumEntry<Enum>& Entry : EnumEntries<Enum>())
        if (Entry.Value == Value)
            return Entry.Name;
    return {};
}

// Ignores ASCII case.
template <DescribedEnum Enum>
std::optional<Enum> EnumFromName(QStringView Name)
{
    for (const EnumEntry<Enum>& Entry : EnumEntries<Enum>())
        if (Strings::EqualsIgnoreCase(Entry.Name, Name))
            return Entry.Value;
    return std::nullopt;
}

// Calls Visit(const char* Name, Field&) for each described field in order, those of the bases first.
template <DescribedRecord Record, class Visitor>
void ForEachField(Record& Instance, Visitor&& Visit)
{
    using namespace boost::describe;
    boost::mp11::mp_for_each<describe_members<std::remove_cv_t<Record>, mod_public | mod_inherited>>(
        [&](auto Field) { Visit(Field.name, Instance.*Field.pointer); });
}
