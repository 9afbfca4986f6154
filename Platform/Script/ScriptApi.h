#pragma once

#include "Platform/Script/ScriptClass.h"

// Lists the members of T, each with the names of its parameters. Docs/Script.md has examples.
template <class T>
class ScriptClassBuilder {
public:
    explicit ScriptClassBuilder(ScriptClass& InClass) : Class(InClass) {}

    // The script makes one with `New()`, and it lives until its `Destroy()` or the end of the script.
    ScriptClassBuilder& Constructible()
    {
        Class.Create = [] { return ScriptObject::From(std::make_shared<T>()); };
        return *this;
    }

    template <class Result, class Owner, class... Args>
    ScriptClassBuilder& Function(const char* Name, Result (Owner::*Method)(Args...), auto... Names)
    {
        return AddMethod<Result, Args...>(Method, Describe<Result, Args...>(Name, Names...));
    }

    template <class Result, class Owner, class... Args>
    ScriptClassBuilder& Function(const char* Name, Result (Owner::*Method)(Args...) const, auto... Names)
    {
        return AddMethod<Result, Args...>(Method, Describe<Result, Args...>(Name, Names...));
    }

    // A method that the class does not have in this form: `+[](T& Self, ...) {...}`.
    template <class Result, class... Args>
    ScriptClassBuilder& Function(const char* Name, Result (*Method)(T&, Args...), auto... Names)
    {
        return AddMethod<Result, Args...>(Method, Describe<Result, Args...>(Name, Names...));
    }

    template <class Result, class... Args>
    ScriptClassBuilder& Static(const char* Name, Result (*Callee)(Args...), auto... Names)
    {
        const auto Invoke = [Callee](void*, void* const* Arguments, void* Answer) {
            Call<Result, Args...>(Answer, Arguments, std::index_sequence_for<Args...>(), Callee);
        };
        Class.Statics.push_back({Describe<Result, Args...>(Name, Names...), Invoke});
        return *this;
    }

    // A static function that is also a method of the records or matrices that native code hands out.
    ScriptClassBuilder& Extension(const char* Name, auto* Callee, auto... Names)
    {
        Static(Name, Callee, Names...);
        Class.Extensions.push_back(Class.Statics.back());
        return *this;
    }

    // The script reads a copy.
    template <class Value, class Owner>
    ScriptClassBuilder& Property(const char* Name, Value Owner::*Member)
    {
        Class.Properties.push_back({Name, &ScriptTypeOf<std::remove_const_t<Value>>(),
                                    [Member](void* Self) -> const void* { return &(Object(Self).*Member); }});
        return *this;
    }

    template <class Result, class... Args>
    ScriptClassBuilder& Delegate(const char* Name, ScriptDelegate<Result(Args...)> T::*Member, auto... Names)
    {
        Class.Delegates.push_back({Describe<Result, Args...>(Name, Names...),
                                   [Member](void* Self) -> auto& { return (Object(Self).*Member).Target; }});
        return *this;
    }

    // The script listens with `Add`, and stops with `Remove`.
    template <class... Args>
    ScriptClassBuilder& Event(const char* Name, MulticastDelegate<Args...> T::*Member, auto... Names)
    {
        const auto Add = [Member](void* Self, WeakOwner Owner, const std::function<ErasedCall>& Listener) {
            return (Object(Self).*Member).Add(std::move(Owner), [Listener](Args... Values) {
                void* const Addresses[] = {const_cast<std::remove_cvref_t<Args>*>(&Values)..., nullptr};
                Listener(Addresses, nullptr);
            });
        };
        const auto Remove = [Member](void* Self, DelegateHandle Handle) { (Object(Self).*Member).Remove(Handle); };
        Class.Events.push_back({Describe<void, Args...>(Name, Names...), Add, Remove});
        return *this;
    }

private:
    static T& Object(void* Self) { return *static_cast<T*>(Self); }

    template <class Result, class... Args>
    static ScriptSignature Describe(const char* Name, auto... Names)
    {
        static_assert(sizeof...(Names) == sizeof...(Args), "Give every parameter its name");
        ScriptSignature Signature{Name,
                                  {ScriptParameter{Names, &ScriptTypeOf<std::remove_cvref_t<Args>>(),
                                                   std::same_as<Args, std::remove_cvref_t<Args>&>}...}};
        if constexpr (!std::is_void_v<Result>)
            Signature.Result = &ScriptTypeOf<std::remove_cvref_t<Result>>();
        return Signature;
    }

    template <class Result, class... Args, std::size_t... Index>
    static void Call(void* Answer, [[maybe_unused]] void* const* Arguments, std::index_sequence<Index...>, auto Callee,
                     auto&... Self)
    {
        const auto Run = [&]() -> Result {
            return std::invoke(Callee, Self...,
                               std::forward<Args>(*static_cast<std::remove_cvref_t<Args>*>(Arguments[Index]))...);
        };
        if constexpr (std::is_void_v<Result>)
            Run();
        else
            *static_cast<std::remove_cvref_t<Result>*>(Answer) = Run();
    }

    template <class Result, class... Args>
    ScriptClassBuilder& AddMethod(auto Method, ScriptSignature Signature)
    {
        const auto Invoke = [Method](void* Self, void* const* Arguments, void* Answer) {
            Call<Result, Args...>(Answer, Arguments, std::index_sequence_for<Args...>(), Method, Object(Self));
        };
        Class.Methods.push_back({std::move(Signature), Invoke});
        return *this;
    }

    ScriptClass& Class;
};

// Everything that the script can reach. The host binds it, and the TypeScript declarations are written from it.
class ScriptApi {
public:
    // A class whose objects reach the script as handles. Only UObjects have bases, and a base is listed first.
    template <class T, class Base = void>
    ScriptClassBuilder<T> Class()
    {
        ScriptClass& Added = Add(typeid(T), typeid(Base));
        Added.Match = [](const ScriptObject& Object) -> void* { return Object.As<T>(); };
        return ScriptClassBuilder<T>(Added);
    }

    // A class of static functions.
    template <class T>
    ScriptClassBuilder<T> Library()
    {
        return ScriptClassBuilder<T>(Add(typeid(T), typeid(void)));
    }

    ScriptClassList TakeClasses() { return std::move(Classes); }

private:
    ScriptClass& Add(std::type_index Type, std::type_index Base);

    ScriptClassList Classes;
};
