#pragma once

#include "Platform/Core/Files.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Paths.h"
#include "Platform/Script/ScriptApi.h"
#include "Platform/Script/ScriptDelegate.h"
#include "Platform/Script/ScriptHost.h"

#include <gtest/gtest.h>

#include <optional>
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

// The test's way into a running script: the script binds OnStep, and each step runs it once and answers what it saw.
class UScriptSteps : public UObject {
public:
    ScriptDelegate<void(QString& OutSeen)> OnStep;
};

// A main script driven step by step; it finds the steps as native.Arguments.Steps. Declare it after the engine whose
// world the script works in, so that the script ends first.
class SteppedScript {
public:
    // False when the script could not be written or did not start; Logged then says why.
    bool Start(ScriptClassList Classes, const QByteArray& Source)
    {
        const QString Root = Paths::ProjectDir() + "/Scripts";
        if (!Files::Write(Root + "/main.js", Source)) {
            Logged += "the script could not be written\n";
            return false;
        }
        ScriptApi Api;
        Api.Class<UScriptSteps>().Delegate("OnStep", &UScriptSteps::OnStep, "OutSeen");
        for (ScriptClass& Class : Api.TakeClasses())
            Classes.push_back(std::move(Class));
        Host.emplace(std::move(Classes), Root,
                     [this](EScriptLogLevel, const QString& Line) { Logged += Line.toStdString() + "\n"; });
        return Host->Start("main", {{"Steps", &Steps}});
    }

    QString Step()
    {
        QString Seen;
        EXPECT_TRUE(Steps.OnStep.ExecuteIfBound(Seen)) << Logged;
        return Seen;
    }

    // What the script logged, a line a message.
    std::string Logged;

private:
    UScriptSteps Steps;
    std::optional<ScriptHost> Host;
};
