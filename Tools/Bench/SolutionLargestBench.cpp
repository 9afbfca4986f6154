#include "BenchSolutions.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Layers/HomeLayer.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Module/Stack/StackModule.h"
#include "Platform/Core/Json.h"
#include "Tests/Journeys/Harness/AppDriver.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>

// The largest documents that a solution holds, opened as the application opens one: the document is read, the plan
// of its first storey is shown with its rooms, and the scene builds the 3D home until a frame shows its first part.
namespace {

double ThreadCpuSeconds()
{
    timespec Time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Time);
    return static_cast<double>(Time.tv_sec) + static_cast<double>(Time.tv_nsec) * 1e-9;
}

Json Point(double X, double Y)
{
    return {{"x", X}, {"y", Y}};
}

// Builds a document from its walls and elements, giving each its id.
class Document {
public:
    void Wall(double X0, double Y0, double X1, double Y1)
    {
        Walls.push_back({{"id", NextId++},
                         {"start", Point(X0, Y0)},
                         {"end", Point(X1, Y1)},
                         {"isArc", false},
                         {"bulge", 0},
                         {"thickness", 12}});
    }

    // A box of 40 by 40 by 80 cm.
    void Box(double X, double Y) { Elements.push_back(BenchBoxRecord(NextId++, X, Y)); }

    QString Packed() const
    {
        const Json Storey = {{"height", 280}, {"walls", Walls}, {"widgets", Json::array()}, {"rooms", Json::array()}};
        Json Whole = {{"format", "VeloraCanvas solution"},
                      {"version", 1},
                      {"nextId", NextId},
                      {"home", {{"lowestLevel", 0}, {"storeys", Json::array({Storey})}}}};
        if (!Elements.empty())
            Whole["outline"] = {{"name", ""}, {"folded", false}, {"folders", Json::array()}, {"elements", Elements}};
        QString Text;
        UScriptServices::PackText(JsonUtil::ToText(Whole), Text);
        return Text;
    }

private:
    // Above the ids that the application keeps for itself.
    int NextId = 100;
    Json Walls = Json::array();
    Json Elements = Json::array();
};

// 1,000 rooms of 3 by 3 metres, each of four walls of its own, a metre apart.
Document RoomsApart()
{
    Document Made;
    for (int Index = 0; Index < 1000; ++Index) {
        const double X = (Index % 40) * 400.0;
        const double Y = (Index / 40) * 400.0;
        Made.Wall(X, Y, X + 300, Y);
        Made.Wall(X + 300, Y, X + 300, Y + 300);
        Made.Wall(X + 300, Y + 300, X, Y + 300);
        Made.Wall(X, Y + 300, X, Y);
    }
    return Made;
}

// A grid of 44 by 44 rooms of 3 by 4 metres, one wall for each side of a room: 3,960 walls.
Document RoomGrid(bool bWithElements)
{
    constexpr int Size = 44;
    Document Made;
    for (int Row = 0; Row <= Size; ++Row)
        for (int Column = 0; Column <= Size; ++Column) {
            if (Column < Size)
                Made.Wall(Column * 300.0, Row * 400.0, (Column + 1) * 300.0, Row * 400.0);
            if (Row < Size)
                Made.Wall(Column * 300.0, Row * 400.0, Column * 300.0, (Row + 1) * 400.0);
        }
    // The most elements that a solution holds, one in each of 2,000 of the rooms.
    if (bWithElements)
        for (int Index = 0; Index < 2000; ++Index)
            Made.Box((Index % Size) * 300.0 + 150, (Index / Size) * 400.0 + 200);
    return Made;
}

// 45 long walls across 45 others, which cut each other into 4,140 pieces round 1,936 rooms.
Document CrossingGrid()
{
    constexpr int Size = 45;
    Document Made;
    for (int Index = 0; Index < Size; ++Index)
        Made.Wall(-50, Index * 100.0, Size * 100.0, Index * 100.0);
    for (int Index = 0; Index < Size; ++Index)
        Made.Wall(Index * 100.0, -50, Index * 100.0, Size * 100.0);
    return Made;
}

// Opens the document again and again, each time after an empty solution, and reports the game thread's processor
// time of each step of the opening, and the wall time to the first picture.
void OpenLargest(benchmark::State& State, const std::function<Document()>& Make)
{
    AppDriver App;
    App.Start();
    App.SignIn();
    UTypeScriptChannelSolution& Solution = *UTypeScriptChannelSolution::Get();
    // Saved as the editor saves it once the rooms have been found, as a designer's document holds them.
    QString Packed;
    if (!Solution.OnInitSolution.ExecuteIfBound(Make().Packed())) {
        State.SkipWithError("The document was refused");
        return;
    }
    UHomeModule::Get()->ActivateWork();
    App.Step(2);
    UStackModule::Get()->AddHomeBuildStack(0);
    App.Step(2);
    Solution.OnSerializeSolution.ExecuteIfBound(Packed);
    double ReadMs = 0, PlanMs = 0, PictureMs = 0, PictureWallMs = 0, WholeMs = 0;
    int Opened = 0;
    // What the plan showed.
    std::size_t Walls = 0, Rooms = 0;
    for (auto _ : State) {
        State.PauseTiming();
        // The application opens another solution in the scene loaded anew, which begins with an empty one: opening
        // into the scene of the one before would keep its elements beside the new ones.
        App.ReloadLeavingWork();
        UHomeModule::Get()->ActivateWork();
        App.Step(2);
        const HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
        State.ResumeTiming();
        QElapsedTimer Clock;
        Clock.start();
        const double Start = ThreadCpuSeconds();
        if (!Solution.OnInitSolution.ExecuteIfBound(Packed)) {
            State.SkipWithError("The document was refused");
            break;
        }
        const double Read = ThreadCpuSeconds();
        UHomeModule::Get()->ActivateWork();
        const double Plan = ThreadCpuSeconds();
        if (const HomeLayerContent* Shown = UHomeModule::GetEditContent()) {
            Walls = Shown->Walls.size();
            Rooms = Shown->Rooms.size();
        }
        USceneModule::Get()->ActivateWork();
        while (Layers.ElementActors.empty() && Layers.IsBuilding())
            App.Step(1);
        App.Step(1);
        const double Picture = ThreadCpuSeconds();
        State.SetIterationTime(Picture - Start);
        PictureWallMs += static_cast<double>(Clock.nsecsElapsed()) * 1e-6;
        State.PauseTiming();
        while (Layers.IsBuilding())
            App.Step(1);
        WholeMs += (ThreadCpuSeconds() - Start) * 1000;
        ReadMs += (Read - Start) * 1000;
        PlanMs += (Plan - Start) * 1000;
        PictureMs += (Picture - Start) * 1000;
        ++Opened;
        State.ResumeTiming();
    }
    if (Opened > 0) {
        // Each from the start of the opening, so that the last is the whole.
        State.counters["ReadCpuMs"] = ReadMs / Opened;
        State.counters["PlanCpuMs"] = PlanMs / Opened;
        State.counters["FirstPictureCpuMs"] = PictureMs / Opened;
        State.counters["FirstPictureMs"] = PictureWallMs / Opened;
        State.counters["WholeHomeCpuMs"] = WholeMs / Opened;
    }
    State.counters["walls"] = static_cast<double>(Walls);
    State.counters["rooms"] = static_cast<double>(Rooms);
    State.counters["homeActors"] = static_cast<double>(UHomeModule::Get()->LayerManager->ElementActors.size());
    App.StopLeavingWork();
}

void Register(const char* Name, Document (*Make)())
{
    benchmark::RegisterBenchmark(Name, [Make](benchmark::State& State) { OpenLargest(State, Make); })
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

const bool Registered = [] {
    Register("Solution/OpenLargest/RoomsApart", RoomsApart);
    Register("Solution/OpenLargest/Grid", [] { return RoomGrid(false); });
    Register("Solution/OpenLargest/GridAndElements", [] { return RoomGrid(true); });
    Register("Solution/OpenLargest/CrossingGrid", CrossingGrid);
    return true;
}();

} // namespace
