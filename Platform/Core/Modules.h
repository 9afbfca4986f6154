#pragma once

#include <QString>

#include <functional>
#include <memory>

// The application's modules, known by name. Each registers itself while the program starts, before main runs; a
// module is made when it is first asked for by name, once, and lives to the end of the run. Game thread, or any
// thread once the module has been made.
namespace Modules {

class IModule {
public:
    virtual ~IModule() = default;
};

using FFactory = std::function<std::unique_ptr<IModule>()>;

// One for each module, as a static object beside it: static const Modules::FRegistrant Registrant("Name", Make);
struct FRegistrant {
    FRegistrant(const char* Name, FFactory Make);
};

bool IsRegistered(const QString& Name);
// The module, made now if it has not been; null, and logged, for a name that no module registered.
IModule* Load(const QString& Name);

// A module that the application cannot run without: a missing one ends the program with a message.
template <class T>
T& LoadChecked(const QString& Name)
{
    T* Module = dynamic_cast<T*>(Load(Name));
    if (!Module)
        qFatal("The module %s is missing", qPrintable(Name));
    return *Module;
}

} // namespace Modules
