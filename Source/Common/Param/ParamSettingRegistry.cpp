#include "Common/Param/ParamSettingRegistry.h"

#include "Common/Param/ParamValue.h"

#include <unordered_set>

namespace {

StringMap<ParamSettingList>& SettingsByKey()
{
    static StringMap<ParamSettingList> Registered;
    return Registered;
}

auto& LinkageKeys()
{
    static std::unordered_set<QString, Strings::HashIgnoreCase, Strings::EqualIgnoreCase> Keys;
    return Keys;
}

} // namespace

// The list is moved into the map, which the check takes for a read.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void ParamSettingRegistry::Register(const FParamValueBase& Param, ParamSettingList Settings)
{
    SettingsByKey().try_emplace(Param.GetKey(true), std::move(Settings));
}

ParamSettingList ParamSettingRegistry::GetParamSettings(const QString& FullKey)
{
    const ParamSettingList* Settings = FindValue(SettingsByKey(), FullKey);
    return Settings ? *Settings : ParamSettingList();
}

void ParamLinkageKeys::Add(const FParamValueBase& Param)
{
    LinkageKeys().insert(Param.GetKey(true));
}

bool ParamLinkageKeys::Contains(const QString& FullKey)
{
    return LinkageKeys().contains(FullKey);
}
