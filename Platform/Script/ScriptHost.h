#pragma once

#include "Platform/Script/ScriptClass.h"

class ScriptBridge;
class ScriptModuleLoader;

enum class EScriptLogLevel { Info, Warning, Error };

// One running script. Its modules are CommonJS files below a root folder; the built-in module "native" holds the
// libraries of the class list and, under `Arguments`, the objects given to Start. Docs/Script.md tells the rest.
class ScriptHost {
public:
    // Hears the script's `console` and every failure of the script.
    using Logger = std::function<void(EScriptLogLevel Level, const QString& Message)>;

    ScriptHost(ScriptClassList Classes, const QString& ModuleRoot, const Logger& Log);
    // Unbinds every delegate that the script has bound, and frees the objects that it has made.
    ~ScriptHost();

    // Runs the entry module: a name below the root, or the absolute path of a file. False when it is missing or throws.
    bool Start(const QString& Entry, const StringMap<UObject*>& Arguments);
    // Lets go of the handles of destroyed objects, such as those of a level that has ended, and frees what the script
    // no longer reaches.
    void CollectGarbage();

private:
    std::unique_ptr<ScriptBridge> Bridge;
    std::unique_ptr<ScriptModuleLoader> Loader;
};
