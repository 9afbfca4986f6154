#pragma once

#include "Platform/Script/ScriptDelegate.h"
#include "Platform/Script/ScriptType.h"

#include <deque>

struct ScriptParameter {
    QString Name;
    const ScriptType* Type;
    // The script sees it as a box, `{ value }`, which is read back after the call.
    bool bOut;
};

struct ScriptSignature {
    QString Name;
    std::vector<ScriptParameter> Parameters;
    // Null for none.
    const ScriptType* Result = nullptr;
};

struct ScriptFunction {
    ScriptSignature Signature;
    std::function<void(void* Self, void* const* Arguments, void* Result)> Invoke;
};

struct ScriptProperty {
    QString Name;
    const ScriptType* Type;
    std::function<const void*(void* Self)> Address;
};

struct ScriptDelegateMember {
    ScriptSignature Signature;
    std::function<Delegate<ErasedCall>&(void* Self)> Target;
};

struct ScriptEvent {
    ScriptSignature Signature;
    std::function<DelegateHandle(void* Self, WeakOwner Owner, std::function<ErasedCall> Listener)> Add;
    std::function<void(void* Self, DelegateHandle Handle)> Remove;
};

// What the script can reach of one native class.
struct ScriptClass {
    QString Name;
    std::type_index Type;
    const ScriptClass* Base = nullptr;
    // The object as this class, or null. Unset for a library, which has no objects.
    void* (*Match)(const ScriptObject&) = nullptr;
    // Set when the script may make objects of its own.
    ScriptObject (*Create)() = nullptr;

    std::vector<ScriptFunction> Methods;
    std::vector<ScriptFunction> Statics;
    // Statics that are also methods of the values of their first parameter.
    std::vector<ScriptFunction> Extensions;
    std::vector<ScriptProperty> Properties;
    std::vector<ScriptDelegateMember> Delegates;
    std::vector<ScriptEvent> Events;
};

// A base stands before the classes that derive from it.
using ScriptClassList = std::deque<ScriptClass>;
