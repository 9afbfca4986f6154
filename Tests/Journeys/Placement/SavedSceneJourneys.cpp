#include "FurnishJourney.h"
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
