#include "FurnishJourney.h"
#include "Module/Home/Layers/HomeLayer.h"
#include "Module/Home/Layers/HomeLayerManager.h"
#include "Module/SceneTool/SceneToolGizmo.h"
#include "ModuleBase/Element/Light/ElementActorLight.h"
#include "Platform/World/Components/BillboardComponent.h"
#include "Platform/World/Components/LightComponents.h"
#include "Platform/World/Components/LineBatchComponent.h"
#include "ViewBase/Param/ParamValueViews.h"

namespace {

struct LightSigns : Furnish {
    static AElementActorLight* Lamp()
    {
        for (AElementActor* Actor : UOutlineModule::Get()->GetActorList())
            if (auto* Found = dynamic_cast<AElementActorLight*>(Actor))
                return Found;
        return nullptr;
    }

    static const UBillboardComponent& Sign(const AElementActor& Element)
    {
        return *Element.GetComponents<UBillboardComponent>().front();
    }

    static std::vector<FLine> HelperLines(const AElementActor& Element)
    {
        const std::vector<ULineBatchComponent*> Batches = Element.GetComponents<ULineBatchComponent>();
        return Batches.empty() ? std::vector<FLine>{} : Batches.front()->GetLines();
    }

    // The half angle of the widest cone drawn from the lamp, in degrees; 0 without one.
    static double ConeAngle(const AElementActor& Element)
    {
        const FVector Apex = Element.LocationParam->Value;
        std::vector<FVector> Rays;
        for (const FLine& Line : HelperLines(Element))
            if (glm::distance(Line.Start, Apex) < 0.01 && glm::distance(Line.End, Apex) > 1)
                Rays.push_back(glm::normalize(Line.End - Apex));
        if (Rays.empty())
            return 0;
        FVector Axis(0);
        for (const FVector& Ray : Rays)
            Axis += Ray;
        Axis = glm::normalize(Axis);
        double Widest = 0;
        for (const FVector& Ray : Rays)
            Widest = std::max(Widest, glm::degrees(std::acos(std::clamp(glm::dot(Ray, Axis), -1.0, 1.0))));
        return Widest;
    }

    // A rim point of the drawn cone shows on screen in the colour of the lamp's reach.
    bool ShowsConeRim(const AElementActor& Element, const QImage& Picture) const
    {
        const FVector Apex = Element.LocationParam->Value;
        for (const FLine& Line : HelperLines(Element)) {
            if (glm::distance(Line.Start, Apex) > 0.01)
                continue;
            const QPoint Rim = OnScreen(Line.End);
            for (int Y = -2; Y <= 2; ++Y)
                for (int X = -2; X <= 2; ++X) {
                    const QColor Pixel = Picture.pixelColor(Rim + QPoint(X, Y));
                    if (Pixel.red() > 150 && Pixel.green() > 220 && Pixel.blue() > 220 && Pixel.red() < 235)
                        return true;
                }
        }
        return false;
    }

    static bool IsSelected(const AElementActor* Element)
    {
        return std::ranges::count(UOutlineModule::Get()->GetSelectActorList(), Element) == 1;
    }

    // The lamp placed last.
    static AElementActorLight* NewestLamp()
    {
        AElementActorLight* Newest = nullptr;
        for (AElementActor* Actor : UOutlineModule::Get()->GetActorList())
            if (auto* Found = dynamic_cast<AElementActorLight*>(Actor))
                Newest = Found;
        return Newest;
    }

    // The mean brightness of the picture about a point, from 0 to 255.
    static double Brightness(const QImage& Picture, QPoint Centre)
    {
        double Sum = 0;
        int Count = 0;
        for (int Y = -6; Y <= 6; ++Y)
            for (int X = -6; X <= 6; ++X) {
                const QColor Pixel = Picture.pixelColor(Centre + QPoint(X, Y));
                Sum += 0.2126 * Pixel.red() + 0.7152 * Pixel.green() + 0.0722 * Pixel.blue();
                ++Count;
            }
        return Sum / Count;
    }

    static FVector Aim(const AElementActorLight& Lamp) { return Lamp.Light->GetLight().Rotation * Math::Forward; }

    // A spot or a panel reaches what it lights, with room to spare.
    static float Reach(const AElementActorLight& Lamp) { return Lamp.Light->GetLight().AttenuationRadius; }
};

// A spot light is seen by its icon, which changes when it is clicked; while it is selected a cone is drawn that follows
// the outer angle typed in its page. The button that hides the signs hides the icon, which can then not be clicked.
TEST_F(LightSigns, ASpotLightsConeFollowsItsAngleAndItsIconHidesWithTheSigns)
{
    EnterFlatIn3D();
    PlaceFromPalette("射灯", OnFloor(0.45, 0.5));
    AElementActorLight* Spot = Lamp();
    ASSERT_TRUE(Spot);
    const QPoint Icon = OnScreen(Spot->LocationParam->Value);
    const std::shared_ptr<const UTexture2D> Normal = Sign(*Spot).GetSprite();
    EXPECT_TRUE(Sign(*Spot).IsVisible());
    EXPECT_TRUE(HelperLines(*Spot).empty()) << "an unselected lamp draws no lines";

    ClickInScene(Icon);
    ASSERT_TRUE(IsSelected(Spot));
    EXPECT_NE(Sign(*Spot).GetSprite(), Normal) << "the icon shows that it is selected";
    EXPECT_NEAR(ConeAngle(*Spot), 45, 0.5);
    EXPECT_TRUE(ShowsConeRim(*Spot, Screenshot("spot-selected")));

    Inspect(Icon);
    auto* Outer = Editor<UParamValueFloatView>("外角度");
    ASSERT_TRUE(Outer);
    Enter(Outer->NMBValue, "20");
    EXPECT_NEAR(ConeAngle(*Spot), 20, 0.5) << "the cone follows the angle at once";
    EXPECT_TRUE(ShowsConeRim(*Spot, Screenshot("spot-narrowed")));
    Main().ClosePage(EViewPageType::SceneProperty);

    // Hidden signs are neither seen nor hit; the lamp still shines.
    ClickInScene(OnFloor(0.1, 0.9));
    ASSERT_FALSE(IsSelected(Spot));
    EXPECT_EQ(Sign(*Spot).GetSprite(), Normal);
    EXPECT_TRUE(HelperLines(*Spot).empty());
    Click(FindNamed("SceneHideAssist"));
    Step(2);
    EXPECT_FALSE(Sign(*Spot).IsVisible());
    ClickInScene(Icon);
    EXPECT_FALSE(IsSelected(Spot)) << "a hidden sign cannot be clicked";
    Screenshot("spot-signs-hidden");
    Click(FindNamed("SceneHideAssist"));
    Step(2);
    EXPECT_TRUE(Sign(*Spot).IsVisible());
    ClickInScene(Icon);
    EXPECT_TRUE(IsSelected(Spot));

    // The angle is kept with the solution.
    SaveAs("射灯");
    OpenSaved("射灯");
    BackIn3D();
    AElementActorLight* Reopened = Lamp();
    ASSERT_TRUE(Reopened);
    EXPECT_FLOAT_EQ(Reopened->Light->GetLight().OuterConeAngle, 20);
    ClickInScene(OnScreen(Reopened->LocationParam->Value));
    ASSERT_TRUE(IsSelected(Reopened));
    EXPECT_NEAR(ConeAngle(*Reopened), 20, 0.5);
}

// A lamp clicked onto a floor hangs over it, under the ceiling, and not in the floor where the click met it; on a wall
// it stands just off the wall. A spot put on the floor, or on the ground outside, shines down on that point and reaches
// it, so that the point is seen lit at once.
TEST_F(LightSigns, ALampPutOnAFaceStandsClearOfItAndASpotLightsThePointItWasPutOnIndoorsAndOut)
{
    EnterFlatIn3D();
    const double Storey = UHomeModule::Get()->LayerManager->GetLayer(0)->Height->Value;
    const FVector2D Span = FlatMax - FlatMin;
    struct FCase {
        const char* Where;
        FVector Target;
        // Where the camera looks from, as LookOverNearWall takes it.
        double Back, Up;
        FVector2D Aim;
        // Of 255: the sun outside is many times brighter than a spot, but the pool still shows.
        double Brighter;
    };
    const FCase Spots[] = {
        {"on the floor", {glm::mix(FlatMin, FlatMax, FVector2D(0.25, 0.55)), 0}, 0.6, 1.1, {-0.2, 0}, 8},
        {"on the ground outside", {(FlatMin.x + FlatMax.x) / 2, FlatMax.y + 0.4 * Span.y, 0}, 1.5, 0.8, {0, 0.9}, 3},
    };
    for (const FCase& Case : Spots) {
        LookOverNearWall(FlatMin, FlatMax, Case.Back, Case.Up, Case.Aim);
        const QPoint At = OnScreen(Case.Target);
        const QImage Before = Screenshot(QString("lamp-before-%1").arg(&Case - Spots));
        PlaceFromPalette("射灯", At);
        AElementActorLight* Spot = NewestLamp();
        ASSERT_TRUE(Spot) << Case.Where;
        const FVector Lamp = Spot->LocationParam->Value;
        EXPECT_THAT(FVector2D(Lamp), IsNear(FVector2D(Case.Target), 15)) << Case.Where;
        EXPECT_GT(Lamp.z, 150) << Case.Where;
        if (Case.Target.y < FlatMax.y)
            EXPECT_LT(Lamp.z, Storey - 5) << "under the ceiling";
        EXPECT_THAT(Aim(*Spot), IsNear(-Math::Up, 1e-6)) << Case.Where;
        EXPECT_GT(Reach(*Spot), Lamp.z) << Case.Where;
        // Seen without the lamp's icon, which stands over the point.
        Click(FindNamed("SceneHideAssist"));
        Step(2);
        const QImage After = Screenshot(QString("lamp-after-%1").arg(&Case - Spots));
        EXPECT_GT(Brightness(After, At), Brightness(Before, At) + Case.Brighter) << Case.Where << ": a pool of light";
        Click(FindNamed("SceneHideAssist"));
        Step(2);
    }

    LookOverNearWall(FlatMin, FlatMax, 0.6, 1.1, {-0.2, 0});
    PlaceFromPalette("点光源", OnFloor(0.4, 0.3));
    const FVector Bulb = NewestLamp()->LocationParam->Value;
    EXPECT_GT(Bulb.z, 150);
    EXPECT_LT(Bulb.z, Storey - 5);

    // On the far wall's face, whose axis runs along the flat's edge: a panel stands off it and faces the room.
    PlaceFromPalette("面光源", OnWall(0.3, 120));
    AElementActorLight* Panel = NewestLamp();
    const bool bKnown = UHomeModule::GetEditContent() && !Layer().Walls.empty();
    const double Face = FlatMin.y + (bKnown ? Layer().Walls.front()->WallWidth->Value : 12.0);
    EXPECT_GT(Panel->LocationParam->Value.y, Face + 5) << "off the wall";
    EXPECT_NEAR(Panel->LocationParam->Value.z, 120, 15);
    EXPECT_THAT(Aim(*Panel), IsNear(FVector(0, 1, 0), 1e-3)) << "facing the room";
    EXPECT_GT(Reach(*Panel), 100.F);
    Screenshot("lamps-placed");
}

// A spot light put by hand shines down. Dragged by the gizmo, its cone and the gizmo go with it at every step and at
// the release; an undo takes the lamp, its cone and the gizmo back together.
TEST_F(LightSigns, ASpotLightsConeAndTheGizmoStayWithItThroughADragAndItsUndo)
{
    EnterFlatIn3D();
    PlaceFromPalette("射灯", OnFloor(0.45, 0.5));
    AElementActorLight* Spot = Lamp();
    ASSERT_TRUE(Spot);
    EXPECT_THAT(Spot->Light->GetLight().Rotation * Math::Forward, IsNear(-Math::Up, 1e-6));
    ClickInScene(OnScreen(Spot->LocationParam->Value));
    ASSERT_TRUE(IsSelected(Spot));
    Tap(Qt::Key_1);
    Step(3);
    ASSERT_TRUE(Gizmo().IsActive());
    const FVector Start = Spot->LocationParam->Value;
    const auto Together = [Spot](const char* Moment) {
        EXPECT_NEAR(ConeAngle(*Spot), 45, 0.5) << Moment << ": the cone is drawn from where the lamp is";
        EXPECT_THAT(Gizmo().GetActorLocation(), IsNear(Spot->LocationParam->Value, 0.5)) << Moment;
    };
    Together("selected");

    const QPoint Arrow = OnScreen(HandleCentre(GizmoAxis::X));
    MoveTo(Arrow);
    Step(2);
    ASSERT_EQ(Gizmo().GetState()->CurrentAxis, GizmoAxis::X);
    Press();
    for (int Move = 1; Move <= 6; ++Move)
        MoveTo(Arrow + QPoint(15 * Move, 0));
    Step();
    EXPECT_GT(glm::distance(Spot->LocationParam->Value, Start), 1);
    Together("during the drag");
    Release();
    Step(2);
    Together("after the drag");
    Screenshot("spot-dragged");

    Tap(Qt::CTRL | Qt::Key_Z);
    Step(2);
    EXPECT_THAT(Spot->LocationParam->Value, IsNear(Start, 1e-3));
    Together("after the undo");
    Screenshot("spot-drag-undone");
}

} // namespace
