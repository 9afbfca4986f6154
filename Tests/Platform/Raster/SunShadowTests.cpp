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

} // namespace
