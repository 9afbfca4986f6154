#pragma once

#include "Platform/Core/Json.h"
#include "Platform/Core/Reflection.h"

// The value names are the keys of the hidden settings file.
enum class ESettingHideVar { OverrideServer, LogFile, LogLevel, ShowUpdate, TSMain, TestSign };
BOOST_DESCRIBE_ENUM(ESettingHideVar, OverrideServer, LogFile, LogLevel, ShowUpdate, TSMain, TestSign)

// The bits of the hidden setting "TestSign".
enum class ESettingTestSign { No = 0, CloseElementOutline = 1 };
BOOST_DESCRIBE_ENUM(ESettingTestSign, No, CloseElementOutline)

// Switches that no dialog shows. They are read once, at the start, and never written.
namespace HiddenSettings {

// Replaces all settings by those of the file's text; what is no JSON object leaves none.
void Parse(const QString& FileText);

// Empty when the setting is absent.
QString GetText(ESettingHideVar Name);
// Null unless the setting is an object with members.
const Json* FindObject(ESettingHideVar Name);

// "T" or "TRUE", in any case.
bool IsOn(ESettingHideVar Name);
bool HasTestSign(ESettingTestSign Sign);

} // namespace HiddenSettings
