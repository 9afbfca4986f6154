#pragma once

#include "Platform/Core/Strings.h"

#include <QDebug>

#include <functional>
#include <memory>

// Content is code: a content path names a factory. There is one registry for each kind of pointer that is made.
template <class Pointer>
class AssetRegistry {
public:
    static void Register(const QString& Path, std::function<Pointer()> Factory)
    {
        Factories()[Path] = std::move(Factory);
    }
    static bool Contains(const QString& Path) { return Factories().contains(Path); }

    // A new object on every call. An unknown path is logged and gives nothing.
    static Pointer Create(const QString& Path)
    {
        if (const auto* Factory = FindValue(Factories(), Path))
            return (*Factory)();
        qWarning().noquote() << "No content at" << Path;
        return {};
    }

private:
    static StringMap<std::function<Pointer()>>& Factories()
    {
        static StringMap<std::function<Pointer()>> Registered;
        return Registered;
    }
};

template <class T>
void RegisterAsset(const QString& Path, std::function<std::shared_ptr<T>()> Factory)
{
    AssetRegistry<std::shared_ptr<T>>::Register(Path, std::move(Factory));
}

// A mesh, material or texture that all its users share. It is made on first use and freed after the last.
template <class T>
std::shared_ptr<T> LoadAsset(const QString& Path)
{
    static StringMap<std::weak_ptr<T>> Loaded;
    std::shared_ptr<T> Asset = Loaded[Path].lock();
    if (!Asset) {
        Asset = AssetRegistry<std::shared_ptr<T>>::Create(Path);
        Loaded[Path] = Asset;
    }
    return Asset;
}
