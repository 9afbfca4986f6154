#include "Module/Character/MainCharacter.h"
#include "Module/Scene/SceneElementWork.h"
#include "ModuleBase/Element/Line/ElementLineWork.h"
#include "ModuleBase/Element/Material/ElementMaterial.h"
#include "ModuleBase/Element/Material/ElementMaterialObject.h"
#include "ModuleBase/Outline/OutlineObject.h"
#include "Platform/World/Components/CameraComponent.h"
#include "Platform/World/Engine.h"
#include "Platform/World/Input/ViewportInput.h"
#include "Platform/World/PlayerController.h"
#include "SceneGameMode.h"
#include "Tests/Support/Printers.h"

#include <QTest>

namespace {

constexpr QPoint Middle{400, 300};

// A room's floor (z 0 to 10) and a wall whose face looks down -X at x 190, both sketch boxes, seen by a camera that
// looks along +X at the height of 50 or straight down from above.
class Placement : public testing::Test {
protected:
    Placement()
    {
        Window.resize(800, 600);
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        auto* Pawn = World.SpawnActor<APawn>();
        Camera = Pawn->CreateComponent<UCameraComponent>();
        Pawn->SetRootComponent(Camera);
        Camera->RegisterComponent();
        UInputModule::Get()->GetController()->Possess(Pawn);
        Scene.ActivateWork();
        // Only for its keys: the camera is the pawn's.
        World.SpawnActor<AMainCharacter>()->Init();
        Floor = Block({0, 0, 0}, {10, 10, 0.1});
        Wall = Block({200, 0, 0}, {0.2, 4, 3});
        LookDown();
        // Qt keeps the pointer's last place from window to window and drops a move to where it already is: from a
        // corner, the first move of a test reaches this window whatever the last test did.
        Move(QPoint(1, 1));
    }

    AElementActor* Block(const FVector& Location, const FVector& Scale)
    {
        AElementActor* Element = UElementModule::Get()->NewElement(EElementActorType::Sketch, FSketchInit{Box});
        Element->LocationParam->SetValue(Location);
        Element->ScaleParam->SetValue(Scale);
        return Element;
    }

    // The pointer in the window's middle looks at the floor's middle.
    void LookDown()
    {
        Camera->SetWorldLocation({0, 0, 1000});
        Camera->SetWorldRotation(FRotator{.Pitch = -90});
    }

    void LookAtWall()
    {
        Camera->SetWorldLocation({-500, 0, 50});
        Camera->SetWorldRotation(FRotator{});
    }

    void Play()
    {
        do
            App.StepFrame(0.3F);
        while (!App.GetInput().GetQueue().IsEmpty());
    }

    void Move(QPoint To)
    {
        QTest::mouseMove(Window.windowHandle(), To);
        Play();
    }

    void Click(Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Keys = {}, QPoint At = Middle)
    {
        QTest::mouseClick(Window.windowHandle(), Button, Keys, At);
        // Far enough apart to be no double click.
        Play();
        Play();
    }

    void Drag(QPoint From, QPoint To)
    {
        QTest::mousePress(Window.windowHandle(), Qt::LeftButton, {}, From);
        Play();
        for (int Step = 1; Step <= 4; ++Step) {
            QTest::mouseMove(Window.windowHandle(), From + (To - From) * Step / 4);
            Play();
        }
        QTest::mouseRelease(Window.windowHandle(), Qt::LeftButton, {}, To);
        Play();
    }

    void Tap(Qt::Key Key)
    {
        QTest::keyClick(Window.windowHandle(), Key);
        Play();
    }

    std::shared_ptr<FScenePutInfo> BoxPut() const
    {
        auto Put = std::make_shared<FScenePutInfo>();
        Put->ElementType = EElementActorType::Sketch;
        Put->SketchType = Box;
        Put->Name = "Box";
        return Put;
    }

    // A room of 400 by 300 about the floor's middle, drawn the other way round, with a door in its near wall.
    static std::shared_ptr<FHomeRoomCache> RoomWithDoor()
    {
        HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
        Layers.AddLayer(0);
        const LayerPtr Layer = Layers.GetLayerAtHeight(10);
        if (!Layer)
            return nullptr;
        auto Room = std::make_shared<FHomeRoomCache>();
        const FVector Corners[] = {{-200, -150, 0}, {-200, 150, 0}, {200, 150, 0}, {200, -150, 0}};
        for (int Index = 0; Index < 4; ++Index)
            Room->CurveList.push_back({Corners[Index], Corners[(Index + 1) % 4], false, 0, {}});
        Room->HoleList.push_back({7, 0, 210, {{-50, -150, 0}, {50, -150, 0}, false, 0, {}}});
        Room->bCheckOrientation = true;
        Layer->RoomCaches.push_back(Room);
        return Room;
    }

    static std::shared_ptr<FScenePutInfo> LinePut()
    {
        auto Put = std::make_shared<FScenePutInfo>();
        Put->ElementType = EElementActorType::Line;
        Put->Name = "Skirting";
        return Put;
    }

    AElementActor* Preview() const
    {
        const std::shared_ptr<FScenePutInfo>& Put = Scene.GetElementWork().GetPut();
        return Put && !Put->ActorList.empty() ? Put->ActorList.front() : nullptr;
    }

    static std::vector<AElementActor*> Placed() { return UOutlineModule::Get()->GetActorList(); }

    // A box clicked into place in the middle, whose faces take a picked material.
    IElementMaterial* PlaceBoxToPaint()
    {
        Scene.SetPut(BoxPut());
        Move(Middle);
        Click();
        return Placed().empty() ? nullptr : dynamic_cast<IElementMaterial*>(Placed().front());
    }
    static void Undo() { UInputModule::Get()->CallKeyAction(EInputActionType::SolutionUndo); }
    static void Redo() { UInputModule::Get()->CallKeyAction(EInputActionType::SolutionRedo); }

    static bool IsShown(const AElementActor* Element) { return Element && !Element->bSceneHidden; }

    static constexpr EElementSketchType Box = EElementSketchType::Box;
    static constexpr char Skirting[] = R"({"points":[[0,0],[2,0],[2,10],[0,10]]})";
    Engine App{{.GameMode = FProjectClasses::Make<ASceneGameMode>}};
    GameWindow& Window = App.GetWindow();
    UWorld& World = *App.GetWorld();
    USceneModule& Scene = *USceneModule::Get();
    UCameraComponent* Camera = nullptr;
    AElementActor* Floor = nullptr;
    AElementActor* Wall = nullptr;
};

TEST_F(Placement, APreviewStandsOnTheFloorAndBacksOntoAWall)
{
    ASSERT_TRUE(Scene.SetPut(BoxPut()));
    Move(Middle);
    ASSERT_TRUE(Preview());
    EXPECT_THAT(Preview()->LocationParam->Value, IsNear(FVector(0, 0, 10), 1e-3)) << "its bottom on the floor's top";

    LookAtWall();
    Move(Middle + QPoint(1, 0));
    Move(Middle);
    EXPECT_THAT(Preview()->LocationParam->Value, IsNear(FVector(140, 0, 0), 1e-3)) << "its back against the face";
    EXPECT_NEAR(Preview()->RotateParam->Value.z, 90, 1e-3) << "its back turned to the wall";
    EXPECT_TRUE(Placed().empty()) << "a preview is in no outline";

    Move(QPoint(400, 10));
    const FVector Sky = Preview()->LocationParam->Value;
    EXPECT_TRUE(Math::IsFinite(Sky));
    EXPECT_NEAR(glm::distance(Sky, Camera->GetComponentLocation()), 1000, 1)
        << "over the sky it floats ahead of the camera";
}

TEST_F(Placement, AClickPlacesShiftGoesOnARightClickCancelsAndUndoTakesThemBack)
{
    Scene.SetPut(BoxPut());
    Move(Middle);
    Click(Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(Placed().size(), 1U);
    EXPECT_TRUE(Scene.IsPutElement()) << "with Shift a further copy follows the pointer";
    AElementActor* Next = Preview();
    ASSERT_TRUE(Next);
    EXPECT_NE(Next, Placed().front());
    Click();
    EXPECT_EQ(Placed().size(), 2U);
    EXPECT_FALSE(Scene.IsPutElement()) << "a plain click places and ends";

    Scene.SetPut(BoxPut());
    Move(Middle);
    const WeakObject<AElementActor> Cancelled = Preview();
    Click(Qt::RightButton);
    Play();
    EXPECT_FALSE(Scene.IsPutElement());
    EXPECT_FALSE(Cancelled.Get()) << "no ghost of the cancelled preview stays behind";
    const std::vector<AElementActor*> Both = Placed();
    ASSERT_EQ(Both.size(), 2U);

    Undo();
    Undo();
    EXPECT_TRUE(Placed().empty());
    EXPECT_FALSE(IsShown(Both[0]) || IsShown(Both[1]));
    Redo();
    EXPECT_TRUE(IsShown(Both[0]));
    EXPECT_FALSE(IsShown(Both[1]));
}

TEST_F(Placement, TheSameTileKeepsThePlacementAnotherReplacesItAndEscapeEndsIt)
{
    const auto First = BoxPut();
    Scene.SetPut(First);
    Move(Middle);
    const WeakObject<AElementActor> Kept = Preview();
    EXPECT_TRUE(Scene.SetPut(BoxPut()));
    EXPECT_EQ(Preview(), Kept.Get()) << "a second click on the same tile keeps the running placement";
    EXPECT_EQ(Scene.GetElementWork().GetPut(), First);

    auto Light = std::make_shared<FScenePutInfo>();
    Light->ElementType = EElementActorType::Light;
    Light->LightType = EElementLightType::Spot;
    EXPECT_TRUE(Scene.SetPut(Light));
    Play();
    EXPECT_FALSE(Kept.Get()) << "another tile replaces the preview";
    ASSERT_TRUE(Preview());
    EXPECT_EQ(Preview()->GetActorType(), EElementActorType::Light);

    Tap(Qt::Key_Escape);
    EXPECT_FALSE(Scene.IsPutElement());
    EXPECT_TRUE(Placed().empty());
}

TEST_F(Placement, NothingIsPlacedWhileThePointerIsOverAPanel)
{
    Scene.SetPut(BoxPut());
    Move(Middle);
    Scene.SetPutVisible(false);
    EXPECT_FALSE(IsShown(Preview()));
    EXPECT_FALSE(Scene.CanPut());
    Click();
    EXPECT_TRUE(Placed().empty());
    Scene.SetPutVisible(true);
    EXPECT_TRUE(IsShown(Preview()));
    Click();
    EXPECT_EQ(Placed().size(), 1U);
}

TEST_F(Placement, DraggingTheSelectionOverTheFloorIsOneUndoStep)
{
    Scene.SetPut(BoxPut());
    Move(Middle);
    Click();
    ASSERT_EQ(Placed().size(), 1U);
    AElementActor* Placed0 = Placed().front();
    const FVector Start = Placed0->LocationParam->Value;

    Drag(Middle, Middle + QPoint(100, 0));
    const FVector Moved = Placed0->LocationParam->Value;
    EXPECT_GT(glm::length(Moved - Start), 10) << "it followed the pointer";
    EXPECT_NEAR(Moved.z, 10, 1e-3) << "it stays on the floor";

    Undo();
    EXPECT_THAT(Placed0->LocationParam->Value, IsNear(Start, 1e-6));
    Redo();
    EXPECT_THAT(Placed0->LocationParam->Value, IsNear(Moved, 1e-6));
}

TEST_F(Placement, DeleteRemovesTheSelectionAndWithoutOneKeepsTheRedoHistory)
{
    Scene.SetPut(BoxPut());
    Move(Middle);
    Click();
    AElementActor* Box0 = Placed().front();
    UOutlineModule::Get()->ClearSelect();
    Undo();
    UInputModule::Get()->CallKeyAction(EInputActionType::SceneDelete);
    EXPECT_TRUE(UStackModule::Get()->CanRedo()) << "an empty selection records no step";
    Redo();
    EXPECT_TRUE(IsShown(Box0));

    UOutlineModule::Get()->DoSelectByActor(Box0);
    UInputModule::Get()->CallKeyAction(EInputActionType::SceneDelete);
    EXPECT_FALSE(IsShown(Box0));
    Undo();
    EXPECT_TRUE(IsShown(Box0));
}

TEST_F(Placement, ElementDownSetsTheSelectionOntoWhatLiesBelow)
{
    AElementActor* Lifted = Block({0, 0, 300}, FVector(1));
    AElementActor* Sunk = Block({300, 0, 5}, FVector(0.5));
    AElementActor* Lost = Block({5000, 0, 300}, FVector(1));
    UOutlineModule& Outline = *UOutlineModule::Get();
    for (AElementActor* Element : {Lifted, Sunk, Lost})
        Outline.RegisterActor(Element, "Box");
    Outline.DoSelectByActor(Lifted);
    Outline.DoSelect(Outline.FindElement(Sunk), EOutlineSelectMode::Toggle);
    Outline.DoSelect(Outline.FindElement(Lost), EOutlineSelectMode::Toggle);
    ASSERT_EQ(Outline.GetSelectActorList().size(), 3U);

    Tap(Qt::Key_End);
    EXPECT_TRUE(UStackModule::Get()->bForceChange) << "the solution counts as changed, with no undo step";
    EXPECT_FALSE(UStackModule::Get()->CanUndo());
    EXPECT_NEAR(Lifted->LocationParam->Value.z, 10, 1e-3);
    Lifted->LocationParam->SetValue({0, 0, 300});
    Sunk->LocationParam->SetValue({300, 0, 5});
    Lost->LocationParam->SetValue({5000, 0, 300});
    EXPECT_TRUE(AMainCharacter::DropElement(*Lifted));
    EXPECT_THAT(Lifted->LocationParam->Value, IsNear(FVector(0, 0, 10), 1e-3));
    EXPECT_FALSE(AMainCharacter::DropElement(*Lifted)) << "resting on the floor it stays";
    EXPECT_TRUE(AMainCharacter::DropElement(*Sunk));
    EXPECT_THAT(Sunk->LocationParam->Value, IsNear(FVector(300, 0, 10), 1e-3)) << "out of the floor it sank into";
    EXPECT_TRUE(AMainCharacter::DropElement(*Lost));
    EXPECT_NEAR(Lost->LocationParam->Value.z, 300 - 10000, 1e-3) << "above nothing it falls the whole reach";
}

TEST_F(Placement, APickedMaterialShowsUnderThePointerAndAClickPaintsItAsOneStep)
{
    IElementMaterial* Painted = PlaceBoxToPaint();
    ASSERT_TRUE(Painted);
    const std::vector<int> Before = Painted->GetSavedMaterialIDs();
    ASSERT_FALSE(Before.empty());
    // A material that needs no download.
    constexpr int Picked = ReservedMaterialID::Unlit;

    EXPECT_TRUE(Scene.SetPickupMaterial(Picked));
    EXPECT_TRUE(Scene.IsPutting() && !Scene.IsPutElement());
    Move(Middle + QPoint(0, 1));
    EXPECT_EQ(Painted->GetMaterialIDs().front(), Picked) << "the section under the pointer shows it";
    EXPECT_EQ(Painted->GetSavedMaterialIDs(), Before) << "a preview is not saved";
    Move(QPoint(10, 10));
    EXPECT_EQ(Painted->GetMaterialIDs(), Before) << "the preview goes with the pointer";

    Move(Middle);
    Click();
    EXPECT_EQ(Painted->GetSavedMaterialIDs().front(), Picked);
    EXPECT_TRUE(Scene.IsPutting()) << "a plain click keeps the material in hand";
    Click(Qt::RightButton);
    EXPECT_FALSE(Scene.IsPutting());
    Undo();
    EXPECT_EQ(Painted->GetSavedMaterialIDs(), Before);
    Redo();
    EXPECT_EQ(Painted->GetSavedMaterialIDs().front(), Picked);
}

TEST_F(Placement, AClickThatPaintsRightAfterAPlacementPaintsAndOpensNoPage)
{
    bool bPageAsked = false;
    Scene.OnPropertyPageRequest.Bind(&Scene, [&](bool) { bPageAsked = true; });
    // Each step sooner than a double click's two halves.
    const auto Soon = [&](const std::function<void()>& Input) {
        Input();
        App.StepFrame(0.05F);
        App.StepFrame(0.05F);
    };
    Scene.SetPut(BoxPut());
    Move(Middle);
    Soon([&] { QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {}, Middle); });
    ASSERT_EQ(Placed().size(), 1U);
    auto* Painted = dynamic_cast<IElementMaterial*>(Placed().front());
    ASSERT_TRUE(Painted);
    EXPECT_TRUE(Scene.SetPickupMaterial(ReservedMaterialID::Unlit));
    Soon([&] { QTest::mouseMove(Window.windowHandle(), Middle + QPoint(0, 1)); });
    Soon([&] { QTest::mouseClick(Window.windowHandle(), Qt::LeftButton, {}, Middle + QPoint(0, 1)); });
    EXPECT_EQ(Painted->GetSavedMaterialIDs().front(), ReservedMaterialID::Unlit);
    EXPECT_FALSE(bPageAsked);
}

TEST_F(Placement, AMouldingRunsRoundTheRoomUnderThePointerBrokenAtItsDoor)
{
    const std::shared_ptr<FHomeRoomCache> Room = RoomWithDoor();
    ASSERT_TRUE(Room);
    const auto Put = LinePut();
    ASSERT_TRUE(Scene.SetPut(Put));
    EXPECT_TRUE(Scene.IsPutWaiting()) << "without its profile a moulding cannot be placed";
    dynamic_cast<IElementLineWork*>(Preview())->SetOutline(Skirting);
    Move(Middle + QPoint(0, 1));
    Move(Middle);
    ASSERT_EQ(Put->ActorList.size(), 1U) << "one run, from one side of the door round to the other";
    const auto* Run = dynamic_cast<IElementLineWork*>(Put->ActorList.front());
    double Length = 0;
    for (const FResourceCurve& Curve : Run->GetCurves())
        Length += glm::distance(FVector2D(Curve.Start), FVector2D(Curve.End));
    EXPECT_NEAR(Length, 1400 - 100, 1e-6);
    EXPECT_FALSE(Room->bCheckOrientation) << "the boundary was brought into its winding once";

    Click();
    const std::vector<AElementActor*> Lines = Placed();
    ASSERT_EQ(Lines.size(), 1U);
    EXPECT_EQ(Lines.front()->GetActorType(), EElementActorType::Line);
    Undo();
    EXPECT_TRUE(Placed().empty());
}

TEST_F(Placement, AMouldingUnderThePointerTakesANewProfileAsAChangeWithoutAnUndoStep)
{
    ASSERT_TRUE(RoomWithDoor());
    Scene.SetPut(LinePut());
    dynamic_cast<IElementLineWork*>(Preview())->SetOutline(Skirting);
    Move(Middle + QPoint(0, 1));
    Move(Middle);
    ASSERT_TRUE(Preview());
    AElementActor* Placed0 = Preview();
    auto& Line = *dynamic_cast<IElementLineWork*>(Placed0);
    // The script sweeps the profile while it follows the pointer; a flat top under the pointer stands in for it.
    FResourceGeometry Swept{.ObjectID = Placed0->GetTSID(), .GroupCount = 1};
    Swept.Vertices = {{-20, -20, 20}, {-20, 20, 20}, {20, -20, 20}, {20, 20, 20}};
    Swept.Triangles = {0, 1, 2, 1, 3, 2};
    Line.SetGeometry(Swept);
    Click();
    ASSERT_EQ(Placed(), std::vector{Placed0});
    UStackModule& Stack = *UStackModule::Get();
    Stack.bForceChange = false;

    constexpr char Crown[] = R"({"points":[[0,0],[6,0],[0,8]]})";
    const auto Put = LinePut();
    Scene.SetPut(Put);
    dynamic_cast<IElementLineWork*>(Preview())->SetOutline(Crown);
    Move(Middle + QPoint(0, 1));
    Move(Middle);
    EXPECT_TRUE(Placed0->bSeeThrough) << "the pointer finds the placed moulding and shows it as the one to change";
    Click();
    EXPECT_EQ(Placed(), std::vector{Placed0}) << "no second moulding";
    EXPECT_TRUE(Line.IsEqualOutline(Crown));
    EXPECT_FALSE(Placed0->bSeeThrough);
    EXPECT_TRUE(Stack.bForceChange) << "saving and closing see the change";
    EXPECT_TRUE(USolutionModule::Get()->IsCacheWritePending());
    Undo();
    EXPECT_TRUE(Placed().empty()) << "the one undo step is still the placing";
}

TEST_F(Placement, WithoutTheResourceModuleAPaintedMaterialIsStillRecordedAsOneStep)
{
    IElementMaterial* Painted = PlaceBoxToPaint();
    ASSERT_TRUE(Painted);
    const std::vector<int> Before = Painted->GetSavedMaterialIDs();
    // A material that would be loaded, with no module to load it.
    constexpr int Oak = 7;
    UElementModule::Get()->MaterialMap[Oak] =
        std::make_shared<UElementMaterialObject>(Oak, FElementMaterialInfo{.Type = "Wood"});

    Scene.SetPickupMaterial(Oak);
    Move(Middle + QPoint(0, 1));
    EXPECT_EQ(Painted->GetMaterialIDs().front(), Oak);
    Move(Middle);
    Click();
    EXPECT_EQ(Painted->GetSavedMaterialIDs().front(), Oak);
    Click(Qt::RightButton);
    Undo();
    EXPECT_EQ(Painted->GetSavedMaterialIDs(), Before);
}

} // namespace
