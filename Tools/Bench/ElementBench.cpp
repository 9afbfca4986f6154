#include "BenchSolutions.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/UI/ListView.h"
#include "Tests/Journeys/Harness/AppDriver.h"
#include "ViewBase/Outline/OutlineObjectView.h"

#include <QFile>

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

// A saved solution of so many boxes on a grid, one metre apart.
QString PackedBoxes(int Count)
{
    std::vector<FBenchBox> Boxes;
    Boxes.reserve(Count);
    for (int Index = 0; Index < Count; ++Index) {
        const int Row = Index / 50;
        Boxes.push_back({0.5, 0.5, Index % 50 * 100.0, Row * 100.0});
    }
    return PackedBoxSolution(Boxes, false);
}

// In KiB: what the allocator has handed out, and what the process holds, which includes the script engine's heap.
double HeapInUse()
{
    return static_cast<double>(mallinfo2().uordblks) / 1024;
}

double ResidentMemory()
{
    QFile Status("/proc/self/status");
    if (!Status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& Line : Status.readAll().split('\n'))
        if (Line.startsWith("VmRSS:"))
            return Line.mid(6).trimmed().split(' ').front().toDouble();
    return 0;
}

// The least-squares growth per round, leaving out the first.
double SlopeAfterFirst(const std::vector<double>& Values)
{
    const int Count = static_cast<int>(Values.size()) - 1;
    if (Count < 2)
        return 0;
    double MeanX = 0;
    double MeanY = 0;
    for (int Index = 0; Index < Count; ++Index) {
        MeanX += Index;
        MeanY += Values[Index + 1];
    }
    MeanX /= Count;
    MeanY /= Count;
    double Covariance = 0;
    double Variance = 0;
    for (int Index = 0; Index < Count; ++Index) {
        Covariance += (Index - MeanX) * (Values[Index + 1] - MeanY);
        Variance += (Index - MeanX) * (Index - MeanX);
    }
    return Covariance / Variance;
}

struct ElementApp {
    ElementApp()
    {
        App.Start();
        App.SignIn();
        OpenOutline();
    }
    ~ElementApp() { App.Stop(); }

    // In the 3D work, where the outline is offered.
    void OpenOutline()
    {
        App.Click(App.FindNamed("MainWorkScene"));
        App.Step(2);
        App.Click(App.FindNamed("MainOutline"));
        App.Step(2);
    }

    bool Load(const QString& Packed)
    {
        return UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Packed);
    }

    void Reload()
    {
        Engine::Get()->RequestLevelReload();
        App.WaitUntilLoaded();
        OpenOutline();
    }

    AppDriver App;
};

// The script builds a saved solution of that many boxes while the outline is open, up to the first frame that shows
// them.
void ElementsSpawn(benchmark::State& State)
{
    const int Count = static_cast<int>(State.range(0));
    const QString Packed = PackedBoxes(Count);
    ElementApp Elements;
    for (auto _ : State) {
        if (!Elements.Load(Packed)) {
            State.SkipWithError("The script refused the solution");
            break;
        }
        // The outline rebuilds in one frame, and its list makes the rows in the next.
        Elements.App.Step(2);
        State.PauseTiming();
        if (std::ssize(UOutlineModule::Get()->GetActorList()) != Count || !Elements.App.Find<UOutlineObjectView>()) {
            State.SkipWithError("The boxes are not listed");
            break;
        }
        Elements.Reload();
        State.ResumeTiming();
    }
}

BENCHMARK(ElementsSpawn)
    ->Name("Elements/Spawn")
    ->Arg(500)
    ->Arg(2000)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A thousand boxes are built, deleted and thrown away with the level, ten times; what stays is counted after the first.
void ElementsReload(benchmark::State& State)
{
    constexpr int Count = 1000;
    constexpr int Rounds = 10;
    const QString Packed = PackedBoxes(Count);
    ElementApp Elements;
    for (auto _ : State) {
        double HeapAfterFirst = 0;
        double ResidentAfterFirst = 0;
        // What the process holds after each round, for the trend through the noise of single readings.
        std::vector<double> Resident;
        for (int Round = 0; Round < Rounds; ++Round) {
            if (!Elements.Load(Packed)) {
                State.SkipWithError("The script refused the solution");
                return;
            }
            Elements.App.Step();
            UStackModule::Get()->NewStack<UStackOutlineActive>(
                UOutlineModule::GetObjectIDs(UOutlineModule::Get()->GetTopFolder()->GetChildren()), false, true);
            Elements.App.Step();
            Elements.Reload();
            Resident.push_back(ResidentMemory());
            if (Round == 0) {
                HeapAfterFirst = HeapInUse();
                ResidentAfterFirst = ResidentMemory();
            }
        }
        State.counters["heap_growth_KiB"] = HeapInUse() - HeapAfterFirst;
        State.counters["resident_growth_KiB"] = ResidentMemory() - ResidentAfterFirst;
        State.counters["resident_KiB_per_round"] = SlopeAfterFirst(Resident);
    }
}

BENCHMARK(ElementsReload)->Name("Elements/Reload")->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
