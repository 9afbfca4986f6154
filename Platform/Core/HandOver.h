#pragma once

#include <utility>

// Tells the thread sanitizer of hand-overs that it cannot see, such as the task queues of a library built without
// it: what one thread did before Release(Key) happened before what another does after a later Acquire(Key). In
// every other build these are nothing.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define VELORA_THREAD_SANITIZER 1
#endif
#endif

#ifdef VELORA_THREAD_SANITIZER
extern "C" void __tsan_acquire(void* Address);
extern "C" void __tsan_release(void* Address);
#endif

namespace HandOver {

inline void Release([[maybe_unused]] const void* Key)
{
#ifdef VELORA_THREAD_SANITIZER
    __tsan_release(const_cast<void*>(Key));
#endif
}

inline void Acquire([[maybe_unused]] const void* Key)
{
#ifdef VELORA_THREAD_SANITIZER
    __tsan_acquire(const_cast<void*>(Key));
#endif
}

// One parallel loop of such a library, made just before it: what came before happens before every body, and every
// body before what follows Join. The bodies stay unordered among themselves, so a race between two of them is
// still found.
//     const HandOver::FLoop Loop;
//     tbb::parallel_for(0, Count, Loop.Wrap([&](int Index) { ... }));
//     Loop.Join();
class FLoop {
public:
    FLoop() { Release(&Begun); }
    FLoop(const FLoop&) = delete;
    FLoop& operator=(const FLoop&) = delete;

    template <class Body>
    auto Wrap(Body Work) const
    {
        return [this, Work = std::move(Work)](auto&&... Arguments) {
            Acquire(&Begun);
            Work(std::forward<decltype(Arguments)>(Arguments)...);
            Release(&Ended);
        };
    }

    void Join() const { Acquire(&Ended); }

private:
    char Begun = 0;
    char Ended = 0;
};

} // namespace HandOver
