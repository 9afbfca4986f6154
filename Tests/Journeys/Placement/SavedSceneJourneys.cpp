#include "FurnishJourney.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Solution/SolutionModule.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"

#include <QFile>

namespace {

// A furnished scene that outlives the run: saved by name and opened again, or restored after a crash.
struct SavedScene : Furnish {
    // In a new run, from the user centre.
    void RestartAndOpen(const QString& Name)
    {
        Stop();
        ReopenSaved(Name);
    }

    // The outline's rows top down, a folder's contents indented by ">", and "*" after a row shown as hidden.
    QStringList Rows() const
    {
        std::map<int, QString> ByHeight;
        for (QWidget* Widget : Window().findChildren<QWidget*>())
            if (auto* Each = Cast<UOutlineObjectView>(Widget); Each && Each->isVisible() && Each->GetOwnObject()) {
                const UOutlineObject& Object = *Each->GetOwnObject();
                ByHeight[Each->mapTo(&Window(), QPoint()).y()] =
                    QString(std::max(0, Each->GetDepth() - 1), '>') + Object.GetText() + (Object.IsHide() ? "*" : "");
            }
        QStringList Names;
        for (const auto& [Top, Name] : ByHeight)
            Names << Name;
        return Names;
    }

    UOutlineObjectView* Row(const QString& Name) const
    {
        return Find<UOutlineObjectView>(
            [&](UOutlineObjectView& Each) { return Each.GetOwnObject() && Each.GetOwnObject()->GetText() == Name; });
    }

    void ShowOutline()
    {
        if (!Main().IsPageShow(EViewPageType::Outline))
            Click(FindNamed("MainOutline"));
        Step(2);
    }
};

// Work placed in a solution that was never saved is written aside within seconds; after the run is killed, the next
// sign-in offers it back, and taking it brings the model back where it stood.
TEST_F(SavedScene, AModelPlacedInANeverSavedSolutionComesBackAfterTheRunIsKilled)
{
    EnterFlatIn3D();
    PlaceFromLibrary("沙发", OnFloor(0.4, 0.5));
    ASSERT_EQ(UOutlineModule::Get()->GetActorList().size(), 1U);
    const FVector Where = UOutlineModule::Get()->GetActorList().front()->LocationParam->Value;
    Advance(6);
    const QString Cache = USolutionModule::Get()->CacheFilePath;
    ASSERT_TRUE(QFile::exists(Cache)) << "the work is kept aside without a save";
    const QString Kept = Serialized();
    Stop();

    Start();
    SubmitLogin("设计师", "correct horse");
    ASSERT_TRUE(WaitUntil([&] { return IsAsking(EViewConfirmType::UseSolutionCache); }));
    Screenshot("restore-question");
    Answer(EViewConfirmButtonType::OpenSolutionCache);
    WaitUntilLoaded();
    ASSERT_TRUE(WaitUntil([] { return UOutlineModule::Get()->GetActorList().size() == 1; }));
    EXPECT_THAT(UOutlineModule::Get()->GetActorList().front()->LocationParam->Value, IsNear(Where, 0.01));
    EXPECT_EQ(Serialized(), Kept);
    EXPECT_TRUE(UStackModule::Get()->IsNeedSave()) << "restored work is still unsaved";
}

// The designer goes on moving a model without a pause and then the run dies: the local copy already holds the last
// move that was made a second and a half before, though the editing never stopped for the copy to wait for.
TEST_F(SavedScene, TheLocalCopyKeepsUpWithEditsThatNeverPause)
{
    EnterFlatIn3D();
    PlaceFromLibrary("沙发", OnFloor(0.4, 0.5));
    ShowOutline();
    Click(Find<UOutlineObjectView>([](UOutlineObjectView& Each) { return Each.GetOwnObject() != nullptr; }));
    Step(2);
    Tap(Qt::Key_1);
    Step(3);
    ASSERT_TRUE(Gizmo().IsActive());
    const QString Cache = USolutionModule::Get()->CacheFilePath;
    const FVector Placed = UOutlineModule::Get()->GetActorList().front()->LocationParam->Value;
    for (int Move = 0; Move < 8; ++Move) {
        const QPoint Arrow = OnScreen(HandleCentre(GizmoAxis::X));
        Drag(Arrow, Arrow + QPoint(12, 0));
        Advance(0.5f);
    }
    const FVector Where = UOutlineModule::Get()->GetActorList().front()->LocationParam->Value;
    ASSERT_GT(glm::distance(Where, Placed), 1.0);
    const QString Last = Serialized();
    Advance(1.5f);
    const std::optional<FSolutionCache> Kept = USolutionModule::ReadCacheFile(Cache);
    ASSERT_TRUE(Kept.has_value()) << "nothing was written while the editing went on";
    EXPECT_EQ(Kept->Data, Last) << "the copy lacks the last move";
    Stop();

    Start();
    SubmitLogin("设计师", "correct horse");
    ASSERT_TRUE(WaitUntil([&] { return IsAsking(EViewConfirmType::UseSolutionCache); }));
    Answer(EViewConfirmButtonType::OpenSolutionCache);
    WaitUntilLoaded();
    ASSERT_TRUE(WaitUntil([] { return UOutlineModule::Get()->GetActorList().size() == 1; }));
    EXPECT_THAT(UOutlineModule::Get()->GetActorList().front()->LocationParam->Value, IsNear(Where, 0.01));
}

// A solution that holds as many elements as a solution may takes no further one from the palette: the designer is
// told why, and the solution can still be saved and kept aside.
TEST_F(SavedScene, ASolutionOfTheMostElementsTakesNoFurtherOneAndSaysWhy)
{
    EnterFlatIn3D();
    QString Text;
    ASSERT_TRUE(UScriptServices::UnpackText(Serialized(), Text));
    QJsonObject Document = QJsonDocument::fromJson(Text.toUtf8()).object();
    QJsonObject Outline = Document["outline"].toObject();
    const QJsonObject Cube{
        {"name", "立方体"},          {"hidden", false},
        {"frozen", false},           {"matrix", QJsonArray{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"materials", QJsonArray{}}, {"content", QJsonObject{{"kind", "sketch"}, {"data", QJsonArray{"1"}}}}};
    QJsonArray Elements;
    int Id = Document["nextId"].toInt();
    constexpr int Most = 2000;
    while (Elements.size() < Most) {
        // The ids that objects never get.
        if (Id == 67 || Id == 71) {
            ++Id;
            continue;
        }
        QJsonObject Each = Cube;
        Each["id"] = Id++;
        Elements.append(Each);
    }
    Outline["elements"] = Elements;
    Document["outline"] = Outline;
    Document["nextId"] = Id;
    OpenSolution(QString::fromUtf8(QJsonDocument(Document).toJson(QJsonDocument::Compact)));
    ASSERT_TRUE(WaitUntil([] { return UOutlineModule::Get()->GetActorList().size() == std::size_t{Most}; }))
        << UOutlineModule::Get()->GetActorList().size();

    PlaceFromPalette("立方体", OnFloor(0.6, 0.5));
    EXPECT_TRUE(WaitUntil([&] { return Toasts().contains("一个方案最多只能有 2000 个模型，无法再添加"); }))
        << Toasts().join(" / ").toStdString();
    EXPECT_EQ(UOutlineModule::Get()->GetActorList().size(), std::size_t{Most});
    EXPECT_FALSE(Serialized().isEmpty()) << "the solution can no longer be saved";
}

// Two of three models go into a new folder, the first of them is hidden and the third deleted: the saved solution
// opens with the folder shown, only that model hidden, and the rows in their order.
TEST_F(SavedScene, AFolderAHiddenModelAndADeletionAreSavedAndOpenAsTheyWere)
{
    EnterFlatIn3D();
    PlaceFromPalette("立方体", OnFloor(0.2, 0.5));
    PlaceFromPalette("球体", OnFloor(0.5, 0.5));
    PlaceFromPalette("圆柱", OnFloor(0.8, 0.5));
    ShowOutline();
    ASSERT_EQ(Rows(), QStringList({"立方体", "球体", "圆柱"}));

    Click(Row("立方体"));
    KeyDown(Qt::Key_Control);
    Click(Row("球体"));
    KeyUp(Qt::Key_Control);
    Click(FindNamed("NewFolder"));
    Step(2);
    ASSERT_EQ(Rows().size(), 4);
    const QString Folder = Rows().front();
    Click(Row("立方体")->findChild<QWidget*>("Hide"));
    Step(2);
    Click(Row("圆柱"));
    Tap(Qt::Key_Delete);
    Step(2);
    const QStringList Shown = Rows();
    ASSERT_EQ(Shown.size(), 3) << Shown.join('|').toStdString();
    EXPECT_FALSE(Shown.front().endsWith('*')) << "a folder with one hidden model in it is not hidden";
    EXPECT_EQ(Shown.filter("*").size(), 1);
    EXPECT_TRUE(Shown.contains(">立方体*"));
    Screenshot("outline-before-save");

    SaveAs("三件家具");
    const QString Saved = Serialized();
    RestartAndOpen("三件家具");
    ASSERT_TRUE(WaitUntil([] { return UOutlineModule::Get()->GetActorList().size() == 2; }));
    Click(FindNamed("MainWorkScene"));
    ShowOutline();
    EXPECT_EQ(Rows(), Shown);
    EXPECT_EQ(Rows().front(), Folder);
    EXPECT_EQ(Serialized(), Saved);
    const auto Hidden = std::ranges::count_if(UOutlineModule::Get()->GetActorList(),
                                              [](const AElementActor* Each) { return Each->bHidden; });
    EXPECT_EQ(Hidden, 1);
    Screenshot("outline-reopened");
}

} // namespace
