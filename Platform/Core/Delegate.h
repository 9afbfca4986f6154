#pragma once

#include "Platform/Core/WeakOwner.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

template <class Signature>
class Delegate;

// Calls one handler, for as long as the handler's owner lives. A new binding replaces the old one.
// A handler may rebind or unbind the delegate, fire it again, or destroy the object that holds it.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
public:
    using Handler = std::function<Result(Args...)>;

    Delegate() = default;
    Delegate(WeakOwner Owner, Handler Function) { Bind(std::move(Owner), std::move(Function)); }

    template <class OwnerPointer, class Method>
        requires std::is_member_function_pointer_v<Method>
    Delegate(const OwnerPointer& Owner, Method Function)
    {
        Bind(Owner, Function);
    }

    void Bind(WeakOwner Owner, Handler Function)
    {
        Bound = Function ? std::make_shared<const Binding>(Binding{std::move(Owner), std::move(Function)}) : nullptr;
    }

    template <class OwnerPointer, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Bind(const OwnerPointer& Owner, Method Function)
    {
        Bind(Owner, std::bind_front(Function, &*Owner));
    }

    void Unbind() { Bound.reset(); }
    bool IsBound() const { return Bound && Bound->Owner.IsAlive(); }
    bool IsBoundTo(const WeakOwner& Owner) const { return IsBound() && Bound->Owner.IsSame(Owner); }

    // Says whether the handler ran; for a delegate with a result, gives that result or nothing.
    auto ExecuteIfBound(Args... Values) const
    {
        using Outcome = std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>>;
        if (!IsBound())
            return Outcome{};
        const std::shared_ptr<const Binding> Running = Bound;
        const std::shared_ptr<const void> Owner = Running->Owner.Pin();
        if constexpr (std::is_void_v<Result>) {
            Running->Function(std::forward<Args>(Values)...);
            return true;
        } else {
            return Outcome{Running->Function(std::forward<Args>(Values)...)};
        }
    }

private:
    struct Binding {
        WeakOwner Owner;
        Handler Function;
    };
    std::shared_ptr<const Binding> Bound;
};

// Names one listener of a multicast delegate; the default value names none.
enum class DelegateHandle : std::uint64_t {};

// Calls its listeners in the order they were added. A listener whose owner is gone is dropped.
// One that is added during a broadcast hears the next; one that is removed during it is not called any more.
template <class... Args>
class MulticastDelegate {
public:
    MulticastDelegate() = default;
    MulticastDelegate(const MulticastDelegate&) = delete;
    MulticastDelegate& operator=(const MulticastDelegate&) = delete;
    ~MulticastDelegate() { Clear(); }

    DelegateHandle Add(WeakOwner Owner, std::function<void(Args...)> Function)
    {
        return Append({std::move(Owner), std::move(Function)});
    }

    template <class OwnerPointer, class Method>
        requires std::is_member_function_pointer_v<Method>
    DelegateHandle Add(const OwnerPointer& Owner, Method Function)
    {
        return Append({Owner, Function});
    }

    // Handles grow in the order of the listeners, so the one named is found without a look at all the others: a
    // plan of thousands of walls, each of which removes and adds its listener, had made entering it quadratic. The
    // listener is only unbound here; it goes from the list with the other dead ones.
    void Remove(DelegateHandle Handle)
    {
        const auto Found =
            std::ranges::lower_bound(Listeners, Handle, {}, [](const auto& Each) { return Each->Handle; });
        if (Found != Listeners.end() && (*Found)->Handle == Handle)
            (*Found)->Call.Unbind();
    }

    void RemoveAll(const WeakOwner& Owner)
    {
        RemoveIf([&](const Listener& Each) { return Each.Call.IsBoundTo(Owner); });
    }

    void Clear()
    {
        RemoveIf([](const Listener&) { return true; });
    }

    bool IsBound() const
    {
        return std::ranges::any_of(Listeners, [](const auto& Each) { return Each->Call.IsBound(); });
    }

    void Broadcast(Args... Values)
    {
        DropDead();
        for (const auto& Each : std::vector(Listeners))
            Each->Call.ExecuteIfBound(Values...);
    }

private:
    struct Listener {
        DelegateHandle Handle;
        Delegate<void(Args...)> Call;
    };

    DelegateHandle Append(Delegate<void(Args...)> Call)
    {
        if (Listeners.size() == Listeners.capacity())
            DropDead();
        Listeners.push_back(std::make_shared<Listener>(Listener{DelegateHandle{++LastHandle}, std::move(Call)}));
        return Listeners.back()->Handle;
    }

    void RemoveIf(auto Matches)
    {
        for (const auto& Each : Listeners)
            if (Matches(*Each))
                Each->Call.Unbind();
        DropDead();
    }

    void DropDead()
    {
        std::erase_if(Listeners, [](const auto& Each) { return !Each->Call.IsBound(); });
    }

    std::vector<std::shared_ptr<Listener>> Listeners;
    std::uint64_t LastHandle = 0;
};
