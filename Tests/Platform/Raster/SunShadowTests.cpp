#include "RendererFixture.h"

namespace {

// A house 4 by 3 m and 2.8 m high, seen from the side of its shadow, with the sun at its usual place: its light runs
// towards -x and -y, 41 degrees down, so the house's shadow reaches 2.28 m along each of -x and -y. Two points of
// the ground lie 15 cm either side of the far edge of that shadow.
struct SunShadow : RendererFixture {
    SunShadow()
    {
        AddBox({0, 0, 0}, {400, 300, 280});
        const FVector Eye(-800, -900, 600);
        View = {.Location = Eye, .Rotation = FRotator::FromDirection(FVector(-150, -150, 0) - Eye), .Size = {320, 240}};
    }

    static constexpr FVector InShadow{-213, -100, 0};
    static constexpr FVector InSun{-243, -100, 0};
};

// A small thing put down away from the house, or sunk into the ground, neither takes the ground down nor stretches the
// sun's shadows away from it: the edge of the house's shadow stays where it was.
TEST_F(SunShadow, StaysWhereItIsWhateverSmallThingStandsAwayFromTheHome)
{
    Render();
    const int Dark = BrightnessAt(InShadow);
    const int Lit = BrightnessAt(InSun);
    ASSERT_GT(Lit, Dark + 30) << "the two points lie either side of the shadow's edge";

    const std::pair<const char*, FBox> Things[] = {
        {"a cube before the camera, sunk into the ground", {{-620, -720, -40}, {-580, -680, 10}}},
        {"a cube beside the house, sunk into the ground", {{-270, 130, -40}, {-230, 170, 10}}},
        {"a cube standing far out on the ground", {{3000, -3000, 0}, {3040, -2960, 40}}},
    };
    for (std::size_t Index = 0; Index < std::size(Things); ++Index) {
        const auto& [Thing, Box] = Things[Index];
        SCOPED_TRACE(Thing);
        const FSceneId Cube = AddBox(Box.Min, Box.Max);
        RenderAndKeep(QString("SunShadowWithACube%1").arg(Index));
        EXPECT_NEAR(BrightnessAt(InShadow), Dark, 6);
        EXPECT_NEAR(BrightnessAt(InSun), Lit, 6);
        Scene.Meshes.Remove(Cube);
    }
}

// A crate of 1 m by 1 m and 1.2 m high in the garden, 8 m beyond the house, casts its shadow on the ground, seen from
// across the garden and from beside the crate, where the map near the camera takes over. Of two points of the ground
// by the crate, one lies under the shadow of the middle of its top and the other beside its sunlit corner.
TEST_F(SunShadow, OfACrateInTheGardenFallsOnTheGround)
{
    const FBox Crate({1200, 0, 0}, {1300, 100, 120});
    AddBox(Crate.Min, Crate.Max);
    const FVector Ground(Crate.GetCenter().x, Crate.GetCenter().y, 0);
    const FVector Sun = Scene.Sun.Direction;
    const FVector Shaded = Ground + FVector(Sun.x, Sun.y, 0) * (Crate.Max.z / -Sun.z);
    const FVector Sunlit(Crate.Max.x + 100, Crate.Min.y - 100, 0);
    const FVector Eyes[] = {{-950, -1450, 900}, {-200, -300, 200}};
    for (std::size_t Near = 0; Near < std::size(Eyes); ++Near) {
        SCOPED_TRACE(Near ? "from beside the crate" : "from across the garden");
        View.Location = Ground + Eyes[Near];
        View.Rotation = FRotator::FromDirection(Ground - View.Location);
        RenderAndKeep(QString("SunShadowOfACrate%1").arg(Near));
        EXPECT_GT(BrightnessAt(Sunlit), BrightnessAt(Shaded) + 30);
    }
}

// A box 35 by 80 cm and 1 m high, a little more than 3 m off the house on the side where the sun's shadows fall, stands
// farther from the sun than all of the house, but where the map over the house spans: it casts its shadow there too.
TEST_F(SunShadow, OfABoxDeeperInTheSunsViewThanTheHouseFallsOnTheGround)
{
    AddBox({-340, -100, 0}, {-305, -20, 100});
    const FVector Shaded(-330, -110, 0);
    const FVector Sunlit(-330, 20, 0);
    View.Location = {-1800, -60, 600};
    View.Rotation = FRotator::FromDirection(FVector(-330, -60, 0) - View.Location);
    RenderAndKeep("SunShadowOfABoxDeeperThanTheHouse");
    EXPECT_GT(BrightnessAt(Sunlit), BrightnessAt(Shaded) + 30);
}

// A sofa in a flat of 40 by 30 m, seen from 2 m away: the map spends its texels where the camera looks, so that the
// edge of its shadow is a straight line where it should be, neither stair-stepped nor moved off by the step that keeps
// the floor from shadowing itself. Ground points 3 cm either side of the edge, all along it, lie in shade and in sun.
struct SunShadowNearTheCamera : RendererFixture {};

TEST_F(SunShadowNearTheCamera, FollowsTheEdgeOfASofaInALargeFlat)
{
    View.Size = {640, 480};
    AddBox({-2000, -1500, -10}, {2000, 1500, 0});
    // The sofa, 200 by 90 cm and 80 cm high, turned by 20 degrees.
    const FRotator Turn{0, 20, 0};
    const FVector Middle(0, 0, 40);
    Scene.Meshes.Set(NewSceneId(), {std::make_shared<UStaticMesh>(BasicShapes::Box({100, 45, 40})),
                                    {std::make_shared<UMaterialInterface>(FMaterialModel{})},
                                    FTransform{.Rotation = Turn.Quaternion(), .Translation = Middle}.ToMatrix()});
    // The shadow of the top edge on the sofa's side of -y, away from the sun.
    const FVector Sun = Scene.Sun.Direction;
    const FVector Along = Turn.RotateVector({1, 0, 0});
    const FVector Out = Turn.RotateVector({0, -1, 0});
    const FVector EdgeMiddle = Middle + Out * 45.0 + FVector(0, 0, 40);
    const FVector ShadowMiddle = EdgeMiddle + Sun * (EdgeMiddle.z / -Sun.z);
    const FVector Eye = ShadowMiddle + Out * 150.0 + FVector(0, 0, 140);
    View.Location = Eye;
    View.Rotation = FRotator::FromDirection(ShadowMiddle - Eye);
    RenderAndKeep("SunShadowOfASofaInALargeFlat");

    const int Shade = BrightnessAt(ShadowMiddle - Out * 20.0);
    const int Lit = BrightnessAt(ShadowMiddle + Out * 20.0);
    ASSERT_GT(Lit, Shade + 40);
    const int Half = (Shade + Lit) / 2;
    for (double Offset = -60; Offset <= 60; Offset += 4) {
        const FVector Point = ShadowMiddle + Along * Offset;
        EXPECT_LT(BrightnessAt(Point - Out * 3.0), Half) << Offset << " cm along, in the shade";
        EXPECT_GT(BrightnessAt(Point + Out * 3.0), Half) << Offset << " cm along, in the sun";
    }
}

} // namespace
