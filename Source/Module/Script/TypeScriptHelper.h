#pragma once

#include "Platform/Core/Json.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Strings.h"

class ScriptHost;
class UTypeScriptChannelBase;
class UTypeScriptChannelElement;
class UTypeScriptChannelHome;
class UTypeScriptChannelMaterial;
class UTypeScriptChannelSolution;
struct FTypeScriptConfig;

// Owns the four channels.
class UTypeScriptHelperSlot {
public:
    // By the name that the script knows each under.
    StringMap<std::shared_ptr<UTypeScriptChannelBase>> ChannelMap;

    WeakObject<UTypeScriptChannelSolution> SolutionHelper;
    WeakObject<UTypeScriptChannelElement> ElementHelper;
    WeakObject<UTypeScriptChannelMaterial> MaterialHelper;
    WeakObject<UTypeScriptChannelHome> HomeHelper;
};

// Starts the script layer, once in a run. When that fails, the channels exist with their delegates unbound.
class TypeScriptHelper : public Global<TypeScriptHelper> {
public:
    explicit TypeScriptHelper(UTypeScriptHelperSlot& InSlot);
    ~TypeScriptHelper();

    // At the start of every level. Only the first call makes the channels and runs the script.
    void Start();

    UTypeScriptHelperSlot& Slot;

private:
    template <class Channel>
    Channel* AddChannel(const QString& Name);
    std::unique_ptr<ScriptHost> NewTS(FTypeScriptConfig& Config, const Json* Options, const QString& Module) const;

    std::unique_ptr<ScriptHost> JsEnv;
};
