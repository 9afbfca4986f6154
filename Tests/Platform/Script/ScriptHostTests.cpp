#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Script/ScriptApi.h"
#include "Platform/Script/ScriptHost.h"
#include "Tests/Support/Printers.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

enum class EKind { Plain = 1, Odd = 98 };
BOOST_DESCRIBE_ENUM(EKind, Plain, Odd)

struct FHead {
    int ID = 0;
};
BOOST_DESCRIBE_STRUCT(FHead, (), (ID))

struct FPiece : FHead {
    EKind Kind = EKind::Plain;
    QString Name = "unnamed";
    FMatrix Matrix{1};
    FLinearColor Color;
    std::vector<FVector2D> Outline;
    std::vector<FVector> Vertices;
    OrderedMap<int, FVector> Moves;
    int NativeOnly = 0;

    static constexpr std::string_view BulkFields[] = {"Vertices"};
};
BOOST_DESCRIBE_STRUCT(FPiece, (FHead), (Kind, Name, Matrix, Color, Outline, Vertices, Moves))

struct UThing : UObject {
    using UObject::MarkPendingKill;
    int GetSize() const { return 7; }
};

struct ULamp : UThing {
    int Watts = 40;
};

struct Paint {
    static inline int Living = 0;
    Paint() { ++Living; }
    ~Paint() { --Living; }
    MulticastDelegate<int> OnDry;
    void Dry(int Minutes) { OnDry.Broadcast(Minutes); }
};

struct UProbe : UObject {
    void Take(const FPiece& Piece) { Taken = Piece; }
    void Hold(UThing*) {}
    bool Append(int Number, std::vector<int>& List) const { return List.push_back(Number), true; }
    int Descend(int Depth) { return OnCount.ExecuteIfBound(Depth).value_or(-1); }

    FPiece Taken;
    ScriptDelegate<void(std::vector<FPiece>&, QString&)> OnWork;
    ScriptDelegate<int(int)> OnCount;
    ScriptDelegate<QString(UThing*, const std::shared_ptr<Paint>&)> OnShow;
};

class ScriptHostTest : public testing::Test {
protected:
    static ScriptClassList ListClasses()
    {
        ScriptApi Api;
        Api.Class<UThing>().Function("GetSize", &UThing::GetSize);
        Api.Class<ULamp, UThing>().Property("Watts", &ULamp::Watts);
        Api.Class<Paint>()
            .Constructible()
            .Function("Dry", &Paint::Dry, "Minutes")
            .Event("OnDry", &Paint::OnDry, "Minutes");
        Api.Class<UProbe>()
            .Function("Take", &UProbe::Take, "Piece")
            .Function("Hold", &UProbe::Hold, "Thing")
            .Function("Append", &UProbe::Append, "Number", "List")
            .Function("Descend", &UProbe::Descend, "Depth")
            .Delegate("OnWork", &UProbe::OnWork, "Pieces", "Note")
            .Delegate("OnCount", &UProbe::OnCount, "Depth")
            .Delegate("OnShow", &UProbe::OnShow, "Thing", "Paint");
        return Api.TakeClasses();
    }

    void WriteModule(const QString& Name, const QByteArray& Source) { Files::Write(Root + "/" + Name, Source); }

    bool Run(const QByteArray& Source)
    {
        Logged.clear();
        WriteModule("main.js", "const native = require('native'), probe = native.Arguments.Probe;\n" + Source);
        Host.emplace(ListClasses(), Root,
                     [this](EScriptLogLevel, const QString& Line) { Logged += Line.toStdString() + "\n"; });
        return Host->Start("main", {{"Probe", &Probe}});
    }

    const QString Root = Paths::ProjectDir() + "/Scripts";
    UProbe Probe;
    std::string Logged;
    std::optional<ScriptHost> Host;
};

TEST_F(ScriptHostTest, AnswersMergeIntoTheCallersRecordsByPosition)
{
    ASSERT_TRUE(Run(R"(probe.OnWork = (pieces, note) => {
        const [p] = pieces.value;
        note.value += [p.ID, p.Kind, p.Matrix[12], p.Color.A, p.Outline[0].Y, p.Vertices[5], [...p.Moves.keys()]].join();
        p.ID = 5; p.Kind = 98; p.Matrix[13] = 4; p.Moves.set(1, {X: 1, Y: 2, Z: 3});
        p.Vertices = new Float64Array([0, 7, 8, 9, 0]).subarray(1, 4);
        pieces.value.push({Name: '墙'});
    };)"))
        << Logged;
    std::vector<FPiece> Pieces(1);
    Pieces[0].NativeOnly = 42;
    Pieces[0].Matrix[3].x = 30;
    Pieces[0].Outline = {{1, 2}};
    Pieces[0].Vertices = {{1, 2, 3}, {4, 5, 6}};
    Pieces[0].Moves = {{9, {}}, {2, {}}};
    QString Note = "saw ";

    ASSERT_TRUE(Probe.OnWork.ExecuteIfBound(Pieces, Note)) << Logged;

    EXPECT_EQ(Note, "saw 0,1,30,1,2,6,9,2");
    ASSERT_EQ(Pieces.size(), 2u);
    EXPECT_EQ(Pieces[0].NativeOnly, 42);
    EXPECT_EQ(Pieces[0].ID, 5);
    EXPECT_EQ(Pieces[0].Kind, EKind::Odd);
    EXPECT_EQ(Pieces[0].Matrix[3], FVector4(30, 4, 0, 1));
    EXPECT_THAT(Pieces[0].Vertices, ElementsAre(FVector(7, 8, 9)));
    EXPECT_EQ(Pieces[0].Moves.back(), std::pair(1, FVector(1, 2, 3)));
    EXPECT_EQ(Pieces[1].Name, "墙");
    EXPECT_EQ(Pieces[1].Matrix, FMatrix(1));
}

TEST_F(ScriptHostTest, AFailedHandlerLeavesEveryPresetAndTellsTheCaller)
{
    const std::pair<QByteArray, const char*> Cases[] = {{"throw new Error('broken')", "main.js:2"},
                                                        {"throw 'bare'", "OnWork: bare"},
                                                        {"note.value = 3", "Note must be a string"},
                                                        {"(function f() { f(); f(); })()", "RangeError"}};
    for (const auto& [Ending, Message] : Cases) {
        ASSERT_TRUE(Run("probe.OnWork = (pieces, note) => { pieces.value = []; note.value = ''; " + Ending + "; };"));
        std::vector<FPiece> Pieces(2);
        QString Note = "preset";
        EXPECT_FALSE(Probe.OnWork.ExecuteIfBound(Pieces, Note));
        EXPECT_EQ(Pieces.size(), 2u);
        EXPECT_EQ(Note, "preset");
        EXPECT_THAT(Logged, HasSubstr(Message));
    }
}

TEST_F(ScriptHostTest, AWrongArgumentThrowsAndNamesItsPlace)
{
    const std::pair<QByteArray, const char*> Cases[] = {
        {"probe.Take()", "Take: Piece must be an object"},
        {"probe.Take({ID: 1.5})", "Piece.ID must be a whole number"},
        {"probe.Take({ID: NaN})", "Piece.ID must be a whole number"},
        {"probe.Take({Kind: 2})", "Piece.Kind must be"},
        {"probe.Take({Matrix: [1]})", "Piece.Matrix must be"},
        {"probe.Take({Outline: [{}, {X: '1'}]})", "Piece.Outline[1].X must be a number"},
        {"probe.Take({Outline: new Array(4e9)})", "Piece.Outline must be"},
        {"probe.Take({Vertices: new Float32Array(6)})", "must be a Float64Array"},
        {"probe.Take({Vertices: new Float64Array(4)})", "must be a Float64Array"},
        {"probe.Take({Moves: {1: {}}})", "Piece.Moves must be a Map"},
        {"probe.Hold(probe)", "a living Thing"},
        {"probe.Append(1, [])", "List must be a box"},
        {"probe.Take.call({}, {})", "Take needs a living Probe"},
        {"probe.OnWork = 3", "OnWork must be a function"}};
    for (const auto& [Call, Message] : Cases) {
        EXPECT_FALSE(Run(Call)) << Call.data();
        EXPECT_THAT(Logged, HasSubstr(Message));
    }
    EXPECT_EQ(Probe.Taken.ID, 0);
}

TEST_F(ScriptHostTest, CallsNestAndBoxesCarryValuesBothWays)
{
    ASSERT_TRUE(Run(R"(const list = {value: [1]}, empty = {};
        console.log(probe.Append(2, list), list.value, probe.Append(3, empty), empty.value);
        probe.OnCount = (depth) => {
            if (depth === 0) { probe.OnCount = undefined; throw new Error('bottom'); }
            return 10 * depth + probe.Descend(depth - 1);
        };)"));
    EXPECT_EQ(Logged, "true 1,2 true 3\n");
    EXPECT_EQ(Probe.Descend(3), 30 + 20 + 10 - 1);
    EXPECT_FALSE(Probe.OnCount.IsBound());
}

TEST_F(ScriptHostTest, HandlesKeepTheirIdentityAndNoticeDestruction)
{
    ASSERT_TRUE(Run(R"(let first, firstPaint;
        probe.OnShow = (thing, paint) => {
            first = first || thing; firstPaint = firstPaint || paint;
            let size; try { size = first.GetSize() + first.Watts; } catch (error) { size = 'gone'; }
            return [thing === first, thing === null, first.IsValid(), size, firstPaint.IsValid()].join();
        };)"));
    std::optional<ULamp> Lamp(std::in_place);
    auto Tin = std::make_shared<Paint>();
    Probe.OnShow.ExecuteIfBound(&*Lamp, Tin);
    EXPECT_EQ(Probe.OnShow.ExecuteIfBound(&*Lamp, Tin), "true,false,true,47,true");

    Lamp->MarkPendingKill();
    Tin.reset();
    EXPECT_EQ(Probe.OnShow.ExecuteIfBound(&*Lamp, Tin), "false,true,false,gone,false");

    // Another object at the same address.
    Lamp.emplace();
    EXPECT_EQ(Probe.OnShow.ExecuteIfBound(&*Lamp, Tin), "false,false,false,gone,false");
}

TEST_F(ScriptHostTest, WhatTheScriptMakesAndBindsEndsWithIt)
{
    ASSERT_TRUE(Run(R"(const kept = native.Paint.New(), spent = native.Paint.New();
        const token = kept.OnDry.Add((minutes) => console.log('dry', minutes));
        kept.Dry(1); kept.OnDry.Remove(token); kept.Dry(2);
        spent.OnDry.Add(() => spent.Destroy()); spent.Dry(3);
        probe.OnCount = () => 1;)"))
        << Logged;
    EXPECT_EQ(Logged, "dry 1\n");
    EXPECT_EQ(Paint::Living, 1);

    Host.reset();
    EXPECT_EQ(Paint::Living, 0);
    EXPECT_EQ(Probe.OnCount.ExecuteIfBound(0), std::nullopt);
}

TEST_F(ScriptHostTest, ModulesRunOnceAndOnlyFromBelowTheRoot)
{
    WriteModule("lib/a.js", "console.log('ran'); exports.name = require('./b').name;");
    WriteModule("lib/b.js", "module.exports = {name: 'b'};");
    WriteModule("bad.js", "\nlet = = 1;");
    WriteModule("../outside.js", "");
    EXPECT_TRUE(Run("console.log(require('lib/a').name, require('./lib/a.js').name);"));
    EXPECT_EQ(Logged, "ran\nb b\n");

    EXPECT_FALSE(Run("require('../outside');"));
    EXPECT_THAT(Logged, HasSubstr("There is no module ../outside"));
    EXPECT_FALSE(Run("require('bad');"));
    EXPECT_THAT(Logged, HasSubstr("bad.js:2: SyntaxError"));
}

} // namespace
