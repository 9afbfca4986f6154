#include "Platform/Core/Tasks.h"
#include "Platform/World/Engine.h"
#include "Tests/Support/Printers.h"

#include <thread>

namespace {

using Events = std::vector<std::string>;

struct Talker : UActorComponent {
    Talker(Events& InHeard, std::string InName) : Heard(InHeard), Name(std::move(InName)) { bCanEverTick = true; }
    void BeginPlay() override { Heard.push_back("begin " + Name); }
    void EndPlay() override { Heard.push_back("end " + Name); }
    void TickComponent(float) override { Heard.push_back("tick " + Name); }

    Events& Heard;
    std::string Name;
};

struct Placed : AActor {
    Placed()
    {
        bCanEverTick = true;
        SetRootComponent(CreateComponent<USceneComponent>());
    }
    void Tick(float) override { OnTick.ExecuteIfBound(); }

    Delegate<void()> OnTick;
};

TEST(World, ComponentsTickInCreationOrderBeforeActorsAndEndInReverse)
{
    Events Heard;
    {
        UWorld World;
        World.BeginPlay();
        Placed* Actor = World.SpawnActor<Placed>();
        Actor->OnTick.Bind(Actor, [&] { Heard.push_back("tick actor"); });
        for (const char* Name : {"a", "b"})
            Actor->CreateComponent<Talker>({}, Heard, Name)->RegisterComponent();
        World.Tick(1);
    }
    EXPECT_EQ(Heard, (Events{"begin a", "begin b", "tick a", "tick b", "tick actor", "end b", "end a"}));
}

TEST(World, ADestroyedActorIsGoneAtOnceButFreedAtTheEndOfTheFrame)
{
    UWorld World;
    World.BeginPlay();
    Placed* First = World.SpawnActor<Placed>();
    Placed* Second = World.SpawnActor<Placed>();
    const QPointer<QObject> Memory = Second;
    const WeakObject<Placed> Weak = Second;
    First->OnTick.Bind(First, [&] {
        First->Destroy();
        Second->Destroy();
    });
    Second->OnTick.Bind(WeakOwner::None(), [] { ADD_FAILURE() << "A destroyed actor ticked"; });

    World.Tick(1);
    EXPECT_FALSE(Weak);
    EXPECT_THAT(World.GetActors(), testing::IsEmpty());
    EXPECT_TRUE(Memory);
    World.CollectDestroyed();
    EXPECT_FALSE(Memory);
}

TEST(World, AChildFollowsItsParentAndStaysWhereItIsWhenThatGoes)
{
    UWorld World;
    Placed* Parent = World.SpawnActor<Placed>({.Translation = {100, 0, 0}});
    Placed* Child = World.SpawnActor<Placed>({.Translation = {110, 0, 0}});
    Child->AttachToActor(Parent, EAttachmentRule::KeepWorld);
    EXPECT_FALSE(Parent->GetRootComponent()->AttachToComponent(Child->GetRootComponent()));

    Parent->SetActorRotation({.Yaw = 90});
    Parent->SetActorLocation(FVector(NAN));
    EXPECT_THAT(Child->GetActorLocation(), IsNear(FVector(100, 10, 0)));

    Parent->Destroy();
    World.CollectDestroyed();
    EXPECT_EQ(Child->GetRootComponent()->GetAttachParent(), nullptr);
    EXPECT_THAT(Child->GetActorLocation(), IsNear(FVector(100, 10, 0)));
}

TEST(Engine, RunsPostedTasksOnTheGameThreadButNotWhilePaused)
{
    Engine App;
    std::thread::id RanOn;
    std::jthread([&] { Tasks::PostToGameThread([&] { RanOn = std::this_thread::get_id(); }); }).join();
    {
        const FramePause Dialog;
        App.StepFrame(1);
        EXPECT_EQ(RanOn, std::thread::id());
        EXPECT_EQ(App.GetWorld()->GetTimeSeconds(), 0);
    }
    App.StepFrame(1);
    EXPECT_EQ(RanOn, std::this_thread::get_id());
}

TEST(Engine, ARefusedCloseKeepsRunningButAQuitIsNotAsked)
{
    struct Refusing : UGameViewportClient {
        bool WindowCloseRequested() override { return false; }
    };
    Engine App({.ViewportClient = FProjectClasses::Make<Refusing>});
    App.GetWindow().close();
    EXPECT_FALSE(App.IsQuitRequested());
    EXPECT_TRUE(App.GetWindow().isVisible());

    Tasks::PostToGameThread([&] { App.RequestQuit(); });
    App.Run();
}

} // namespace
