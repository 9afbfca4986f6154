#pragma once

#include <QJSEngine>
#include <QSignalMapper>

#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>

// The JavaScript engine, with plain C++ functions callable from it and calls into it that cannot throw.
class ScriptRuntime {
public:
    using NativeFunction = std::function<QJSValue(const QJSValue& This, const QJSValue& Arguments)>;

    // Report hears of every exception that a call ends with.
    explicit ScriptRuntime(std::function<void(const QString&)> InReport);

    QJSEngine& GetEngine() { return Engine; }
    QJSValue MakeFunction(NativeFunction Function);
    // An undefined Setter makes the property read-only.
    void DefineProperty(const QJSValue& Object, const QString& Name, const QJSValue& Getter, const QJSValue& Setter);

    // From inside a native function, which returns this: raises a TypeError in its caller.
    QJSValue Throw(const QString& Message);
    // Nothing when the function throws; that is reported under the given name, with its stack.
    std::optional<QJSValue> Call(const QString& Name, const QJSValue& Function, QJSValueList Arguments);

    // One of the small JavaScript functions in ScriptRuntime.cpp.
    QJSValue CallHelper(const QString& Name, const QJSValueList& Arguments) const;

    // The collector does not see the memory behind typed arrays, so it is told when much of it has gone by.
    void NoteBulkBytes(std::size_t Count) { UncollectedBytes += Count; }
    // Not while a call into the script is under way.
    void CollectGarbage();

private:
    void Dispatch(int FunctionIndex);

    std::function<void(const QString&)> Report;
    std::deque<NativeFunction> Functions;
    // The engine calls only what Qt's meta-object compiler has described. This class of Qt's own has a public signal
    // with a number, which the script raises to enter the native function of that number.
    QSignalMapper Gate;
    QJSEngine Engine;
    QJSValue Helpers;
    // The helpers by name, each looked up once: a lookup by name makes the name a string of the script's heap, and
    // the bridge calls some of them for every typed array that crosses it.
    mutable std::unordered_map<QString, QJSValue> HelperFunctions;
    // Carries `self` and `args` in, and `result` out.
    QJSValue Crossing;
    int CallDepth = 0;
    std::size_t UncollectedBytes = 0;
};
