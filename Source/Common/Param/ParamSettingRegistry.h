#pragma once

#include "Common/Param/ParamSetting.h"

class FParamValueBase;

// How editors present each parameter. Keys are full keys (GetKey with the group) and ignore ASCII case, so all
// owners of one kind share their settings. Entries last as long as the process. Game thread only.
namespace ParamSettingRegistry {

// The first registration of a key is final.
void Register(const FParamValueBase& Param, ParamSettingList Settings);

// Empty for a key that is not registered.
ParamSettingList GetParamSettings(const QString& FullKey);

} // namespace ParamSettingRegistry

// The parameters whose change alters which other parameters their page shows.
namespace ParamLinkageKeys {

void Add(const FParamValueBase& Param);
bool Contains(const QString& FullKey);

} // namespace ParamLinkageKeys
