#include "FurnishJourney.h"
#include "Module/Scene/SceneEditWork.h"
#include "Module/Scene/SceneEditWorkLine.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "ModuleBase/Element/Line/ElementActorLine.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"

namespace {

// Mouldings laid round the first room of the flat, which has a door in its near wall and one into the second room.
struct Moulding : Furnish {
    static std::vector<AElementActorLine*> Lines()
    {
        std::vector<AElementActorLine*> Found;
        for (AElementActor* Actor : UOutlineModule::Get()->GetActorList())
            if (auto* Line = dynamic_cast<AElementActorLine*>(Actor))
                Found.push_back(Line);
        return Found;
    }

    // The pieces that the moulding in hand shows, with their paths.
    static std::vector<const AElementActorLine*> Preview()
    {
        std::vector<const AElementActorLine*> Shown;
        if (const std::shared_ptr<FScenePutInfo>& Put = USceneModule::Get()->GetElementWork().GetPut())
            for (const AElementActor* Actor : Put->ActorList)
                if (const auto* Line = dynamic_cast<const AElementActorLine*>(Actor); Line && !Line->bHidden)
                    Shown.push_back(Line);
        return Shown;
    }

    static int Swept()
    {
        int Sum = 0;
        for (const AElementActorLine* Line : Lines())
            Sum += Line->GetSweep();
        return Sum;
    }

    static bool IsClosed(const AElementActorLine& Line)
    {
        const std::vector<FResourceCurve>& Path = Line.GetCurves();
        return Path.size() > 2 && glm::distance(Path.back().End, Path.front().Start) < 1;
    }

    static SceneEditWorkLine& Handles()
    {
        return *static_cast<SceneEditWorkLine*>(USceneModule::Get()->GetEditWork().FindWork(EElementActorType::Line));
    }

    static ASceneEditWorkActorLine* EditorOf(const AElementActor& Line)
    {
        const UOutlineElement* Entry = UOutlineModule::Get()->FindElement(&Line);
        return Entry ? Handles().FindActor(Entry->GetID()) : nullptr;
    }

    void SelectInOutline(const AElementActor& Element)
    {
        if (!Main().IsPageShow(EViewPageType::Outline))
            Click(FindNamed("MainOutline"));
        const auto Row = [&] {
            return Find<UOutlineObjectView>([&](UOutlineObjectView& Each) {
                const auto* Entry = Cast<UOutlineElement>(Each.GetOwnObject());
                return Entry && Entry->GetActor() == &Element;
            });
        };
        ASSERT_TRUE(WaitUntil([&] { return Row() != nullptr; }));
        Click(Row());
        Step(2);
        ASSERT_EQ(UOutlineModule::Get()->GetSelectActorList(), std::vector{const_cast<AElementActor*>(&Element)});
    }
};

// A skirting is broken at the doors; the middle handle of a piece drags it away from its wall, and a typed length
// puts it exactly that far from where it was. The drag is no undo step, but the solution is marked as changed.
TEST_F(Moulding, ASkirtingIsBrokenAtTheDoorsAndATypedLengthMovesAPieceExactlyThatFar)
{
    EnterFlatIn3D();
    LaySkirting(OnWall(0.25, 12));
    const std::vector<AElementActorLine*> Pieces = Lines();
    ASSERT_GE(Pieces.size(), 2U) << "one piece between each two doors";
    for (const AElementActorLine* Piece : Pieces)
        EXPECT_FALSE(IsClosed(*Piece));
    SaveAs("踢脚线");
    ASSERT_FALSE(UStackModule::Get()->IsNeedSave());

    // The piece that runs along the far wall, which has no door.
    AElementActorLine* Far = nullptr;
    for (AElementActorLine* Piece : Pieces)
        for (const FResourceCurve& Curve : Piece->GetCurves())
            if (std::abs(Curve.Start.y - FlatMin.y) < 30 && std::abs(Curve.End.y - FlatMin.y) < 30 &&
                std::abs(Curve.End.x - Curve.Start.x) > 100)
                Far = Piece;
    ASSERT_TRUE(Far);
    SelectInOutline(*Far);
    ASSERT_TRUE(WaitUntil([&] { return EditorOf(*Far) && EditorOf(*Far)->HandlePoints.size() >= 3; }));
    ASceneEditWorkActorLine& Editor = *EditorOf(*Far);
    int Middle = -1;
    for (int Index = 1; Index < std::ssize(Editor.HandlePoints); Index += 2)
        if (std::abs(Editor.HandlePoints[Index].y - FlatMin.y) < 30 &&
            (Middle < 0 || std::abs(Editor.HandlePoints[Index].x - (FlatMin.x + FlatMax.x) / 2) <
                               std::abs(Editor.HandlePoints[Middle].x - (FlatMin.x + FlatMax.x) / 2)))
            Middle = Index;
    ASSERT_GE(Middle, 1) << "a middle handle on the far wall";
    const FVector Before = Editor.HandlePoints[Middle];
    Screenshot("moulding-handles");

    // Hovered, it turns green; dragged into the room, it offers the length it moved.
    MoveTo(OnScreen(Before) + QPoint(3, 3));
    MoveTo(OnScreen(Before));
    Step(2);
    ASSERT_EQ(Handles().GetActiveActor(), &Editor);
    ASSERT_EQ(Editor.ActiveIndex, Middle);
    Press();
    for (const double Along : {10.0, 25.0, 40.0, 70.0}) {
        MoveTo(OnScreen(Before + FVector(0, Along, 0)));
        Step();
    }
    Release();
    ASSERT_TRUE(WaitUntil([&] { return Find<UConfirmView>() != nullptr; })) << "the length popup";
    EXPECT_TRUE(UStackModule::Get()->IsNeedSave()) << "the drag marks the solution changed";
    Screenshot("moulding-length-popup");
    Type("500");
    Click(FindNamed("ConfirmOk"));
    Step(3);
    ASSERT_TRUE(WaitUntil([&] { return Find<UConfirmView>() == nullptr; }));
    ASSERT_TRUE(EditorOf(*Far));
    const FVector After = EditorOf(*Far)->HandlePoints.at(Middle);
    EXPECT_NEAR(glm::distance(FVector2D(After), FVector2D(Before)), 50, 0.5) << "500 mm from where it began";
    EXPECT_GT(After.y, Before.y) << "into the room";
    EXPECT_TRUE(UStackModule::Get()->IsNeedSave());
    Screenshot("moulding-moved");
}

// In hand, a moulding shows as a skirting broken at the doors when the pointer is low in a room, and as a closed
// crown high up. A second profile clicked onto a laid moulding gives it that profile: no new element, no undo step,
// but a solution to be saved.
TEST_F(Moulding, LowInARoomItIsASkirtingHighUpACrownAndAnotherProfileClickedOnItReprofilesIt)
{
    EnterFlatIn3D();
    PickMoulding(0);
    const QPoint Low = OnWall(0.4, 12);
    MoveTo(Low - QPoint(5, 5));
    MoveTo(Low);
    ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting() && !Preview().empty(); }));
    ASSERT_TRUE(WaitUntil([] { return Preview().size() >= 2; })) << "broken at the doors";
    for (const AElementActorLine* Piece : Preview())
        EXPECT_FALSE(IsClosed(*Piece));
    Screenshot("moulding-preview-skirting");

    const QPoint High = OnWall(0.4, 250);
    MoveTo(High - QPoint(5, 5));
    MoveTo(High);
    ASSERT_TRUE(WaitUntil([] { return Preview().size() == 1; }));
    EXPECT_TRUE(IsClosed(*Preview().front())) << "a crown runs round the whole room";
    EXPECT_GT(Preview().front()->GetCurves().front().Start.z, 200);
    Screenshot("moulding-preview-crown");
    ClickInScene(High);
    EXPECT_FALSE(USceneModule::Get()->IsPutElement());
    Step(2);
    if (Main().IsPageShow(EViewPageType::User))
        Main().ClosePage(EViewPageType::User);
    ASSERT_EQ(Lines().size(), 1U);
    AElementActorLine& Crown = *Lines().front();
    const QString FirstProfile = Crown.GetOutlineData();
    SaveAs("顶角线");
    ASSERT_FALSE(UStackModule::Get()->IsNeedSave());

    PickMoulding(3);
    // The face of the crown that runs along the far wall, below the ceiling.
    const FBox CrownBounds = Crown.MeshComponent->GetWorldBounds();
    const QPoint OnCrown = OnScreen({CrownBounds.GetCenter().x, CrownBounds.Min.y + 1.5, CrownBounds.Max.z - 4});
    ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting(); }));
    MoveTo(OnCrown - QPoint(5, 5));
    MoveTo(OnCrown);
    Step(2);
    Screenshot("moulding-reprofile-hover");
    ClickInScene(OnCrown);
    ASSERT_TRUE(WaitUntil([&] { return Crown.GetOutlineData() != FirstProfile; })) << "the crown takes the profile";
    EXPECT_EQ(Lines().size(), 1U) << "and no new moulding is laid";
    EXPECT_TRUE(UStackModule::Get()->IsNeedSave()) << "the new profile is to be saved";
    Screenshot("moulding-reprofiled");
}

// A solution whose mouldings sweep as many points as a solution may takes no further skirting: the designer is told
// why, no step is made, and the solution still opens: with that skirting it would open no more.
TEST_F(Moulding, AtTheBoundOfTheSweptPointsAFurtherSkirtingIsRefusedWithItsReasonAndNoStep)
{
    EnterFlatIn3D();
    LaySkirting(OnWall(0.25, 12));
    ASSERT_FALSE(Lines().empty());
    const int Skirting = Swept();
    const QString Profile = Lines().front()->GetOutlineData();
    const int Points = Lines().front()->GetSweep() / static_cast<int>(Lines().front()->GetCurves().size());
    ASSERT_GT(Points, 0);

    // Beyond the far wall, where the pointer does not reach it: a straight moulding of as many centimetre-long curves
    // as the bound leaves room for.
    constexpr int Most = 8192;
    QString Text;
    ASSERT_TRUE(UScriptServices::UnpackText(Serialized(), Text));
    QJsonObject Document = QJsonDocument::fromJson(Text.toUtf8()).object();
    QJsonArray Path;
    for (int Curve = 0; Curve < (Most - Skirting) / Points; ++Curve) {
        const double X = FlatMin.x + Curve;
        const double Y = FlatMin.y - 2000;
        Path.append(QJsonArray{X, Y, 0, X + 1, Y, 0, 0});
    }
    const int Id = Document["nextId"].toInt();
    Document["nextId"] = Id + 1;
    QJsonObject Outline = Document["outline"].toObject();
    QJsonArray Elements = Outline["elements"].toArray();
    Elements.append(
        QJsonObject{{"id", Id},
                    {"name", "长线条"},
                    {"hidden", false},
                    {"frozen", false},
                    {"matrix", QJsonArray{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
                    {"materials", QJsonArray{}},
                    {"content", QJsonObject{{"kind", "line"},
                                            {"data", QJsonArray{Profile, QString::fromUtf8(QJsonDocument(Path).toJson(
                                                                             QJsonDocument::Compact))}}}}});
    Outline["elements"] = Elements;
    Document["outline"] = Outline;
    const std::size_t Held = Lines().size() + 1;
    // As the application opens another solution: in the scene loaded anew.
    ReloadLeavingWork();
    OpenSolution(QString::fromUtf8(QJsonDocument(Document).toJson(QJsonDocument::Compact)));
    ASSERT_TRUE(WaitUntil([&] { return Lines().size() == Held; })) << Lines().size();
    ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
    ASSERT_TRUE(WaitUntil([] { return !UHomeModule::Get()->LayerManager->IsBuilding(); }));
    LookOverNearWall(FlatMin, FlatMax, 0.6, 1.1, {-0.2, 0});
    ASSERT_GT(Swept() + Skirting, Most) << "the skirting sweeps " << Skirting;
    ASSERT_LE(Swept(), Most);
    const bool bCouldUndo = UStackModule::Get()->CanUndo();

    // Over the floor, away from the skirting laid already, which the pointer would follow.
    PickMoulding();
    const QPoint Spot = OnFloor(0.5, 0.5);
    MoveTo(Spot - QPoint(5, 5));
    MoveTo(Spot);
    ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting() && !Preview().empty(); }));
    ClickInScene(Spot);
    const QString Told = "方案的线条最多只能共有 8192 个截面点，这一步会有更多，没有做";
    ASSERT_TRUE(WaitUntil([&] { return Toasts().contains(Told); })) << Toasts().join(" / ").toStdString();
    Screenshot("moulding-sweep-bound");
    Step(2);
    EXPECT_EQ(Lines().size(), Held);
    EXPECT_EQ(UStackModule::Get()->CanUndo(), bCouldUndo) << "the refused skirting is no undo step";
    QString Reason = "not asked";
    ASSERT_TRUE(UTypeScriptChannelSolution::Get()->OnCheckSolution.ExecuteIfBound(Serialized(), Reason));
    EXPECT_EQ(Reason, "");
}

} // namespace
