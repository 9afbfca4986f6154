#pragma once

#include "Platform/Core/Reflection.h"

// How the script is started, from the hidden setting "TSMain".
struct FTypeScriptConfig {
    int DebugPort = 8080;
    bool bDebug = false;
    bool bWaitDebug = false;
    // Runs the file at DebugFilePath in place of the shipped script; an empty path means the entry module's file
    // in "Content/JavaScript" of the project directory.
    bool bUseDebugJsFile = false;
    QString DebugFilePath;
};
BOOST_DESCRIBE_STRUCT(FTypeScriptConfig, (), (DebugPort, bDebug, bWaitDebug, bUseDebugJsFile, DebugFilePath))
