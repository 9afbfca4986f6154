#include "BenchSolutions.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartPoint.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Solution/SolutionModule.h"
#include "Module/Stack/StackModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "ModuleBase/Element/ElementModule.h"
#include "Platform/World/Viewport.h"
#include "Platform/World/World.h"
#include "Plugins/DistanceFieldHelper/DistanceFieldHelperModule.h"
#include "Tests/Journeys/Harness/AppDriver.h"
#include "Tests/Journeys/Harness/RoomGrid.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <ctime>

namespace {

constexpr int GridColumns = 10;
constexpr int GridRows = 9;
constexpr int ElementCount = 500;

double ThreadCpuSeconds()
{
    timespec Time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Time);
    return static_cast<double>(Time.tv_sec) + static_cast<double>(Time.tv_nsec) * 1e-9;
}

double PeakMegabytes()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return static_cast<double>(Usage.ru_maxrss) / 1024;
}

QString Serialized()
{
    QString Text;
    UTypeScriptChannelSolution::Get()->OnSerializeSolution.ExecuteIfBound(Text);
    return Text;
}

// A saved solution of a grid of rooms with 200 walls, and 500 boxes standing in them.
class SavedSolution {
public:
    SavedSolution()
    {
        App.Start();
        App.SignIn();
        DrawGrid();
        AddElements();
        UMainGameInstance::Get()->SolutionFileId = UMainGameInstance::NewSolutionId;
        UMainGameInstance::Get()->SolutionName = "Bench";
        UStackModule::Get()->NewStack<UStackOperation>();
        USolutionModule::Get()->SaveOnInput();
        if (!App.WaitUntil([] { return !USolutionModule::Get()->bUploading; }) ||
            UMainGameInstance::Get()->IsNewSolution())
            qWarning() << "The solution was not saved";
        FileId = UMainGameInstance::Get()->SolutionFileId;
    }
    ~SavedSolution() { App.Stop(); }

    // Gives the time from the request to the first complete frame.
    double Open()
    {
        QElapsedTimer Total;
        Total.start();
        QElapsedTimer Clock;
        Clock.start();
        const double CpuStart = ThreadCpuSeconds();
        USolutionModule::Get()->CheckSaveNext(std::make_shared<SolutionNextData>(
            SolutionNextData{.Type = ESolutionNextType::OpenFile, .FileId = FileId}));
        App.WaitUntilLoaded();
        LoadedMs += static_cast<double>(Clock.restart());
        // The first frame that draws the whole scene: the time of the benchmark. The finished picture follows.
        Viewport& Picture = Engine::Get()->GetViewport();
        Picture.SetDrawingEnabled(true);
        App.Step();
        Picture.SetDrawingEnabled(false);
        FirstFrameMs += static_cast<double>(Clock.restart());
        FirstFrameCpuMs += (ThreadCpuSeconds() - CpuStart) * 1000;
        Picture.Settle(*Engine::Get()->GetWorld());
        SettledMs += static_cast<double>(Clock.elapsed());
        ++Opened;
        return static_cast<double>(Total.nsecsElapsed()) * 1e-9 - static_cast<double>(Clock.elapsed()) * 1e-3;
    }

    void Report(benchmark::State& State) const
    {
        const UHomeModule& Home = *UHomeModule::Get();
        State.counters["walls"] = static_cast<double>(WallCount);
        State.counters["homeActors"] = static_cast<double>(Home.LayerManager->ElementActors.size());
        QString Text;
        UScriptServices::UnpackText(Serialized(), Text);
        const Json Document = JsonUtil::ParseObject(Text).value_or(Json::object());
        const Json* Outline = JsonUtil::FindObject(Document, "outline");
        const Json* Elements = Outline ? JsonUtil::FindArray(*Outline, "elements") : nullptr;
        State.counters["elements"] = Elements ? static_cast<double>(Elements->size()) : 0;
        if (Opened > 0) {
            State.counters["LoadedMs"] = LoadedMs / Opened;
            State.counters["FirstFrameMs"] = FirstFrameMs / Opened;
            State.counters["GameThreadCpuMs"] = FirstFrameCpuMs / Opened;
            State.counters["SettledMs"] = SettledMs / Opened;
        }
        State.counters["PeakMB"] = PeakMegabytes();
    }

    AppDriver App;
    QString FileId;
    std::size_t WallCount = 0;
    // Of the opening: until the load cover has gone, its first frame, and then until the picture is finished.
    double LoadedMs = 0;
    double FirstFrameMs = 0;
    double SettledMs = 0;
    // The game thread's own work from the request to the first complete frame.
    double FirstFrameCpuMs = 0;
    int Opened = 0;

private:
    void DrawGrid()
    {
        UHomeModule& Home = *UHomeModule::Get();
        UStackModule::Get()->BeginStack("new-wall");
        DrawRoomGrid(Home, GridColumns, GridRows);
        // One more, free standing, makes 200.
        Home.NewWall(std::make_shared<HomePartPoint>(FVector2D(-200, 0)),
                     std::make_shared<HomePartPoint>(FVector2D(-200, 300)));
        UStackModule::Get()->EndStack("new-wall");
        RunHomeTick(Home);
        UStackModule::Get()->AddHomeBuildStack(0);
        App.Step(2);
        WallCount = UHomeModule::GetEditContent()->Walls.size();
    }

    // The boxes go into the document, and the scene is opened from it.
    static void AddElements()
    {
        QString Text;
        UScriptServices::UnpackText(Serialized(), Text);
        Json Document = JsonUtil::ParseObject(Text).value_or(Json::object());
        int NextId = JsonUtil::FindInt(Document, "nextId").value_or(1);
        Json Elements = Json::array();
        for (int Index = 0; Index < ElementCount; ++Index) {
            const double X = 50 + (Index % 50) * 60;
            const int Row = Index / 50;
            const double Y = 50 + Row * 350.0;
            while (NextId == 67 || NextId == 71)
                ++NextId;
            Elements.push_back(BenchBoxRecord(NextId++, X, Y));
        }
        Document["nextId"] = NextId;
        Document["outline"] = {{"name", ""}, {"folded", false}, {"folders", Json::array()}, {"elements", Elements}};
        QString Packed;
        UScriptServices::PackText(JsonUtil::ToText(Document), Packed);
        if (!UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Packed))
            qWarning() << "The elements were refused";
    }
};

// From the request to open a saved solution to the first frame that draws all of it.
void SolutionOpen(benchmark::State& State)
{
    SavedSolution Solution;
    for (auto _ : State)
        State.SetIterationTime(Solution.Open());
    Solution.Report(State);
}

// The same, with no distance fields or cards built for the meshes: what the builds add to the designer's wait.
void SolutionOpenWithoutFields(benchmark::State& State)
{
    SavedSolution Solution;
    FDistanceFieldHelperModule::ShutdownModule();
    for (auto _ : State)
        State.SetIterationTime(Solution.Open());
    FDistanceFieldHelperModule::StartupModule();
    Solution.Report(State);
}

// The game thread's own work for a save of that solution: the logo, the text and the requests, without the frames
// that merely ran while the service was busy.
void SolutionSave(benchmark::State& State)
{
    SavedSolution Solution;
    Solution.Open();
    constexpr int IdleFrames = 120;
    const double IdleStart = ThreadCpuSeconds();
    Solution.App.Step(IdleFrames);
    const double IdleFrameSeconds = (ThreadCpuSeconds() - IdleStart) / IdleFrames;

    for (auto _ : State) {
        UStackModule::Get()->NewStack<UStackOperation>();
        int Frames = 0;
        const double Start = ThreadCpuSeconds();
        USolutionModule::Get()->SaveOnInput();
        if (!Solution.App.WaitUntil([&] { return ++Frames, !USolutionModule::Get()->bUploading; }))
            State.SkipWithError("The save did not end");
        const double Spent = ThreadCpuSeconds() - Start - Frames * IdleFrameSeconds;
        State.SetIterationTime(std::max(0.0, Spent));
        if (UStackModule::Get()->IsNeedSave())
            State.SkipWithError("The save failed");
    }
    // Its two large parts, alone.
    double Start = ThreadCpuSeconds();
    Serialized();
    State.counters["SerializeMs"] = (ThreadCpuSeconds() - Start) * 1000;
    Start = ThreadCpuSeconds();
    MakeSolutionLogo(Engine::Get()->GetViewport().GetRenderer().GetPicture());
    State.counters["LogoMs"] = (ThreadCpuSeconds() - Start) * 1000;
    Solution.Report(State);
}

BENCHMARK(SolutionOpen)->Name("Solution/Open")->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(SolutionOpenWithoutFields)
    ->Name("Solution/Open/WithoutFields")
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SolutionSave)->Name("Solution/Save")->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
