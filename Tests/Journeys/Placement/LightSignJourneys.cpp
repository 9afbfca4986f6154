#include "FurnishJourney.h"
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
