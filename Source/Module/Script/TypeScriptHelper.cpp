#include "Module/Script/TypeScriptHelper.h"

#include "Module/Script/ScriptClasses.h"
#include "Module/Script/TypeScriptChannelElement.h"
#include "Module/Script/TypeScriptChannelHome.h"
#include "Module/Script/TypeScriptChannelMaterial.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Setting/HiddenSettings.h"
#include "Platform/Core/Paths.h"
#include "Platform/Script/ScriptHost.h"

namespace {

const QString ScriptFolder = "Content/JavaScript";

// An option of another JSON type is ignored.
void ReadOptions(const Json& Options, FTypeScriptConfig& Config)
{
    for (const auto& [Key, Flag] :
         {std::pair{"debug", &Config.bDebug}, {"wait", &Config.bWaitDebug}, {"file", &Config.bUseDebugJsFile}})
        if (const Json* Value = JsonUtil::Find(Options, Key); Value && Value->is_boolean())
            *Flag = Value->get<bool>();
    if (const Json* Port = JsonUtil::Find(Options, "port"); Port && Port->is_number())
        Config.DebugPort = Math::TruncateToInt(Port->get<double>());
    if (const Json* Path = JsonUtil::Find(Options, "path"); Path && Path->is_string())
        Config.DebugFilePath = *JsonUtil::AsString(*Path);
}

QString DebugEntry(const FTypeScriptConfig& Config, const QString& Module)
{
    if (Config.DebugFilePath.isEmpty())
        return Paths::Combine(Paths::ProjectDir(), ScriptFolder + "/" + Module + ".js");
    return QDir(Paths::LaunchDir()).absoluteFilePath(Config.DebugFilePath);
}

void LogScript(EScriptLogLevel Level, const QString& Message)
{
    switch (Level) {
    case EScriptLogLevel::Info:
        return Log(ELogLevel::Notice, Message);
    case EScriptLogLevel::Warning:
        return Log(ELogLevel::Warning, Message);
    case EScriptLogLevel::Error:
        // A developer should not have to open the log to learn that the script has failed.
        qWarning().noquote() << Message;
        return Log(ELogLevel::Error, Message);
    }
}

} // namespace

TypeScriptHelper::TypeScriptHelper(UTypeScriptHelperSlot& InSlot) : Slot(InSlot)
{
    SetGlobal(this);
}

TypeScriptHelper::~TypeScriptHelper()
{
    SetGlobal(nullptr);
    Slot.ChannelMap.clear();
}

void TypeScriptHelper::Start()
{
    if (!Slot.ChannelMap.empty()) {
        for (const auto& [Name, Channel] : Slot.ChannelMap)
            Channel->NativeInit();
        // The script still holds the handles of the level that has ended.
        if (JsEnv)
            JsEnv->CollectGarbage();
        return;
    }
    Slot.SolutionHelper = AddChannel<UTypeScriptChannelSolution>("Solution");
    Slot.ElementHelper = AddChannel<UTypeScriptChannelElement>("Element");
    Slot.MaterialHelper = AddChannel<UTypeScriptChannelMaterial>("Material");
    Slot.HomeHelper = AddChannel<UTypeScriptChannelHome>("Home");
    JsEnv = NewTS(Slot.SolutionHelper->RunConfig, HiddenSettings::FindObject(ESettingHideVar::TSMain), "main");
}

template <class Channel>
Channel* TypeScriptHelper::AddChannel(const QString& Name)
{
    const auto Added = Channel::Make();
    Slot.ChannelMap[Name] = Added;
    Added->NativeInit();
    return Added.get();
}

std::unique_ptr<ScriptHost> TypeScriptHelper::NewTS(FTypeScriptConfig& Config, const Json* Options,
                                                    const QString& Module) const
{
    if (Options)
        ReadOptions(*Options, Config);
    if (Config.bDebug)
        Log(ELogLevel::Warning, R"(the script engine has no inspector: "debug", "port" and "wait" have no effect)");

    const QString Entry = Config.bUseDebugJsFile ? DebugEntry(Config, Module) : Module;
    if (Config.bUseDebugJsFile && !QFileInfo(Entry).isFile()) {
        Log(ELogLevel::Error, "no debug js file");
        return nullptr;
    }

    StringMap<UObject*> Arguments;
    for (const auto& [Name, Channel] : Slot.ChannelMap)
        Arguments[Name] = Channel.get();
    auto Host =
        std::make_unique<ScriptHost>(ListScriptClasses(), Paths::Combine(Paths::ShippedDir(), ScriptFolder), LogScript);
    // A script that has stopped half way must not answer with the handlers that it has bound so far.
    return Host->Start(Entry, Arguments) ? std::move(Host) : nullptr;
}
