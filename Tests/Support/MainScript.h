#pragma once

#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Script/ScriptHost.h"

#include <string>

// Runs Source as the main module of a script host that knows Classes, in the project's script folder. Returns what
// the script logged, a line a message, with a last line when it did not start: empty when all went well.
inline std::string RunMainScript(ScriptClassList Classes, const char* Source)
{
    const QString Root = Paths::ProjectDir() + "/Scripts";
    if (!Files::Write(Root + "/main.js", Source))
        return "the script could not be written\n";
    std::string Logged;
    ScriptHost Host(std::move(Classes), Root,
                    [&](EScriptLogLevel, const QString& Line) { Logged += Line.toStdString() + "\n"; });
    if (!Host.Start("main", {}))
        Logged += "the script did not start\n";
    return Logged;
}
