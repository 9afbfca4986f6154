#pragma once

#include <QJSValue>

class ScriptRuntime;

// `require` for the script. A name that starts with a dot is relative to the module that asks, any other to the
// root; ".js" may be left out. Each module runs once.
class ScriptModuleLoader {
public:
    ScriptModuleLoader(ScriptRuntime& InRuntime, const QString& InRoot);

    void AddBuiltIn(const QString& Name, const QJSValue& Exports);
    // An entry given by its absolute path may lie anywhere, and may require what lies below its own folder.
    bool Run(const QString& Entry);

private:
    QJSValue Resolve(const QString& Name, const QString& Asker);
    QJSValue Compile(const QString& Path);

    ScriptRuntime& Runtime;
    QString Root;
    QString EntryFolder;
    QJSValue BuiltIns;
    QJSValue Load;
};
