#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "Tests/Journeys/Harness/AppDriver.h"
#include "Tests/Journeys/Harness/RoomGrid.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

// The application in the plan, with a grid of rooms of 3 by 4 metres: Columns by Rows of them.
class PlanWithGrid {
public:
    PlanWithGrid(int Columns, int Rows)
    {
        App.Start();
        App.SignIn();
        App.WaitUntilLoaded();
        App.Click(App.FindNamed("MainWorkHome"));
        if (!App.WaitUntil([] { return UInputModule::Get()->GetNowWorkType() == EInputWorkType::Home; }))
            qWarning() << "The plan did not open";
        UHomeModule& Home = *UHomeModule::Get();
        UStackModule::Get()->BeginStack("new-wall");
        const std::vector<PointPtr> Points = DrawRoomGrid(Home, Columns, Rows);
        UStackModule::Get()->EndStack("new-wall");
        RunHomeTick(Home);
        App.Step(2);
        Corner = Points[(Rows / 2) * (Columns + 1) + Columns / 2];
        RoomCount = UHomeModule::GetEditContent()->Rooms.size();
        WallCount = UHomeModule::GetEditContent()->Walls.size();
    }
    // As a designer who lets the plan go: its local copy would be offered at the next start, before the main window.
    ~PlanWithGrid() { App.StopLeavingWork(); }

    // A little to one side and back, as a drag goes.
    void Nudge()
    {
        Corner->Location.x += (bAway = !bAway) ? 5 : -5;
        Corner->RelatedProxyChange();
    }

    AppDriver App;
    PointPtr Corner;
    std::size_t RoomCount = 0;
    std::size_t WallCount = 0;
    bool bAway = false;
};

void Report(benchmark::State& State, const PlanWithGrid& Plan)
{
    State.counters["walls"] = static_cast<double>(Plan.WallCount);
    State.counters["rooms"] = static_cast<double>(Plan.RoomCount);
}

void Drag(benchmark::State& State, int Columns, int Rows)
{
    PlanWithGrid Plan(Columns, Rows);
    for (auto _ : State) {
        Plan.Nudge();
        RunHomeTick(*UHomeModule::Get());
    }
    Report(State, Plan);
}

void Commit(benchmark::State& State, int Columns, int Rows)
{
    PlanWithGrid Plan(Columns, Rows);
    UStackModule& Stack = *UStackModule::Get();
    for (auto _ : State) {
        State.PauseTiming();
        Stack.BeginStack("drag-element");
        Plan.Nudge();
        RunHomeTick(*UHomeModule::Get());
        State.ResumeTiming();
        Stack.EndStack("drag-element");
        RunHomeTick(*UHomeModule::Get());
    }
    Report(State, Plan);
}

// The text of the solution after a released drag, as its local copy and a save write it a moment later. Each drag
// leaves the corner where it never was, as a designer's do, and the copy of the edit before was written.
void SaveAfterEdit(benchmark::State& State, int Columns, int Rows)
{
    PlanWithGrid Plan(Columns, Rows);
    UStackModule& Stack = *UStackModule::Get();
    const auto Start = Plan.Corner->Location;
    int Drags = 0;
    QString Text;
    UTypeScriptChannelSolution::Get()->OnSerializeSolution.ExecuteIfBound(Text);
    for (auto _ : State) {
        State.PauseTiming();
        Stack.BeginStack("drag-element");
        ++Drags;
        Plan.Corner->Location.x = Start.x + (Drags % 2 ? 0.5 : -0.5) * ((Drags + 1) / 2);
        Plan.Corner->RelatedProxyChange();
        RunHomeTick(*UHomeModule::Get());
        Stack.EndStack("drag-element");
        RunHomeTick(*UHomeModule::Get());
        State.ResumeTiming();
        UTypeScriptChannelSolution::Get()->OnSerializeSolution.ExecuteIfBound(Text);
        benchmark::DoNotOptimize(Text);
    }
    Report(State, Plan);
}

double ThreadCpuMs()
{
    timespec Time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Time);
    return static_cast<double>(Time.tv_sec) * 1e3 + static_cast<double>(Time.tv_nsec) / 1e6;
}

// The switch to 3D until the whole home is there; beside it, the time to the first frame that shows part of it, and
// the longest frame of the build, by which the window answers while the rest is made.
void Build3D(benchmark::State& State, int Columns, int Rows)
{
    using Clock = std::chrono::steady_clock;
    const auto Ms = [](Clock::duration Duration) {
        return std::chrono::duration<double, std::milli>(Duration).count();
    };
    PlanWithGrid Plan(Columns, Rows);
    const HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
    std::size_t Bodies = 0;
    double FirstPicture = 0;
    double FirstPictureCpu = 0;
    double LongestFrame = 0;
    for (auto _ : State) {
        const Clock::time_point Start = Clock::now();
        const double CpuStart = ThreadCpuMs();
        Plan.App.Click(Plan.App.FindNamed("MainWorkScene"));
        if (!Plan.App.WaitUntil([&] { return !Layers.ElementActors.empty(); }))
            State.SkipWithError("No 3D home appeared");
        // A frame drawn with them.
        Plan.App.Step(1);
        FirstPicture += Ms(Clock::now() - Start);
        FirstPictureCpu += ThreadCpuMs() - CpuStart;
        Clock::time_point LastFrame = Clock::now();
        if (!Plan.App.WaitUntil([&] {
                LongestFrame = std::max(LongestFrame, Ms(Clock::now() - LastFrame));
                LastFrame = Clock::now();
                return !Layers.IsBuilding();
            }))
            State.SkipWithError("The 3D home was not finished");
        State.PauseTiming();
        Bodies = Layers.ElementActors.size();
        Plan.App.Click(Plan.App.FindNamed("MainWorkHome"));
        if (!Plan.App.WaitUntil([&] { return Layers.ElementActors.empty() && UHomeModule::GetEditContent(); }))
            State.SkipWithError("The plan did not come back");
        State.ResumeTiming();
    }
    const auto Passes = static_cast<double>(std::max<benchmark::IterationCount>(State.iterations(), 1));
    State.counters["bodies"] = static_cast<double>(Bodies);
    State.counters["firstPictureMs"] = FirstPicture / Passes;
    State.counters["firstPictureCpuMs"] = FirstPictureCpu / Passes;
    State.counters["longestFrameMs"] = LongestFrame;
    Report(State, Plan);
}

void Frame(benchmark::State& State, int Columns, int Rows)
{
    PlanWithGrid Plan(Columns, Rows);
    for (auto _ : State) {
        Plan.Nudge();
        Plan.App.Step(1);
        Plan.App.Window().repaint();
    }
    State.counters["width"] = Plan.App.Window().width();
    State.counters["height"] = Plan.App.Window().height();
    Report(State, Plan);
}

// A grid of 10 by 9 rooms has 199 walls, one of 20 by 19 has 799, one of 40 by 39 has 3,199: each size four times
// the one before, so that a cost that grows with the plan shows as four times the smaller figure. One of 44 by 44 has
// 3,960 walls, the largest such grid that a solution holds.
BENCHMARK_CAPTURE(Drag, 200, 10, 9)->Name("Plan/Drag/200")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Drag, 800, 20, 19)->Name("Plan/Drag/800")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Drag, 3200, 40, 39)->Name("Plan/Drag/3200")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Drag, 3960, 44, 44)->Name("Plan/Drag/3960")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Commit, 200, 10, 9)->Name("Plan/Commit/200")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Commit, 800, 20, 19)->Name("Plan/Commit/800")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Commit, 3200, 40, 39)->Name("Plan/Commit/3200")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Commit, 3960, 44, 44)->Name("Plan/Commit/3960")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build3D, 200, 10, 9)
    ->Name("Plan/Build3D/200")
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build3D, 800, 20, 19)
    ->Name("Plan/Build3D/800")
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build3D, 3200, 40, 39)
    ->Name("Plan/Build3D/3200")
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Build3D, 3960, 44, 44)
    ->Name("Plan/Build3D/3960")
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, 200, 10, 9)->Name("Plan/Frame/200")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, 800, 20, 19)->Name("Plan/Frame/800")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, 3200, 40, 39)->Name("Plan/Frame/3200")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Frame, 3960, 44, 44)->Name("Plan/Frame/3960")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveAfterEdit, 200, 10, 9)
    ->Name("Plan/SaveAfterEdit/200")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveAfterEdit, 800, 20, 19)
    ->Name("Plan/SaveAfterEdit/800")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SaveAfterEdit, 3200, 40, 39)
    ->Name("Plan/SaveAfterEdit/3200")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
