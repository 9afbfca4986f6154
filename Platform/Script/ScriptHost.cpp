#include "Platform/Script/ScriptHost.h"

#include "Platform/Script/ScriptBridge.h"
#include "Platform/Script/ScriptModuleLoader.h"

namespace {

constexpr std::pair<const char*, EScriptLogLevel> ConsoleFunctions[] = {
    {"log", EScriptLogLevel::Info}, {"warn", EScriptLogLevel::Warning}, {"error", EScriptLogLevel::Error}};

void InstallConsole(ScriptRuntime& Runtime, const ScriptHost::Logger& Log)
{
    QJSValue Console = Runtime.GetEngine().newObject();
    for (const auto& Function : ConsoleFunctions) {
        const auto Write = [Log, Level = Function.second](const QJSValue&, const QJSValue& Words) {
            Log(Level, Words.property("join").callWithInstance(Words, {" "}).toString());
            return QJSValue();
        };
        Console.setProperty(Function.first, Runtime.MakeFunction(Write));
    }
    Runtime.GetEngine().globalObject().setProperty("console", Console);
}

} // namespace

ScriptHost::ScriptHost(ScriptClassList Classes, const QString& ModuleRoot, const Logger& Log)
    : Bridge(std::make_unique<ScriptBridge>(std::move(Classes), std::bind_front(Log, EScriptLogLevel::Error))),
      Loader(std::make_unique<ScriptModuleLoader>(Bridge->GetRuntime(), ModuleRoot))
{
    InstallConsole(Bridge->GetRuntime(), Log);
}

ScriptHost::~ScriptHost() = default;

void ScriptHost::CollectGarbage()
{
    Bridge->CollectGarbage();
}

bool ScriptHost::Start(const QString& Entry, const StringMap<UObject*>& Arguments)
{
    QJSValue Named = Bridge->GetRuntime().GetEngine().newObject();
    for (const auto& [Name, Object] : Arguments)
        Named.setProperty(Name, Bridge->HandleOf({Object}));
    QJSValue Native = Bridge->GetLibraries();
    Native.setProperty("Arguments", Named);
    Loader->AddBuiltIn("native", Native);
    return Loader->Run(Entry);
}
