#pragma once

#include "Platform/Core/Delegate.h"

// A call whose types are described elsewhere: one address per argument, and one for the result if there is one.
// False when it failed, and then nothing was written.
using ErasedCall = bool(void* const* Arguments, void* Result);

template <class Signature>
class ScriptDelegate;

// A question to the script, which binds it by assigning a function. A parameter that is a writable reference is
// an out value. The handler may call back into native code, and that may raise this delegate again.
template <class Result, class... Args>
class ScriptDelegate<Result(Args...)> {
public:
    bool IsBound() const { return Target.IsBound(); }

    // Says whether the question was answered; for a delegate with a result, gives that result or nothing. When it
    // is unbound, or the script throws or answers with a wrong type, every out value stays as it was.
    auto ExecuteIfBound(Args... Values) const
    {
        void* const Addresses[] = {const_cast<std::remove_cvref_t<Args>*>(&Values)..., nullptr};
        if constexpr (std::is_void_v<Result>) {
            return Target.ExecuteIfBound(Addresses, nullptr).value_or(false);
        } else {
            Result Answer{};
            const bool bAnswered = Target.ExecuteIfBound(Addresses, &Answer).value_or(false);
            return bAnswered ? std::optional(std::move(Answer)) : std::nullopt;
        }
    }

private:
    template <class T>
    friend class ScriptClassBuilder;

    Delegate<ErasedCall> Target;
};
