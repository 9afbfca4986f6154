#include "Platform/Script/ScriptModuleLoader.h"

#include "Platform/Core/Files.h"
#include "Platform/Script/ScriptRuntime.h"

#include <QDir>

namespace {

constexpr const char* LoaderSource = R"js((function (builtIns, resolve, compile) {
    "use strict";
    const modules = new Map();
    return function load(name, asker) {
        if (builtIns.hasOwnProperty(name))
            return builtIns[name];
        const path = resolve(name, asker);
        if (!modules.has(path)) {
            const module = { exports: {} };
            modules.set(path, module);
            try {
                compile(path)(module.exports, (wanted) => load(wanted, path), module);
            } catch (error) {
                modules.delete(path);
                throw error;
            }
        }
        return modules.get(path).exports;
    };
}))js";

} // namespace

ScriptModuleLoader::ScriptModuleLoader(ScriptRuntime& InRuntime, const QString& InRoot)
    : Runtime(InRuntime), Root(QDir::cleanPath(InRoot)), EntryFolder(Root), BuiltIns(Runtime.GetEngine().newObject())
{
    const QJSValue ResolveFunction = Runtime.MakeFunction([this](const QJSValue&, const QJSValue& Given) {
        return Resolve(Given.property(0).toString(), Given.property(1).toString());
    });
    const QJSValue CompileFunction = Runtime.MakeFunction(
        [this](const QJSValue&, const QJSValue& Given) { return Compile(Given.property(0).toString()); });
    Load = Runtime.GetEngine().evaluate(LoaderSource, "host").call({BuiltIns, ResolveFunction, CompileFunction});
}

void ScriptModuleLoader::AddBuiltIn(const QString& Name, const QJSValue& Exports)
{
    BuiltIns.setProperty(Name, Exports);
}

bool ScriptModuleLoader::Run(const QString& Entry)
{
    if (QDir::isAbsolutePath(Entry))
        EntryFolder = QFileInfo(QDir::cleanPath(Entry)).path();
    return Runtime.Call(Entry, Load, {Entry, Root + "/"}).has_value();
}

QJSValue ScriptModuleLoader::Resolve(const QString& Name, const QString& Asker)
{
    const QDir Folder(Name.startsWith('.') ? QFileInfo(Asker).path() : Root);
    const QString Path = QDir::cleanPath(Folder.filePath(Name));
    if (Path.startsWith(Root + "/") || Path.startsWith(EntryFolder + "/"))
        for (const QString& Candidate : {Path, QString(Path + ".js")})
            if (QFileInfo(Candidate).isFile())
                return Candidate;
    return Runtime.Throw("There is no module " + Name);
}

QJSValue ScriptModuleLoader::Compile(const QString& Path)
{
    const std::optional<QString> Source = Files::ReadText(Path);
    if (!Source)
        return Runtime.Throw("Cannot read " + Path);
    // The wrapper starts on the source's first line, so that line numbers hold.
    QJSValue Module = Runtime.GetEngine().evaluate("(function (exports, require, module) {" + *Source + "\n})", Path);
    if (Module.isError())
        return Runtime.Throw(Path + ":" + Module.property("lineNumber").toString() + ": " + Module.toString());
    return Module;
}
