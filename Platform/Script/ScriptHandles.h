#pragma once

#include "Platform/Script/ScriptClass.h"

#include <QJSValue>

#include <unordered_map>

class ScriptRuntime;

// The script's view of native objects. An object has one handle for all its life, so handles compare with `===` and
// serve as keys. A handle does not keep its object alive, unless the script made the object.
class ScriptHandles {
public:
    explicit ScriptHandles(ScriptRuntime& InRuntime) : Runtime(InRuntime) {}

    // In the order of the class list: an object gets the prototype of the last class that it matches.
    void AddClass(const ScriptClass& Class, const QJSValue& Prototype);
    // What all handles have in common.
    void SetRootPrototype(const QJSValue& Prototype) { RootPrototype = Prototype; }

    // Null for no object, or one that is being destroyed.
    QJSValue HandleOf(const ScriptObject& Object);
    // Nothing for a value that is no handle, or one whose object is gone.
    std::optional<ScriptObject> Resolve(const QJSValue& Handle) const;

    QJSValue Adopt(const ScriptObject& Object);
    void Release(const QJSValue& Handle);
    // Handles of destroyed objects are otherwise let go of only as the table grows.
    void DropDeadEntries();

private:
    struct Entry {
        QJSValue Handle;
        WeakObject<UObject> Object;
        std::weak_ptr<void> Shared;
        std::type_index Type;
        bool bIsUObject;

        bool IsAlive() const { return bIsUObject ? Object.Get() != nullptr : !Shared.expired(); }
    };

    QJSValue PrototypeOf(const ScriptObject& Object) const;

    ScriptRuntime& Runtime;
    QJSValue RootPrototype;
    std::vector<std::pair<const ScriptClass*, QJSValue>> Prototypes;
    std::unordered_map<int, Entry> Entries;
    std::unordered_map<const void*, int> IdByAddress;
    std::unordered_map<int, std::shared_ptr<void>> Adopted;
    std::size_t NextSweepSize = 0;
    int LastId = 0;
};
