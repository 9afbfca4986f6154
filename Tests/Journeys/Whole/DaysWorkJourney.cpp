#include "../Placement/FurnishJourney.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWidgetWall.h"
#include "Module/Photo/PhotoModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "Module/Video/VideoModule.h"
#include "ModuleBase/Environment/EnvironmentModule.h"
#include "ModuleBase/Resource/CustomModule.h"
#include "Platform/UI/ProgressBar.h"
#include "Plugins/PanoramicCaptureExtend/CaptureExtensionMethods.h"
#include "Tests/Support/FileDialogAnswer.h"
#include "ViewBase/Center/ShareViews.h"
#include "ViewBase/Center/UserView.h"
#include "ViewBase/Framework/Popup/ProgressView.h"
#include "ViewBase/Library/CustomView.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Param/ParamValueNumberViews.h"
#include "ViewBase/Photo/PhotoView.h"
#include "ViewBase/Widget/Buttons.h"
#include "ViewBase/Widget/TextBoxWidget.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>

#include <set>

namespace {

using Button = EViewConfirmButtonType;
using Question = EViewConfirmType;

// A model file that a package of the system ships.
const QString ModelFile = "/usr/share/assimp/models/FBX/cubes_with_names.fbx";

// A designer's whole day, from an empty cache, by the pointer and the keys, on the screen that the test runs on.
struct DaysWork : Furnish {
    static HomeLayerManager& Storeys() { return *UHomeModule::Get()->LayerManager; }
    static std::size_t WidgetCount()
    {
        std::size_t Count = 0;
        for (const WallPtr& Wall : Layer().Walls)
            Count += Wall->Widgets.size();
        return Count;
    }
    static bool HasArc()
    {
        return std::ranges::any_of(Layer().Walls, [](const WallPtr& Wall) { return Wall->bArc; });
    }
    // What the walls' faces wear.
    static std::set<const UMaterialInterface*> WallLooks()
    {
        std::set<const UMaterialInterface*> Looks;
        for (const auto& [ID, Weak] : UHomeModule::Get()->LayerManager->ElementActors)
            if (const auto* Actor = dynamic_cast<const AElementMeshActor*>(Weak.Get());
                Actor && Actor->Tags.contains("HomeWall"))
                for (int Slot = 0; Slot < Actor->MeshComponent->GetNumMaterials(); ++Slot)
                    Looks.insert(Actor->MeshComponent->GetMaterial(Slot).get());
        return Looks;
    }
    static std::size_t SceneElementCount() { return UOutlineModule::Get()->GetActorList().size(); }

    // On a large screen the designer gives the window the whole of it, as a window manager's maximise would.
    void FillTheScreen()
    {
        const QRect Screen = Window().screen()->availableGeometry();
        if (Screen.width() > Window().width() + 200)
            Window().setGeometry(Screen);
        Step(3);
    }

    // Where a point of the plan, in cm, shows in the window; the same home is drawn on every screen.
    static QPoint InPlan(double X, double Y) { return HomeJourney::InPlan(FVector2D(X, Y)); }

    // Pictures of each screen apart.
    void Shot(const QString& Name) { Screenshot(QString("whole-%1-%2").arg(Window().width()).arg(Name)); }

    void Brush(const char* Name, std::initializer_list<QPoint> Points)
    {
        Click(FindNamed(Name));
        ClickAlong(Points);
        Click(InPlan(770, 470), Qt::RightButton);
    }

    // Two rooms side by side on the ground floor, the right one rounded off by an arc, with a door between them, a
    // door to the outside and a window in each; over the left room a second storey with a window.
    void DrawHome()
    {
        ASSERT_TRUE(DrawRooms({{InPlan(-215, -330), InPlan(255, 190)}, {InPlan(255, -330), InPlan(645, 190)}}));
        Click(InPlan(770, 470), Qt::RightButton);
        Brush("HomeBrushArc", {InPlan(255, 190), InPlan(645, 190)});
        ASSERT_TRUE(WaitUntil(HasArc));
        Brush("HomeBrushDoor", {InPlan(255, -125), InPlan(20, 192)});
        Brush("HomeBrushWindow", {InPlan(20, -330), InPlan(645, -205)});
        EXPECT_EQ(WidgetCount(), 4U);
        Shot("ground-floor");

        ASSERT_TRUE(AddStorey());
        Click(InPlan(770, 470));
        ASSERT_TRUE(DrawRooms({{InPlan(-215, -330), InPlan(255, 190)}}));
        Click(InPlan(770, 470), Qt::RightButton);
        Brush("HomeBrushWindow", {InPlan(20, -330)});
        EXPECT_EQ(WidgetCount(), 1U);
        Shot("upper-floor");
        ShowStorey("1层");
        ASSERT_TRUE(WaitUntil([] { return Storeys().EditLevel == 0 && RoomCount() >= 2; }));
        Click(InPlan(770, 470));
    }

    // The largest room of the ground floor, by its label; the designer stands at its near wall and looks across.
    FVector2D LivingRoom() const
    {
        const HomePartRoom* Largest = nullptr;
        for (const auto& [ID, Room] : Layer().Rooms)
            if (!Largest || Room->AreaSize > Largest->AreaSize)
                Largest = Room.get();
        return Largest ? Largest->LabelLocation : FVector2D(0);
    }

    void EnterLivingRoom()
    {
        std::tie(FlatMin, FlatMax) = Bounds();
        Middle = LivingRoom();
        ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
        // In the corner by the door to the next room, looking across to the far wall with its window.
        const double RoomMaxX = 2 * Middle.x - FlatMin.x;
        const FVector Eye(RoomMaxX - 40, FlatMax.y - 40, 170);
        AMainCharacter::Get()->InitSceneCamera(Eye, FVector(Middle.x - 60, FlatMin.y + 60, 60) - Eye, 80);
        Step(3);
    }

    // A material of the library, taken from its tile to a surface.
    void Lay(ULibraryContentView* Material, QPoint Spot)
    {
        ASSERT_TRUE(Material);
        Click(Material);
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutting(); }));
        MoveTo(Spot - QPoint(10, 10));
        MoveTo(Spot);
        ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting(); }));
        Click(Spot);
        Click(Spot + QPoint(0, 40), Qt::RightButton);
    }

    // Painted, floored in wood, furnished with a sofa from the library and the designer's own model, and lit by a lamp.
    void FurnishLivingRoom()
    {
        const std::size_t Before = SceneElementCount();
        PlaceFromLibrary("沙发", InView({Middle.x - 40, FlatMin.y + 110, 0}));
        EXPECT_EQ(SceneElementCount(), Before + 1);

        const std::set<const UMaterialInterface*> Unpainted = WallLooks();
        const QString Bare = Serialized();
        OpenLibraryClass("LibraryMaterial", "乳胶漆");
        Lay(Tile(2), InView({Middle.x - 120, FlatMin.y + 15, 100}));
        EXPECT_NE(Serialized(), Bare) << "the click paints the wall, soon as it follows the sofa's";
        EXPECT_TRUE(WaitUntil([&] { return !std::ranges::includes(Unpainted, WallLooks()); }))
            << "the wall shows its paint";
        const UMaterialInterface* Tiled = FloorLook();
        OpenLibraryClass("LibraryMaterial", "木纹");
        Lay(Tile(), InView({Middle.x + 40, Middle.y - 60, 0}));
        EXPECT_TRUE(WaitUntil([&] { return FloorLook() != Tiled; })) << "the floor shows its wood";

        PlaceFromPalette("点光源", InView({Middle.x + 80, FlatMin.y + 15, 180}));
        EXPECT_EQ(SceneElementCount(), Before + 2);
    }

    void ImportOwnModel()
    {
        Click(FindNamed("MainCustom"));
        auto* Page = Cast<UCustomView>(Main().FindPage(EViewPageType::Custom));
        ASSERT_TRUE(Page);
        {
            const FileDialogAnswer Answer({ModelFile});
            Click(FindNamed("CustomNew"));
            ASSERT_TRUE(WaitUntil([&] { return Page->TLVContent->GetNumItems() == 1; }));
        }
        ASSERT_TRUE(WaitUntil([] {
            const auto& Record = UCustomModule::Get()->CustomMap.begin()->second;
            return Record->Status == ECustomStatusType::OK && Record->Icon;
        }));
        Step(2);
        const std::size_t Before = SceneElementCount();
        Click(FindNamed("Custom:cubes_with_names"));
        ASSERT_TRUE(WaitUntil([] { return USceneModule::Get()->IsPutting(); }));
        const QPoint Spot = InView({Middle.x + 100, Middle.y - 40, 0});
        MoveTo(Spot - QPoint(10, 10));
        MoveTo(Spot);
        ASSERT_TRUE(WaitUntil([] { return !USceneModule::Get()->IsPutWaiting(); }));
        MoveTo(Spot);
        Click(Spot);
        EXPECT_EQ(SceneElementCount(), Before + 1);
        Shot("furnished");
    }

    // Where a point of the world shows, right of the open panel.
    QPoint InView(const FVector& Point) const
    {
        const QPoint At = OnScreen(Point);
        EXPECT_TRUE(QRect(400, 60, Window().width() - 420, Window().height() - 80).contains(At))
            << testing::PrintToString(Point);
        return At;
    }

    void TypeInto(QWidget* Box, const QString& Text)
    {
        ASSERT_TRUE(Box);
        Click(Box);
        Tap(Qt::CTRL | Qt::Key_A);
        Type(Text);
        Tap(Qt::Key_Return);
    }

    // The quickest light and the smallest pictures keep the day short.
    void LowestQuality()
    {
        Click(FindNamed("MainRender"));
        Step(2);
        const auto Editor = [&](const std::shared_ptr<FParamValueFloat>& Param) {
            const UParamValueFloatView* View = Find<UParamValueFloatView>(
                [&](UParamValueFloatView& Each) { return Each.GetParamKey() == Param->GetKey(true); });
            return View ? View->NMBValue : nullptr;
        };
        UEnvironmentModule& Environment = *UEnvironmentModule::Get();
        TypeInto(Editor(Environment.LightQuality), "1");
        TypeInto(Editor(Environment.Percentage), "25");
        ASSERT_EQ(Environment.LightQuality->Value, 1);
        ASSERT_EQ(Environment.Percentage->Value, 25);
    }

    void TakePhotograph(const QString& Path)
    {
        Click(FindNamed("MainPhoto"));
        Step(2);
        auto* Size = Find<UParamValueSizeView>();
        ASSERT_TRUE(Size);
        TypeInto(Size->NMBValues[0], "96");
        TypeInto(Size->NMBValues[1], "54");
        Click(FindNamed("PhotoOutput"));
        ASSERT_TRUE(WaitUntil([&] { return IsAsking(Question::NoSelectPhoto); }));
        {
            FileDialogAnswer Choice({Path});
            // Without a folder of its own the dialog opens where the last one was answered.
            Choice.Inspect = [&](QFileDialog& Dialog) { Asked = Dialog.directory().absolutePath(); };
            Answer(Button::Ok);
            ASSERT_TRUE(WaitUntil([&] { return Choice.WasAsked(); }));
        }
        ASSERT_TRUE(WaitUntil(
            [&] { return IsAsking(Question::PhotoScreenshotOK) && UCaptureExtensionMethods::GetRunningCount() == 0; }));
        EXPECT_EQ(QImage(Path).size(), QSize(96, 54));
        EXPECT_EQ(Asked, QFileInfo(ModelFile).absolutePath());
        Answer(Button::Ok);
    }

    void TakePanorama()
    {
        Click(FindNamed("PhotoAdd"));
        ASSERT_TRUE(WaitUntil([&] { return FindNamed("PhotoCamera:相机1"); }));
        Step(2);
        // A camera just added comes chosen.
        auto* Mode = Find<UParamValueFloatDirectView>();
        ASSERT_TRUE(Mode && Mode->OptionButtonList.size() == 2);
        Click(Mode->OptionButtonList[1]);
        Step(2);
        Shot("panorama-options");
        // The tracing is the same on every screen, and the longest step of the day: the large screen only shows the
        // page.
        if (Window().devicePixelRatio() > 1)
            return;
        Click(FindNamed("PhotoOutput"));
        const auto Done = [&] { return IsAsking(Question::PhotoPanoramaOK) || IsAsking(Question::PhotoPanoramaError); };
        const auto Progress = [] {
            const auto* Page = Cast<UPhotoView>(Main().FindPage(EViewPageType::Photo));
            return Page && Page->ProgressView ? Page->ProgressView->PGBProcess->GetPercent() : -1.0;
        };
        EXPECT_TRUE(WaitWhileMoving(Done, Progress));
        ASSERT_TRUE(IsAsking(Question::PhotoPanoramaOK));
        Answer(Button::Ok);
    }

    // Two keys, the second some steps further on, filmed a second apart.
    void TakeVideo(const QString& Path)
    {
        Click(FindNamed("MainVideo"));
        Step(2);
        Click(FindNamed("VideoAddKey"));
        MoveTo(OnScreen({Middle.x, Middle.y, 100}));
        KeyDown(Qt::Key_W);
        Step(40);
        KeyUp(Qt::Key_W);
        Click(FindNamed("VideoAddKey"));
        ASSERT_EQ(UVideoModule::Get()->GetKeys().size(), 2U);
        TypeInto(FindNamed("VideoSegment"), "1");
        {
            const FileDialogAnswer Choice({Path});
            Click(FindNamed("VideoRecord"));
            ASSERT_TRUE(WaitUntil([&] { return Choice.WasAsked(); }));
        }
        ASSERT_TRUE(WaitUntil([] { return !UVideoModule::Get()->IsRecording(); }));
        EXPECT_TRUE(UVideoModule::Get()->GetLastResult().bSaved);
        EXPECT_GT(QFileInfo(Path).size(), 0);
    }

    // By the save key and the popup that asks for a name; gives the solution's id.
    QString SaveAs(const QString& Name)
    {
        Furnish::SaveAs(Name);
        return UMainGameInstance::Get()->SolutionFileId;
    }

    // From the user centre's list of solutions, by the item's menu; gives the code.
    QString Share(const QString& Name)
    {
        Click(FindNamed("MainUser"));
        Click(FindNamed("MainUserSolution"));
        const auto Centre = [] { return Cast<UUserView>(Main().FindPage(EViewPageType::User)); };
        EXPECT_TRUE(WaitUntil([&] { return Centre() && !Centre()->IsLoading() && FindNamed("Item:" + Name); }));
        Step(3);
        Click(FindNamed("Item:" + Name), Qt::RightButton);
        EXPECT_TRUE(WaitUntil([&] { return FindNamed("Share"); }));
        Click(FindNamed("Share"));
        EXPECT_TRUE(WaitUntil([&] { return Find<UShareConfirmView>(); }));
        auto* Popup = Find<UShareConfirmView>();
        Click(FindNamed("Set_3"));
        Click(Popup->BTNConfirm);
        EXPECT_TRUE(WaitUntil([&] { return !Popup->GetShareCode().isEmpty(); }));
        Shot("share");
        QString Code = Popup->GetShareCode();
        Click(Popup->BTNCancel);
        Main().ClosePage(EViewPageType::User);
        Step(2);
        return Code;
    }

    void OpenShared(const QString& Code)
    {
        Click(FindNamed("MainShare"));
        ASSERT_TRUE(WaitUntil([&] { return Find<UShareView>(); }));
        auto* Page = Find<UShareView>();
        Click(Page->TBXCode);
        Type(Code);
        Click(Page->BTNOpen);
    }

    FVector2D Middle{0};
    QString Asked;
};

TEST_F(DaysWork, AHomeIsDrawnFurnishedPicturedSavedSharedAndOpenedByAnotherAccount)
{
    Start();
    FillTheScreen();
    SignIn("甲", "pass word");
    ASSERT_EQ(UInputModule::Get()->GetNowWorkType(), EInputWorkType::Home) << "a new solution opens in the plan";
    DrawHome();
    EnterLivingRoom();
    Shot("living-room");
    FurnishLivingRoom();
    ImportOwnModel();

    LowestQuality();
    QTemporaryDir Folder;
    TakePhotograph(Folder.filePath("客厅.jpg"));
    TakePanorama();
    TakeVideo(Folder.filePath("客厅.mp4"));

    const QString FileId = SaveAs("我的家");
    // Once saved, the document holds the light too.
    const QString Saved = Serialized();
    ASSERT_FALSE(FileId.isEmpty());
    const QString Code = Share("我的家");
    ASSERT_FALSE(Code.isEmpty());
    CloseWindow();
    ASSERT_TRUE(WaitUntil([&] { return !IsRunning(); })) << "saved work quits unasked";

    Start();
    FillTheScreen();
    SignIn("乙", "pass word");
    OpenShared(Code);
    ASSERT_TRUE(WaitUntil([&] { return UMainGameInstance::Get()->SolutionFileId == FileId; }));
    WaitUntilLoaded();
    EXPECT_EQ(SceneOf(Serialized()), SceneOf(Saved)) << "the other account sees the home as it was saved";
    EXPECT_EQ(Storeys().GetLayerLevels(), (std::vector<int>{0, 1}));
    Shot("shared-3d");
}

} // namespace
