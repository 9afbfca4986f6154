#pragma once

#include "Platform/Core/Object.h"

#include <memory>

// Base for a plain class that binds delegates to itself: the bindings end with the object.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) {}
    // A copy keeps its own lifetime: the bindings of the original stay with the original.
    Trackable& operator=(const Trackable&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)

protected:
    ~Trackable() = default;

private:
    friend class WeakOwner;
    std::shared_ptr<const void> Lifetime = std::make_shared<char>();
};

// The receiver of a callback, held weakly: a QObject (actor, widget), a Trackable, or a shared pointer's object.
class WeakOwner {
public:
    // For a callback that captures nothing that could die before its sender.
    static WeakOwner None() { return {}; }

    template <class T>
        requires std::derived_from<T, QObject> || std::derived_from<T, Trackable>
    WeakOwner(const T* Owner) : Address(Identify(Owner))
    {
        if constexpr (std::derived_from<T, QObject>) {
            Object = Owner;
            Killable = Cast<UObject>(Owner);
        } else if (Owner) {
            Shared = static_cast<const Trackable*>(Owner)->Lifetime;
        }
    }

    template <class T>
    WeakOwner(const std::shared_ptr<T>& Owner) : Shared(Owner), Address(Identify(Owner.get()))
    {
    }

    template <class T>
    WeakOwner(const std::weak_ptr<T>& Owner) : WeakOwner(Owner.lock())
    {
    }

    bool IsAlive() const { return bEternal || !Shared.expired() || (Object && (!Killable || IsValid(Killable))); }
    bool IsSame(const WeakOwner& Other) const { return Address == Other.Address; }

    // Keeps an owner that was given as a shared pointer alive for the length of a call.
    std::shared_ptr<const void> Pin() const { return Shared.lock(); }

private:
    WeakOwner() : bEternal(true) {}

    // The same address through whichever base the owner is seen.
    template <class T>
    static const void* Identify(const T* Owner)
    {
        if constexpr (std::derived_from<T, QObject>)
            return static_cast<const QObject*>(Owner);
        else if constexpr (std::derived_from<T, Trackable>)
            return static_cast<const Trackable*>(Owner);
        else
            return Owner;
    }

    QPointer<const QObject> Object;
    const UObject* Killable = nullptr;
    std::weak_ptr<const void> Shared;
    const void* Address = nullptr;
    bool bEternal = false;
};
