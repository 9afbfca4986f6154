#pragma once

#include "ModuleBase/Input/InputTypes.h"

enum class EEnvironmentCommandType : std::int32_t { Command, ViewCommand };
BOOST_DESCRIBE_ENUM(EEnvironmentCommandType, Command, ViewCommand)

enum class EEnvironmentCommandParamType : std::int32_t { No };
BOOST_DESCRIBE_ENUM(EEnvironmentCommandParamType, No)

// A command that runs when an input work becomes the current one.
struct FEnvironmentWorkModeCommand {
    EInputWorkType WorkType = EInputWorkType::Global;
    EEnvironmentCommandType CommandType = EEnvironmentCommandType::Command;
    QString Command;
    EEnvironmentCommandParamType ParamType = EEnvironmentCommandParamType::No;
};
BOOST_DESCRIBE_STRUCT(FEnvironmentWorkModeCommand, (), (WorkType, CommandType, Command, ParamType))

// One sky that can be chosen.
struct FEnvironmentSkyTextureSetting {
    QString IconPath;
    QString TexturePath;
};
BOOST_DESCRIBE_STRUCT(FEnvironmentSkyTextureSetting, (), (IconPath, TexturePath))
