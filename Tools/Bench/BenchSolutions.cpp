#include "BenchSolutions.h"

#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Tests/Journeys/Harness/AppDriver.h"

#include <QStringList>

QString PackedBoxSolution(const std::vector<FBenchBox>& Boxes, bool bViewFromCorner)
{
    // Ids skip those that the native side reserves.
    const auto IdOf = [](int Index) { return Index + 1 + (Index + 1 >= 67) + (Index + 2 >= 71); };
    QStringList Elements;
    for (int Index = 0; Index < std::ssize(Boxes); ++Index) {
        const FBenchBox& Box = Boxes[static_cast<std::size_t>(Index)];
        Elements << QString(R"({"id":%1,"name":"box %1","hidden":false,"frozen":false,)"
                            R"("matrix":[%2,0,0,0,0,%2,0,0,0,0,%3,0,%4,%5,0,1],"materials":[],)"
                            R"("content":{"kind":"sketch","data":["1"]}})")
                        .arg(IdOf(Index))
                        .arg(Box.Scale)
                        .arg(Box.Height)
                        .arg(Box.X)
                        .arg(Box.Y);
    }
    const QString Viewpoint =
        bViewFromCorner
            ? QString(
                  R"(,"viewpoint":{"Target":{"X":-300,"Y":-300,"Z":600},"LookAtDir":{"X":1,"Y":1,"Z":-0.9},"FOV":70})")
            : QString();
    const QString Text = QString(R"({"format":"VeloraCanvas solution","version":1,"nextId":%1,)"
                                 R"("outline":{"name":"","folded":false,"folders":[],"elements":[%2]}%3})")
                             .arg(std::ssize(Boxes) + 100)
                             .arg(Elements.join(','))
                             .arg(Viewpoint);
    QString Packed;
    UScriptServices::PackText(Text, Packed);
    return Packed;
}

Json BenchBoxRecord(int Id, double X, double Y)
{
    return {{"id", Id},
            {"name", "Box"},
            {"hidden", false},
            {"frozen", false},
            {"matrix", {40, 0, 0, 0, 0, 40, 0, 0, 0, 0, 80, 0, X, Y, 0, 1}},
            {"materials", Json::array()},
            {"content", {{"kind", "sketch"}, {"data", {"1"}}}}};
}

bool OpenInScene(AppDriver& App, const QString& Packed, benchmark::State& State)
{
    App.Start();
    App.SignIn();
    App.Click(App.FindNamed("MainWorkScene"));
    App.Step(2);
    if (!UTypeScriptChannelSolution::Get()->OnInitSolution.ExecuteIfBound(Packed)) {
        State.SkipWithError("The script refused the solution");
        return false;
    }
    App.Step(2);
    return true;
}
