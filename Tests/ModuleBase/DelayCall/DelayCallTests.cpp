#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "Platform/World/World.h"
#include "Tests/Support/Printers.h"

namespace {

using testing::ElementsAre;

struct DelayCall : testing::Test {
    DelayCall()
    {
        World.BeginPlay();
        World.SpawnActor<AActor>()->CreateComponent<UDelayCallModule>()->RegisterComponent();
    }

    FDelayCallHandle Schedule(Delay Wait)
    {
        return CallLater(Wait, {WeakOwner::None(), [this] { FiredAt.push_back(Ticks); }});
    }

    void Tick(int Count)
    {
        while (Count-- > 0) {
            ++Ticks;
            World.Tick(0.4f);
        }
    }

    UWorld World;
    int Ticks = 0;
    std::vector<int> FiredAt;
};

TEST_F(DelayCall, FiresAtTheStatedTick)
{
    const std::pair<Delay, std::vector<int>> Cases[] = {
        {Delay::Frames(0), {1}},
        {Delay::Frames(2.5f), {3}},
        {Delay::Frames(3).Looping(), {3, 6}},
        {Delay::Seconds(1), {3}},
        // With the excess carried over, the second would be at tick 5.
        {Delay::Seconds(1).Looping(), {3, 6}},
    };
    for (const auto& [Wait, Expected] : Cases) {
        Ticks = 0;
        FiredAt.clear();
        const FDelayCallHandle Handle = Schedule(Wait);
        Tick(7);
        EXPECT_EQ(FiredAt, Expected);
        EXPECT_EQ(Handle.Cancel(), Wait.bLoop);
    }
}

TEST_F(DelayCall, AHandleStopsRestartsAndCancels)
{
    const FDelayCallHandle Handle = Schedule(Delay::Frames(2).Looping());
    Tick(1);
    Handle.Stop();
    Tick(5);
    Handle.Restart();
    Tick(3);
    Handle.Cancel();
    Tick(3);
    EXPECT_THAT(FiredAt, ElementsAre(8));
    EXPECT_FALSE(Handle.IsValid());
}

TEST_F(DelayCall, AHandlerThatRestartsItsOwnCallEndsItAndANewCallCountsFromTheNextTick)
{
    FDelayCallHandle Handle;
    FDelayCall& Call = UDelayCallModule::Get()->NewDelayCallHandle(Handle, Delay::Frames(1).Looping());
    EXPECT_THAT(Call.Name.toStdString(), testing::MatchesRegex(R"(DelayCall_\w+::TestBody\([0-9]+\))"));
    Call.Delegate.Bind(WeakOwner::None(), [&] {
        Handle.Restart();
        Schedule(Delay::Frames(1));
    });
    Tick(4);
    EXPECT_THAT(FiredAt, ElementsAre(2));
}

} // namespace
