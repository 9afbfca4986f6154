#include "Platform/Core/Modules.h"

#include <QDebug>

#include <map>
#include <mutex>

namespace Modules {
namespace {

struct FEntry {
    FFactory Make;
    std::unique_ptr<IModule> Made;
};

// Filled by static objects, so it is made on first use, whatever the order of their files.
std::map<QString, FEntry>& Entries()
{
    static std::map<QString, FEntry> All;
    return All;
}

std::mutex& Guard()
{
    static std::mutex Lock;
    return Lock;
}

} // namespace

FRegistrant::FRegistrant(const char* Name, FFactory Make)
{
    const std::scoped_lock Lock(Guard());
    Entries().try_emplace(QString::fromUtf8(Name), FEntry{std::move(Make), nullptr});
}

bool IsRegistered(const QString& Name)
{
    const std::scoped_lock Lock(Guard());
    return Entries().contains(Name);
}

IModule* Load(const QString& Name)
{
    const std::scoped_lock Lock(Guard());
    const auto Found = Entries().find(Name);
    if (Found == Entries().end()) {
        qWarning().noquote() << "No module is registered as" << Name;
        return nullptr;
    }
    if (!Found->second.Made)
        Found->second.Made = Found->second.Make();
    return Found->second.Made.get();
}

} // namespace Modules
