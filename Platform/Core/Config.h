#pragma once

#include "Platform/Core/JsonRecord.h"

#include <functional>

// The settings of an installation, all in the folder "Config" of the project directory. Docs/Settings.md lists them.
namespace Config {

// A setting: from the environment ("ServerBaseUrl" is VELORA_SERVER_BASE_URL), else from "Settings.json", else
// from the shipped "Content/DefaultSettings.json". Empty when none of them has it.
QString GetValue(const QString& Name);

// A key that is a setting. When it is not set, Generate makes it once and it is kept in a file that only the user
// can read. Empty when it can be neither read nor kept: nothing must be enciphered under a key that is then lost.
QString GetSecret(const QString& Name, const std::function<QString()>& Generate);

// Characters drawn from the alphabet by the system's secure generator.
QString RandomText(int Length, QStringView Alphabet = u"0123456789ABCDEF");

// The object in "<Name>.json"; empty when the file is missing or damaged.
Json LoadObject(const QString& Name);
bool SaveObject(const QString& Name, const Json& Object);

// A described record that has a file of its own. Fields that the file lacks keep their value.
template <DescribedRecord Record>
void Load(const QString& Name, Record& Values)
{
    JsonRecord::FromJson(LoadObject(Name), Values);
}

template <DescribedRecord Record>
bool Save(const QString& Name, const Record& Values)
{
    return SaveObject(Name, JsonRecord::ToJson(Values));
}

} // namespace Config
