#include "Platform/Core/Delegate.h"

#include <gmock/gmock.h>

namespace {

struct Counter : Trackable {
    void Add(int Amount) { Total += Amount; }
    int Total = 0;
};

struct Mortal : UObject {
    using UObject::MarkPendingKill;
};

TEST(Delegate, CallsNothingOnceItsOwnerIsGone)
{
    auto Plain = std::make_unique<Counter>();
    auto Shared = std::make_shared<Counter>();
    auto Object = std::make_unique<QObject>();
    Mortal Doomed;
    const Delegate<void(int)> Calls[] = {
        {Plain.get(), &Counter::Add}, {Shared, &Counter::Add}, {Object.get(), [](int) {}}, {&Doomed, [](int) {}}};
    for (const auto& Call : Calls)
        EXPECT_TRUE(Call.ExecuteIfBound(2));
    EXPECT_EQ(Plain->Total + Shared->Total, 4);

    Plain.reset();
    Shared.reset();
    Object.reset();
    Doomed.MarkPendingKill();
    for (const auto& Call : Calls)
        EXPECT_FALSE(Call.ExecuteIfBound(2));
}

TEST(Delegate, AHandlerMayDestroyItsDelegateAndItsOwner)
{
    auto Owner = std::make_shared<Counter>();
    const std::weak_ptr<Counter> Watch = Owner;
    auto Call = std::make_unique<Delegate<bool()>>();
    Call->Bind(Owner, [&, Captured = std::string(100, 'x')] {
        Call.reset();
        Owner.reset();
        return !Watch.expired() && Captured == std::string(100, 'x');
    });
    EXPECT_EQ(Call->ExecuteIfBound(), true);
    EXPECT_TRUE(Watch.expired());
}

TEST(MulticastDelegate, ToleratesChangesDuringABroadcast)
{
    MulticastDelegate<> Event;
    QObject Owner;
    std::string Heard;
    DelegateHandle First{}, Second{};
    First = Event.Add(&Owner, [&] {
        Heard += '1';
        Event.Remove(First);
        Event.Remove(Second);
        Event.Add(&Owner, [&] { Heard += '4'; });
    });
    Second = Event.Add(&Owner, [&] { Heard += '2'; });
    Event.Add(WeakOwner::None(), [&] { Heard += '3'; });

    Event.Broadcast();
    Event.Broadcast();
    Event.RemoveAll(&Owner);
    Event.Broadcast();
    EXPECT_EQ(Heard, "13343");
}

// A plan's walls each add a listener and remove the one before, among thousands of others.
TEST(MulticastDelegate, RemovesTheListenerThatItsHandleNamesAmongMany)
{
    MulticastDelegate<> Event;
    std::vector<int> Heard;
    std::vector<DelegateHandle> Handles;
    auto Mortal = std::make_shared<Counter>();
    for (int Index = 0; Index < 40; ++Index)
        Handles.push_back(Index % 4 == 3 ? Event.Add(Mortal, [&Heard, Index] { Heard.push_back(Index); })
                                         : Event.Add(WeakOwner::None(), [&Heard, Index] { Heard.push_back(Index); }));
    // Those of a gone owner are dropped on the way, and the handles of the rest still name them.
    Mortal.reset();
    Event.Broadcast();
    Heard.clear();
    for (const int Index : {0, 5, 5, 6, 39, 38})
        Event.Remove(Handles[Index]);
    Event.Remove(DelegateHandle{});
    for (int Index = 40; Index < 80; ++Index)
        Event.Add(WeakOwner::None(), [&Heard, Index] { Heard.push_back(Index); });
    Event.Remove(Handles[1]);

    Event.Broadcast();
    std::vector<int> Expected;
    for (int Index = 0; Index < 80; ++Index)
        if (Index >= 40 || (Index % 4 != 3 && Index != 0 && Index != 1 && Index != 5 && Index != 6 && Index != 38))
            Expected.push_back(Index);
    EXPECT_EQ(Heard, Expected);
}

} // namespace
