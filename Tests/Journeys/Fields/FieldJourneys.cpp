#include "Module/Home/HomeModule.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Solution/SolutionModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "ModuleBase/Element/Mesh/ElementActorHome.h"
#include "ModuleBase/Input/InputModule.h"
#include "Platform/Core/Console.h"
#include "Platform/World/Components/StaticMeshComponent.h"
#include "Plugins/DistanceFieldHelper/DistanceFieldHelperModule.h"
#include "Tests/Journeys/Harness/HomeJourney.h"

#include <QElapsedTimer>

namespace {

using Toast = EWaftMessageType;

struct FieldJourney : HomeJourney {
    static double MeanBrightness(const QImage& Picture)
    {
        double Sum = 0;
        for (int Y = 0; Y < Picture.height(); ++Y)
            for (int X = 0; X < Picture.width(); ++X)
                Sum += qGray(Picture.pixel(X, Y));
        return Sum / 255 / (double(Picture.width()) * Picture.height());
    }

    // Of the walls, floors and ceilings; doors and windows are models of the library, which bring their own.
    static std::vector<std::shared_ptr<UStaticMesh>> HomeMeshes()
    {
        std::vector<std::shared_ptr<UStaticMesh>> Meshes;
        for (const auto& [ID, Weak] : UHomeModule::Get()->LayerManager->ElementActors)
            if (const auto* Actor = dynamic_cast<const AElementActorHome*>(Weak.Get()))
                if (const std::shared_ptr<UStaticMesh>& Mesh = Actor->MeshComponent->GetStaticMesh())
                    Meshes.push_back(Mesh);
        return Meshes;
    }

    static void ExpectFieldsAndCards(const std::vector<std::shared_ptr<UStaticMesh>>& Meshes)
    {
        for (const std::shared_ptr<UStaticMesh>& Mesh : Meshes) {
            ASSERT_TRUE(Mesh->GetDistanceFieldData());
            for (int Mip = 0; Mip < FDistanceFieldVolumeData::NumMips; ++Mip)
                EXPECT_GT(Mesh->GetDistanceFieldData()->Mips[Mip].NumDistanceFieldBricks, 0);
            ASSERT_TRUE(Mesh->GetCardRepresentationData());
            const std::size_t Cards = Mesh->GetCardRepresentationData()->CardBuildData.size();
            EXPECT_GE(Cards, 1u);
            EXPECT_LE(Cards, 12u);
        }
    }

    void DrawRoom()
    {
        ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
        ASSERT_TRUE(DrawRooms({{{650, 250}, {1000, 520}}}));
        // A door and a window let the day in.
        for (const auto& [Brush, Point] :
             {std::pair{"HomeBrushDoor", QPoint(830, 522)}, std::pair{"HomeBrushWindow", QPoint(999, 385)}}) {
            Click(FindNamed(Brush));
            ClickAlong({Point});
        }
        Click({1100, 650}, Qt::RightButton);
    }

    void ShowScene() { ASSERT_TRUE(SwitchTo(EInputWorkType::Scene)); }
};

TEST_F(FieldJourney, ASavedRoomOpensOnlyOnceItsWallsHaveTheirFieldsAndCards)
{
    Start();
    SignIn();
    DrawRoom();
    Tap(Qt::CTRL | Qt::Key_S);
    ASSERT_TRUE(WaitUntil([&] { return Main().IsPopupShow(EViewPopupType::SolutionSave); }));
    Click(FindNamed("SolutionSaveName"));
    Tap(Qt::CTRL | Qt::Key_A);
    Type("带光场的房间");
    Click(FindNamed("New"));
    ASSERT_TRUE(WaitUntil([&] { return HasToast(Toast::SolutionSaveOK); }));
    const QString FileId = UMainGameInstance::Get()->SolutionFileId;

    USolutionModule::Get()->CheckSaveNext(
        std::make_shared<SolutionNextData>(SolutionNextData{.Type = ESolutionNextType::OpenFile, .FileId = FileId}));
    // The file is read before the open solution is left.
    ASSERT_TRUE(WaitUntil([] { return !USolutionModule::Get()->bFetching; }));
    Step();
    // The load cover stays while any wall, floor or ceiling waits for its field or cards, and goes once none does.
    bool bHeldForBuilds = false;
    bool bShownWhileBuilding = false;
    ASSERT_TRUE(WaitUntil([&] {
        const bool bShown = UBaseMainView::Get() && UBaseMainView::Get()->IsMainShow();
        bHeldForBuilds |= !bShown && IsDistanceFieldBuilding();
        bShownWhileBuilding |= bShown && IsDistanceFieldBuilding();
        return bShown;
    }));
    EXPECT_TRUE(bHeldForBuilds);
    EXPECT_FALSE(bShownWhileBuilding);
    // Four walls, a floor and a ceiling.
    ShowScene();
    ASSERT_GE(HomeMeshes().size(), 6u);
    ExpectFieldsAndCards(HomeMeshes());
    // The settled picture, with the corners darkened by the fields and without: a little darker on the whole, not
    // a different picture.
    const double Darkened = MeanBrightness(Screenshot("fields-room"));
    ASSERT_TRUE(Console::Execute("r.DistanceFieldAO 0"));
    const double Plain = MeanBrightness(Screenshot("fields-room-without-occlusion"));
    ASSERT_TRUE(Console::Execute("r.DistanceFieldAO 1"));
    EXPECT_LT(Darkened, Plain - 0.005);
    EXPECT_GT(Darkened, Plain - 0.08);
}

// The plan drops the walls of the 3D view: going there while they build waits for none of their builds and ends them
// all, and the walls dragged there get builds of their own once the 3D view is back.
TEST_F(FieldJourney, GoingToThePlanWhileTheWallsBuildEndsTheirBuildsAtOnceAndDraggedWallsGetNewOnes)
{
    // Finer fields than the shipped ones, so that the walls are still building when the designer leaves them.
    const QByteArray Density = "VELORA_R.DISTANCE_FIELDS.DEFAULT_VOXEL_DENSITY";
    qputenv(Density, "0.1");
    const std::shared_ptr<void> Restore(nullptr, [&](void*) { qunsetenv(Density); });
    Start();
    SignIn();
    DrawRoom();
    ShowScene();
    std::vector<std::weak_ptr<UStaticMesh>> Before;
    for (const std::shared_ptr<UStaticMesh>& Mesh : HomeMeshes())
        Before.push_back(Mesh);
    ASSERT_TRUE(IsDistanceFieldBuilding());

    QElapsedTimer Leaving;
    Leaving.start();
    ASSERT_TRUE(SwitchTo(EInputWorkType::Home));
    Step(2);
    // A few frames; one that waited for a wall's build would take seconds.
    EXPECT_LT(Leaving.elapsed(), 3000);
    EXPECT_FALSE(IsDistanceFieldBuilding());
    EXPECT_TRUE(std::ranges::all_of(Before, &std::weak_ptr<UStaticMesh>::expired));

    const auto Area = [] {
        const HomeLayerContent* Layer = UHomeModule::GetEditContent();
        return Layer && Layer->Rooms.size() == 1 ? Layer->Rooms.begin()->second->AreaSize : 0.0f;
    };
    const float AreaBefore = Area();
    MoveTo({640, 400});
    MoveTo({650, 400});
    Step(2);
    Drag({650, 400}, {560, 400});
    ASSERT_TRUE(WaitUntil([&] { return Area() > AreaBefore * 1.2f; }));

    ShowScene();
    EXPECT_TRUE(IsDistanceFieldBuilding());
    ASSERT_TRUE(WaitUntil([] { return !IsDistanceFieldBuilding(); }));
    ExpectFieldsAndCards(HomeMeshes());
}

TEST_F(FieldJourney, ClosingTheApplicationWhileWallsBuildDoesNotWaitForThem)
{
    Start();
    SignIn();
    DrawRoom();
    // The walls are made with their own proportions, so that none is found among the builds of the tests before.
    ShowScene();
    EXPECT_TRUE(IsDistanceFieldBuilding());
    QElapsedTimer Quitting;
    Quitting.start();
    Stop();
    EXPECT_LT(Quitting.elapsed(), 3000) << "the exit told the builds to stop rather than waiting for them";
    EXPECT_FALSE(IsDistanceFieldBuilding());
}

} // namespace
