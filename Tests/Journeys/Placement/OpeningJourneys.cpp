#include "FurnishJourney.h"
#include "Module/Scene/SceneElementWorkHome.h"
#include "Platform/Core/Paths.h"
#include "Platform/UI/TextBlock.h"

#include <QDirIterator>
#include <QFile>

namespace {

// The flat's two doors, and a door of the library swapped into them by the pointer.
struct DoorSwap : Furnish {
    static constexpr char StandingDoor[] = "/Models/DoorSingle01";
    static constexpr char PickedDoor[] = "/Models/DoorDouble01";
    static constexpr char PickedName[] = "双开门";

    static SceneElementWorkHome& Swap() { return *USceneModule::Get()->GetElementWork().HomeWork; }

    static QString TagValue(const AElementActor& Element, const QString& Prefix)
    {
        for (const QString& Tag : Element.Tags)
            if (Tag.startsWith(Prefix))
                return Tag.mid(Prefix.size());
        return {};
    }

    // The door elements of the home, by the id of their opening.
    static std::map<int, AElementActor*> Doors()
    {
        std::map<int, AElementActor*> Found;
        for (AElementActor* Element : UHomeModule::Get()->LayerManager->GetElementActors())
            if (Element && Element->Tags.contains("hole-door"))
                Found[TagValue(*Element, "holeid:").toInt()] = Element;
        return Found;
    }

    static QString ModelIn(int Hole)
    {
        const std::map<int, AElementActor*> All = Doors();
        const auto Found = All.find(Hole);
        return Found == All.end() ? QString() : TagValue(*Found->second, "url:");
    }

    // Where the pointer finds the door of that opening: the middle of its face towards the camera.
    QPoint OnDoor(int Hole) const
    {
        const AElementActor* Door = Doors().at(Hole);
        return OnScreen(Door->GetActorBounds(false).GetCenter());
    }

    // From a corner of the first room at eye height, with both doors before the camera.
    void LookAtDoors()
    {
        ASSERT_TRUE(WaitUntil([] {
            return std::ranges::all_of(Doors(), [](const auto& Each) { return Each.second->IsElementReady(); });
        })) << "the doors of the openings have loaded";
        FVector Aim(0);
        for (const auto& [Hole, Door] : Doors())
            Aim += Door->GetActorBounds(false).GetCenter() / static_cast<double>(Doors().size());
        const FVector Eye(FlatMin.x + 40, FlatMin.y + 40, 160);
        AMainCharacter::Get()->InitSceneCamera(Eye, Aim - Eye, 90);
        Step(3);
    }

    void PickLibraryDoor()
    {
        OpenLibraryClass("LibraryModel", "门");
        ASSERT_TRUE(WaitUntil([&] { return FindNamed(QString("Item:") + PickedName); }));
        Click(FindNamed(QString("Item:") + PickedName));
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
        EXPECT_EQ(USceneModule::Get()->GetElementWork().GetPut()->HomeKind, 1);
        // Its size box comes first; until then nothing is shown.
        ASSERT_TRUE(WaitUntil([] { return Swap().GetLoadState() == SceneElementWorkHome::Ready; }));
    }

    // Until the opening under the pointer shows that model, loaded.
    [[nodiscard]] bool ShowsInOpening(int Hole, const QString& Model)
    {
        return WaitUntil([&] {
            const std::map<int, AElementActor*> All = Doors();
            const auto Found = All.find(Hole);
            return Found != All.end() && TagValue(*Found->second, "url:") == Model && Found->second->IsElementReady() &&
                   Swap().IsReady();
        });
    }

    // The model that the property page names, also while the page is hidden behind another.
    QString ShownModel() const
    {
        UBasePageView* Page = Main().FindPage(EViewPageType::SceneProperty);
        const QList<QWidget*> Shown = Page ? Page->findChildren<QWidget*>("InfoValue:型号") : QList<QWidget*>();
        const auto* Last = Shown.isEmpty() ? nullptr : Cast<UTextBlock>(Shown.back());
        return Last ? Last->GetText() : QString();
    }

    void PointAt(QPoint Spot)
    {
        Advance(0.6F);
        MoveTo(Spot - QPoint(4, 4));
        MoveTo(Spot);
    }
};

TEST_F(DoorSwap, ALibraryDoorIsPreviewedInTheOpeningUnderThePointerAndAClickSwapsItForGood)
{
    EnterFlatIn3D();
    LookAtDoors();
    std::map<int, AElementActor*> Standing = Doors();
    ASSERT_EQ(Standing.size(), 2U);
    const int First = Standing.begin()->first;
    const int Second = std::next(Standing.begin())->first;
    for (const auto& [Hole, Door] : Standing)
        ASSERT_EQ(ModelIn(Hole), StandingDoor);
    // The second door's page names its model as the library does.
    Inspect(OnDoor(Second));
    EXPECT_EQ(USceneModule::Get()->GetHomeSelection(), Doors().at(Second));
    EXPECT_TRUE(WaitUntil([&] { return ShownModel() == "单开实木门"; })) << ShownModel().toStdString();
    PickLibraryDoor();

    PointAt(OnDoor(First));
    ASSERT_TRUE(ShowsInOpening(First, PickedDoor)) << "the picked door stands in the opening under the pointer";
    EXPECT_TRUE(Swap().HasTarget());
    EXPECT_TRUE(USceneModule::Get()->CanPut());
    Screenshot("door-swap-preview");
    PointAt(OnFloor(0.6, 0.3));
    ASSERT_TRUE(ShowsInOpening(First, StandingDoor)) << "off the opening, its own door comes back";
    EXPECT_FALSE(Swap().HasTarget());

    PointAt(OnDoor(Second));
    ASSERT_TRUE(ShowsInOpening(Second, PickedDoor));
    Click(OnDoor(Second));
    Step(2);
    EXPECT_FALSE(USceneModule::Get()->IsPutElement()) << "a plain click swaps and ends";
    EXPECT_EQ(ModelIn(Second), PickedDoor);
    EXPECT_EQ(ModelIn(First), StandingDoor);
    EXPECT_EQ(USceneModule::Get()->GetHomeSelection(), Doors().at(Second)) << "the new door stays selected";
    EXPECT_TRUE(WaitUntil([&] { return ShownModel() == PickedName; })) << "and its page follows it";
    Screenshot("door-swapped");

    Tap(Qt::CTRL | Qt::Key_Z);
    ASSERT_TRUE(WaitUntil([&] { return ModelIn(Second) == StandingDoor; })) << "undo brings the former door back";
    Tap(Qt::CTRL | Qt::Key_Y);
    ASSERT_TRUE(WaitUntil([&] { return ModelIn(Second) == PickedDoor; }));

    SaveAs("换门");
    Stop();

    ReopenSaved("换门");
    ASSERT_TRUE(WaitUntil([&] {
        return Doors().size() == 2 &&
               std::ranges::all_of(Doors(), [](const auto& Each) { return Each.second->IsElementReady(); });
    }));
    EXPECT_EQ(ModelIn(Second), PickedDoor) << "the swap is kept with the solution";
    EXPECT_EQ(ModelIn(First), StandingDoor);
}

// Over the floor no opening takes the door: its picture follows the pointer in a red frame, and a click there swaps
// nothing, ends the placing and takes the picture away.
TEST_F(DoorSwap, ADoorClickedWhereNoOpeningIsShowsItCannotStandThereAndChangesNothing)
{
    EnterFlatIn3D();
    LookAtDoors();
    Step(3);
    UStackModule::Get()->SignSaved();
    PickLibraryDoor();

    // The floor below and between the two doors, clear of the panels.
    const int First = Doors().begin()->first;
    const int Second = std::next(Doors().begin())->first;
    const QPoint Floor = (OnDoor(First) + OnDoor(Second)) / 2 + QPoint(0, 200);
    ASSERT_GT(Floor.x(), Library().mapTo(&Window(), QPoint(Library().width(), 0)).x());
    PointAt(Floor);
    Step(2);
    EXPECT_FALSE(Swap().HasTarget());
    EXPECT_FALSE(USceneModule::Get()->CanPut());
    const auto ShowsRefused = [] {
        return IsIconShown() && !Icon().IsLoadingShown() &&
               Icon().GetBorderColor() == FLinearColor::FromSrgb({.R = 255});
    };
    ASSERT_TRUE(WaitUntil(ShowsRefused))
        << "the door's picture is at the pointer, framed as a spot that cannot take it";
    Screenshot("door-over-the-floor");

    Click(Floor);
    Step(2);
    EXPECT_FALSE(USceneModule::Get()->IsPutElement()) << "the click ends the placing";
    for (const auto& [Hole, Door] : Doors())
        EXPECT_EQ(ModelIn(Hole), StandingDoor);
    EXPECT_TRUE(WaitUntil([] { return !Icon().isVisible(); })) << "the picture leaves the pointer";
    EXPECT_FALSE(UStackModule::Get()->IsNeedSave()) << "nothing was placed";
}

// The service loses the picked door's model: its preview goes at once, the opening keeps its door, and a toast says so.
TEST_F(DoorSwap, ADoorWhoseModelCannotBeDownloadedLeavesTheOpeningAsItWasAndSaysSo)
{
    EnterFlatIn3D();
    LookAtDoors();
    const int Hole = Doors().begin()->first;
    QDirIterator Files(Paths::Combine(Paths::ProjectDir(), "ServiceData"), {"Mesh_DoorDouble01.pak"}, QDir::Files,
                       QDirIterator::Subdirectories);
    ASSERT_TRUE(Files.hasNext()) << "the library has the door's model";
    while (Files.hasNext())
        ASSERT_TRUE(QFile::remove(Files.next()));
    PickLibraryDoor();

    PointAt(OnDoor(Hole));
    ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutElement(); })) << "no waiting for Escape";
    Step(2);
    EXPECT_EQ(ModelIn(Hole), StandingDoor);
    ASSERT_TRUE(WaitUntil([&] { return Doors().at(Hole)->IsElementReady(); }));
    EXPECT_TRUE(Toasts().contains("所选门窗的模型未能下载，已放回原来的门窗")) << Toasts().join('|').toStdString();
    EXPECT_FALSE(QJsonDocument(SceneOf(Serialized())).toJson().contains(PickedDoor)) << "nothing was swapped";
    EXPECT_FALSE(Icon().isVisible());
    Screenshot("door-swap-failed");
}

// Runs one after another in one process, as journeys run: one that ends while the doors may still be on their way,
// and one whose packs have gone from the cache since, leave nothing that holds up the next.
TEST_F(DoorSwap, EveryRunInTheSameProcessFetchesTheDoorsItNeeds)
{
    Start();
    SignIn();
    WaitUntilLoaded();
    DrawFlat();
    StopLeavingWork();
    for (int Run = 0; Run < 2; ++Run) {
        SCOPED_TRACE(Run);
        EnterFlatIn3D();
        LookAtDoors();
        ASSERT_EQ(Doors().size(), 2U);
        for (const auto& [Hole, Door] : Doors())
            EXPECT_EQ(ModelIn(Hole), StandingDoor);
        StopLeavingWork();
        ASSERT_TRUE(QDir(Paths::Combine(Paths::ProjectDir(), "Cache/Res")).removeRecursively());
    }
}

// The outer door swapped for a glazed sliding door and seen from a metre outside: a bed aimed through the upper part
// of its glass stands on the floor of the room behind it, where it had hung against the wall or the ceiling there.
TEST_F(DoorSwap, ABedAimedThroughTheGlassOfADoorStandsOnTheFloorBehindIt)
{
    EnterFlatIn3D();
    LookAtDoors();
    int Outer = -1;
    for (const auto& [Hole, Door] : Doors())
        if (Door->GetActorBounds(false).GetCenter().y > FlatMax.y - 30)
            Outer = Hole;
    ASSERT_GE(Outer, 0) << "the door to the outside";
    OpenLibraryClass("LibraryModel", "门");
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("Item:玻璃推拉门"); }));
    Click(FindNamed("Item:玻璃推拉门"));
    ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutElement(); }));
    ASSERT_TRUE(WaitUntil([] { return Swap().GetLoadState() == SceneElementWorkHome::Ready; }));
    PointAt(OnDoor(Outer));
    ASSERT_TRUE(ShowsInOpening(Outer, "/Models/DoorSliding01"));
    Click(OnDoor(Outer));
    Step(2);
    ASSERT_EQ(ModelIn(Outer), "/Models/DoorSliding01");

    const FBox Door = Doors().at(Outer)->GetActorBounds(true);
    const FVector Glass(Door.GetCenter().x - Door.GetExtent().x / 2, Door.GetCenter().y, 180);
    const FVector Eye(Glass.x, Door.Max.y + 100, 150);
    AMainCharacter::Get()->InitSceneCamera(Eye, Glass - Eye, 60);
    Step(3);
    PlaceFromLibrary("床", OnScreen(Glass), 1);
    ASSERT_EQ(UOutlineModule::Get()->GetActorList().size(), 1U);
    const FBox Bed = UOutlineModule::Get()->GetActorList().front()->GetActorBounds(true);
    Screenshot("door-glass-bed");
    EXPECT_NEAR(Bed.Min.z, 0, 1) << "it stands on the floor";
    EXPECT_LT(Bed.Max.y, FlatMax.y - HomePartWall::DefaultHalfWidth + 1) << "inside, clear of the door's wall";
    EXPECT_GT(Bed.Min.y, FlatMin.y + HomePartWall::DefaultHalfWidth - 1) << "and of the far wall";
}

} // namespace
