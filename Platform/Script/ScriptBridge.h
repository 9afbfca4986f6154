#pragma once

#include "Platform/Script/ScriptHandles.h"
#include "Platform/Script/ScriptMarshaller.h"
#include "Platform/Script/ScriptRuntime.h"

// Turns a list of classes into JavaScript objects, and carries the calls in both directions.
class ScriptBridge : public Trackable {
public:
    ScriptBridge(ScriptClassList InClasses, std::function<void(const QString&)> InReport);

    ScriptRuntime& GetRuntime() { return Runtime; }
    QJSValue HandleOf(const ScriptObject& Object) { return Handles.HandleOf(Object); }
    // Lets go of the handles of destroyed objects, and frees what the script no longer reaches.
    void CollectGarbage()
    {
        Handles.DropDeadEntries();
        Runtime.CollectGarbage();
    }
    // One member for each class that has static functions or can be constructed.
    const QJSValue& GetLibraries() const { return Libraries; }

private:
    using Member = std::function<QJSValue(void* Self, const QJSValue& Arguments)>;

    QJSValue MakeRootPrototype();
    QJSValue MakePrototype(const ScriptClass& Class);
    void AddLibrary(const ScriptClass& Class);
    void AddExtension(const ScriptFunction& Function);
    void AddDelegate(const QJSValue& Prototype, const ScriptClass& Class, const ScriptDelegateMember& Slot);
    void AddEvent(const QJSValue& Prototype, const ScriptClass& Class, const ScriptEvent& Event);

    // A function that runs Body when its `this` is a living object of the class, and throws otherwise.
    QJSValue MakeMember(const ScriptClass& Class, const QString& Name, const Member& Body);
    std::function<ErasedCall> MakeHandler(const ScriptSignature& Signature, const QJSValue& Function);

    QJSValue CallNative(const ScriptFunction& Function, void* Self, const QJSValue& Arguments);
    bool CallScript(const ScriptSignature& Signature, const QJSValue& Function, void* const* Arguments, void* Result);
    bool TakeAnswers(const ScriptSignature& Signature, const QJSValueList& Boxes, const QJSValue& Returned,
                     void* const* Arguments, void* Result);

    const ScriptClassList Classes;
    const std::function<void(const QString&)> Report;
    ScriptRuntime Runtime;
    ScriptHandles Handles{Runtime};
    ScriptMarshaller Marshaller{Runtime, Handles};
    QJSValue Libraries;
};
