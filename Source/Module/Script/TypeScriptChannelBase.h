#pragma once

#include "Platform/Script/ScriptDelegate.h"

class ScriptApi;

// One of the four objects through which the script and native code talk: the script calls its functions, native code
// raises its delegates. A channel outlives every level, so it looks managers up on each call.
class UTypeScriptChannelBase : public UObject {
public:
    // Runs at the start of every level: the place to bind the requests of that level's managers.
    virtual void NativeInit() {}
};

// T::Get() reaches the channel from the first load stage until the application exits.
template <class T>
class TypeScriptChannel : public UTypeScriptChannelBase, public Global<T> {
public:
    // The global is set once the channel is whole: a T under construction is no T yet.
    static std::shared_ptr<T> Make()
    {
        auto Channel = std::make_shared<T>();
        Global<T>::SetGlobal(Channel.get());
        return Channel;
    }

protected:
    ~TypeScriptChannel() override { Global<T>::SetGlobal(nullptr); }
};
