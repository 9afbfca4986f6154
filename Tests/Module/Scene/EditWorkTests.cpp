#include "Module/Home/HomeRoomCache.h"
#include "Module/Scene/SceneEditWork.h"
#include "Module/Scene/SceneEditWorkLine.h"
#include "Module/Script/ScriptClasses.h"
#include "Module/Script/TypeScriptChannelElement.h"
#include "Module/Stack/StackElement.h"
#include "ModuleBase/Element/Light/ElementActorLight.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Script/ScriptHost.h"
#include "Platform/World/Components/LineBatchComponent.h"
#include "Platform/World/Engine.h"
#include "SceneGameMode.h"
#include "Tests/Support/Printers.h"

namespace {

// The script's side of every moulding: three handles along X at the floor, a corner, a middle and a corner, which a
// move shifts by what it is sent. The last offset sent is kept for the test to read.
constexpr char HandleScript[] = R"(const element = require('native').Arguments.Element;
let points = [[0, 0, 0], [100, 0, 0], [200, 0, 0]];
element.OnGetLineDrag = (list) => {
    for (const asked of list.value) asked.PointList = points.map(([X, Y, Z]) => ({X, Y, Z}));
};
element.OnMoveLineDrag = (list) => {
    for (const move of list.value) move.UpdateMap.forEach((offset, index) => {
        const p = points[index];
        points[index] = [p[0] + offset.X, p[1] + offset.Y, p[2] + offset.Z];
    });
};)";

constexpr FVector Down{0, 0, -1};

// A ray straight down onto the floor at this point.
FVector Above(double X, double Y)
{
    return {X, Y, 1000};
}

class LineEditing : public testing::Test {
protected:
    LineEditing()
    {
        Files::Write(Root + "/main.js", HandleScript);
        Host.emplace(ListScriptClasses(), Root,
                     [this](EScriptLogLevel, const QString& Line) { Logged += Line.toStdString() + "\n"; });
        EXPECT_TRUE(Host->Start("main", {{"Element", Element.get()}})) << Logged;
        USceneModule::Get()->OnLineLengthRequest.Bind(
            WeakOwner::None(), [this](std::shared_ptr<LineDragLengthRequest> Asked) { Request = std::move(Asked); });
    }

    AElementActor* NewLine(int TSID)
    {
        AElementActor* Line = UElementModule::Get()->NewElement(EElementActorType::Line, FLineInit{});
        Line->SetTSID(TSID);
        UOutlineModule::Get()->RegisterActor(Line, "Skirting");
        return Line;
    }

    static void Select(std::initializer_list<AElementActor*> Actors)
    {
        UOutlineModule& Outline = *UOutlineModule::Get();
        Outline.ClearSelect();
        for (AElementActor* Actor : Actors)
            Outline.DoSelect(Outline.FindElement(Actor), EOutlineSelectMode::Toggle);
    }

    static SceneEditWorkLine& Work()
    {
        return *dynamic_cast<SceneEditWorkLine*>(USceneModule::Get()->GetEditWork().FindWork(EElementActorType::Line));
    }

    static ASceneEditWorkActorLine* EditorOf(const AElementActor* Line)
    {
        return Work().FindActor(UOutlineModule::Get()->FindElement(Line)->GetID());
    }

    // Presses 3 units beside a handle, moves to each point and releases at the last.
    static void DragFrom(const FVector& Handle, const std::vector<FVector2D>& Moves)
    {
        const FVector Grab = Handle + FVector(3, 0, 0);
        ASSERT_TRUE(Work().HoverTest(Above(Grab.x, Grab.y), Down));
        ASSERT_TRUE(Work().DragPoint(Above(Grab.x, Grab.y), Down, 0));
        for (std::size_t Step = 0; Step < Moves.size(); ++Step)
            Work().DragPoint(Above(Moves[Step].x, Moves[Step].y), Down, Step + 1 == Moves.size() ? 2 : 1);
    }

    Engine App{{.GameMode = FProjectClasses::Make<ASceneGameMode>}};
    std::shared_ptr<UTypeScriptChannelElement> Element = UTypeScriptChannelElement::Make();
    const QString Root = Paths::ProjectDir() + "/Scripts";
    std::string Logged;
    std::optional<ScriptHost> Host;
    std::shared_ptr<LineDragLengthRequest> Request;
};

TEST_F(LineEditing, OnlySelectedMouldingsGetEditorsWhichFollowTheSelection)
{
    AElementActor* First = NewLine(7);
    AElementActor* Second = NewLine(8);
    AElementActor* Light = UElementModule::Get()->NewElement(EElementActorType::Light, FLightInit{});
    UOutlineModule::Get()->RegisterActor(Light, "Light");
    const SceneEditWork& Edit = USceneModule::Get()->GetEditWork();

    Select({Light, First});
    ASSERT_EQ(Edit.GetTargets().size(), 1U) << "a light has no editor";
    ASSERT_TRUE(EditorOf(First));
    const WeakObject<ASceneEditWorkActorLine> FirstEditor = EditorOf(First);
    EXPECT_EQ(FirstEditor->HandlePoints.size(), 3U) << "the script gave the handles";
    EXPECT_EQ(FirstEditor->LineBatch->GetLines().size(), 3U * 3 + 2) << "three strokes a handle, the path between";

    UOutlineModule::Get()->DoSelect(UOutlineModule::Get()->FindElement(Second), EOutlineSelectMode::Toggle);
    ASSERT_EQ(Edit.GetTargets().size(), 2U);
    EXPECT_EQ(Edit.GetTargets().front().Get(), First) << "the earlier target keeps its place";
    EXPECT_EQ(EditorOf(First), FirstEditor.Get()) << "a line that stays selected keeps its editor";

    Select({Second});
    App.StepFrame(0.1F);
    EXPECT_FALSE(FirstEditor.Get()) << "a deselected line loses its editor";
    Select({});
    EXPECT_TRUE(Edit.GetTargets().empty());
    EXPECT_FALSE(Work().FindActor(UOutlineModule::Get()->FindElement(Second)->GetID()));
}

// The handles of an edited line catch up once a move has come to rest: when it is recorded for undo, undone or redone,
// and not at each of its steps. The lines of a selected lamp follow every step.
TEST_F(LineEditing, HandlesCatchUpWhenAMoveComesToRestAndALampsLinesFollowEachStep)
{
    AElementActor* Line = NewLine(7);
    auto* Lamp =
        dynamic_cast<AElementActorLight*>(UElementModule::Get()->NewElement(EElementActorType::Light, FLightInit{}));
    UOutlineModule::Get()->RegisterActor(Lamp, "Light");
    Select({Line, Lamp});
    ASceneEditWorkActorLine* Editor = EditorOf(Line);
    ASSERT_TRUE(Editor);
    const std::size_t Handles = Editor->LineBatch->GetLines().size();
    ASSERT_GT(Handles, 0U);
    const auto Drawn = [Editor] { return Editor->LineBatch->GetLines().size(); };
    const auto LampLinesAround = [Lamp] {
        FBox Box;
        for (const FLine& Each : Lamp->GetComponents<ULineBatchComponent>().front()->GetLines()) {
            Box += Each.Start;
            Box += Each.End;
        }
        return Box.GetCenter();
    };
    const FVector Home = LampLinesAround();
    const auto IdOf = [](const AElementActor* Actor) { return UOutlineModule::Get()->FindElement(Actor)->GetID(); };
    StringMap<FTransform> Before{{IdOf(Line), UStackElementTransform::GetTransform(*Line)},
                                 {IdOf(Lamp), UStackElementTransform::GetTransform(*Lamp)}};
    UStackModule& Stack = *UStackModule::Get();

    Editor->LineBatch->Flush();
    Line->LocationParam->SetValue({50, 0, 0});
    Lamp->LocationParam->SetValue({0, 80, 0});
    EXPECT_EQ(Drawn(), 0U) << "a step of a move leaves the handles";
    EXPECT_THAT(LampLinesAround(), IsNear(Home + FVector(0, 80, 0), 1e-3)) << "the lamp's lines follow the step";
    Stack.AddElementTransformStack(Before);
    EXPECT_EQ(Drawn(), Handles) << "the recorded move redraws the handles";

    const struct {
        const char* Name;
        void (UStackModule::*Do)();
        FVector LampAt;
    } Cases[] = {{"undo", &UStackModule::Handle_Undo, {0, 0, 0}}, {"redo", &UStackModule::Handle_Redo, {0, 80, 0}}};
    for (const auto& Case : Cases) {
        Editor->LineBatch->Flush();
        (Stack.*Case.Do)();
        EXPECT_EQ(Drawn(), Handles) << Case.Name;
        EXPECT_THAT(Lamp->LocationParam->Value, IsNear(Case.LampAt, 1e-6)) << Case.Name;
        EXPECT_THAT(LampLinesAround(), IsNear(Home + Case.LampAt, 1e-3)) << Case.Name;
    }
}

TEST_F(LineEditing, HoveringPicksTheNearestHandleAndLeavingAllLetsItGo)
{
    AElementActor* Line = NewLine(7);
    Select({Line});
    ASceneEditWorkActorLine* Editor = EditorOf(Line);
    EXPECT_TRUE(Work().HoverTest(Above(104, 2), Down));
    EXPECT_EQ(Editor->ActiveIndex, 1);
    EXPECT_EQ(Editor->LineBatch->GetLines().front().Color, FLinearColor(0, 0, 1, 1)) << "a corner is blue";
    EXPECT_EQ(Editor->LineBatch->GetLines()[3].Color, FLinearColor(0, 1, 0, 1)) << "the hovered one green";
    EXPECT_TRUE(Work().HoverTest(Above(196, 0), Down));
    EXPECT_EQ(Editor->ActiveIndex, 1) << "the same line's other handle does not take over at once";
    EXPECT_FALSE(Work().HoverTest(Above(150, 40), Down));
    EXPECT_EQ(Editor->ActiveIndex, -1);
    EXPECT_FALSE(Work().DragPoint(Above(0, 0), Down, 0)) << "with no handle hovered the gizmo gets the press";
}

TEST_F(LineEditing, ATypedLengthPutsTheHandleExactlyThatFarFromWhereItBegan)
{
    AElementActor* Line = NewLine(7);
    Select({Line});
    UStackModule::Get()->bForceChange = false;
    // Left Shift is not held, but no storey lies under the drag: nothing snaps.
    DragFrom({200, 0, 0}, {{203.9, 0.3}, {303, 0}});
    ASceneEditWorkActorLine* Editor = EditorOf(Line);
    EXPECT_THAT(Editor->HandlePoints[2], IsNear(FVector(300, 0, 0), 1e-6)) << "the handle moved with the cursor";
    EXPECT_TRUE(UStackModule::Get()->bForceChange) << "a drag is a change that saving must see";
    EXPECT_TRUE(USolutionModule::Get()->IsCacheWritePending());
    ASSERT_TRUE(Request);
    EXPECT_FLOAT_EQ(Request->Length, 1000) << "in mm, from the handle's start and not from the cursor's";

    Request->bConfirmed = true;
    Request->Length = 500;
    Request->OnCommit.ExecuteIfBound();
    EXPECT_THAT(Editor->HandlePoints[2], IsNear(FVector(250, 0, 0), 1e-4));
    EXPECT_FALSE(Work().GetPendingRequest());

    DragFrom({250, 0, 0}, {{300, 0}});
    const std::shared_ptr<LineDragLengthRequest> Replaced = std::exchange(Request, {});
    DragFrom({297, 0, 0}, {{320, 0}});
    Replaced->bConfirmed = true;
    Replaced->OnCommit.ExecuteIfBound();
    EXPECT_THAT(Editor->HandlePoints[2], IsNear(FVector(317, 0, 0), 1e-4)) << "an answer to an old question is dropped";
}

TEST_F(LineEditing, ACornerSnapsToARoomCornerNearerThan20)
{
    HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
    Layers.AddLayer(0);
    auto Room = std::make_shared<FHomeRoomCache>();
    Room->CurveList.push_back({{0, -100, 0}, {300, -100, 0}, false, 0, {}});
    Layers.GetLayerAtHeight(0)->RoomCaches.push_back(Room);
    AElementActor* Line = NewLine(7);
    Select({Line});
    const struct {
        double Y;
        double Landed;
    } Cases[] = {{-81, -100}, {-80, -80}};
    for (const auto& [Y, Landed] : Cases) {
        DragFrom(EditorOf(Line)->HandlePoints[2], {{303, Y}});
        EXPECT_THAT(EditorOf(Line)->HandlePoints[2], IsNear(FVector(300, Landed, 0), 1e-6)) << Y;
        DragFrom(EditorOf(Line)->HandlePoints[2], {{203, 0}});
    }
}

} // namespace
