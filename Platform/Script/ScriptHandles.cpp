#include "Platform/Script/ScriptHandles.h"

#include "Platform/Script/ScriptRuntime.h"

namespace {

constexpr std::size_t SmallestSweepSize = 256;

// 0, which no handle has, for any other value.
int IdOf(const QJSValue& Handle)
{
    return Handle.property(QStringLiteral("handleId")).toInt();
}

} // namespace

void ScriptHandles::AddClass(const ScriptClass& Class, const QJSValue& Prototype)
{
    Prototypes.emplace_back(&Class, Prototype);
}

QJSValue ScriptHandles::HandleOf(const ScriptObject& Object)
{
    if (!Object.Address() || (Object.Object && !IsValid(Object.Object)))
        return QJSValue::NullValue;
    if (Entries.size() >= NextSweepSize)
        DropDeadEntries();

    // A dead entry under this address belongs to an earlier object that lay there.
    int& Id = IdByAddress[Object.Address()];
    if (Entry* Known = FindValue(Entries, Id); Known && Known->IsAlive()) {
        if (Object.Shared)
            Known->Shared = Object.Shared;
        return Known->Handle;
    }
    Id = ++LastId;
    QJSValue Handle = Runtime.CallHelper(QStringLiteral("makeHandle"), {PrototypeOf(Object), Id});
    Entries.emplace(Id, Entry{Handle, Object.Object, Object.Shared, Object.Type, Object.Object != nullptr});
    return Handle;
}

std::optional<ScriptObject> ScriptHandles::Resolve(const QJSValue& Handle) const
{
    const Entry* Known = FindValue(Entries, IdOf(Handle));
    if (!Known || !Known->IsAlive())
        return std::nullopt;
    return ScriptObject{Known->Object.Get(), Known->Shared.lock(), Known->Type};
}

QJSValue ScriptHandles::Adopt(const ScriptObject& Object)
{
    QJSValue Handle = HandleOf(Object);
    Adopted[IdOf(Handle)] = Object.Shared;
    return Handle;
}

void ScriptHandles::Release(const QJSValue& Handle)
{
    // Taken out first: the object's destructor may raise an event that reaches the script.
    const auto Released = Adopted.extract(IdOf(Handle));
}

QJSValue ScriptHandles::PrototypeOf(const ScriptObject& Object) const
{
    for (auto Each = Prototypes.rbegin(); Each != Prototypes.rend(); ++Each)
        if (Each->first->Match(Object))
            return Each->second;
    return RootPrototype;
}

void ScriptHandles::DropDeadEntries()
{
    std::erase_if(Entries, [](const auto& Each) { return !Each.second.IsAlive(); });
    std::erase_if(IdByAddress, [this](const auto& Each) { return !Entries.contains(Each.second); });
    NextSweepSize = std::max(SmallestSweepSize, 2 * Entries.size());
}
