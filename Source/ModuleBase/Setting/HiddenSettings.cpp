#include "ModuleBase/Setting/HiddenSettings.h"

#include "Platform/Core/Math.h"

#include <map>

namespace HiddenSettings {
namespace {

std::map<ESettingHideVar, Json> Values;

} // namespace

void Parse(const QString& FileText)
{
    Values.clear();
    const Json File = JsonUtil::ParseObject(FileText).value_or(Json::object());
    for (const auto& [Key, Value] : File.items()) {
        const auto Name = EnumFromName<ESettingHideVar>(QString::fromStdString(Key));
        if (Name && Name != ESettingHideVar::OverrideServer)
            Values[*Name] = Value;
    }
}

QString GetText(ESettingHideVar Name)
{
    const Json* Value = FindValue(Values, Name);
    return Value ? JsonUtil::AsString(*Value).value_or("") : "";
}

const Json* FindObject(ESettingHideVar Name)
{
    const Json* Value = FindValue(Values, Name);
    return Value && Value->is_object() && !Value->empty() ? Value : nullptr;
}

bool IsOn(ESettingHideVar Name)
{
    const QString Text = Strings::ToUpperAscii(GetText(Name));
    return Text == "T" || Text == "TRUE";
}

bool HasTestSign(ESettingTestSign Sign)
{
    const Json* Value = FindValue(Values, ESettingHideVar::TestSign);
    return Value && (Math::TruncateToInt(JsonUtil::AsNumber(*Value).value_or(0)) & static_cast<int>(Sign)) != 0;
}

} // namespace HiddenSettings
