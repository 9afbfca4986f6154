#include "Platform/Raster/Light/ProbeBaker.h"
#include "Platform/Scene/BasicShapes.h"

#include <gtest/gtest.h>

namespace {

// A closed box whose walls glow evenly and give back a share of the light that meets them: everywhere inside, the
// light is the glow divided by one minus that share, the sum of every bounce. The viewport's bounced light reaches
// it at the fewest rounds it bakes, as the still does.
TEST(BouncedLight, AGlowingBoxIsAsBrightAsAllItsBouncesMakeIt)
{
    constexpr float Side = 300;
    constexpr float Glow = 0.1f;
    constexpr int FewestRounds = 4;
    for (const float Albedo : {0.5f, 0.8f}) {
        const FSurface Walls{
            .Id = 1,
            .Mesh = std::make_shared<UStaticMesh>(BasicShapes::Box(FVector3f(Side / 2))),
            .Material = std::make_shared<FMaterialModel>(FMaterialModel{
                .BaseColor = {Albedo, Albedo, Albedo, 1}, .Emissive = {Glow, Glow, Glow, 1}, .bTwoSided = true}),
            .ToWorld = {FVector3f(1, 0, 0), FVector3f(0, 1, 0), FVector3f(0, 0, 1), FVector3f(Side / 2)},
            .Bounds = FBox3f(FVector3f(0), FVector3f(Side)),
            .bCastShadow = true,
        };
        FLightingSetup Setup{.Scene = std::make_shared<RayScene>(std::vector{Walls}, nullptr), .Bounds = Walls.Bounds};
        Setup.Sun.Emission.Intensity = 0;
        Setup.Sky.Intensity = 0;
        ProbeBaker Baker(Setup);
        for (int Round = 0; Round < FewestRounds; ++Round)
            Baker.RunRound({});
        const FProbeField Field = Baker.GetField();

        double Sum = 0;
        int Inside = 0;
        for (int Index = 0; Index < Field.GetCount(); ++Index)
            if (const FVector3f Place = Field.PositionOf(Index); glm::all(glm::greaterThan(Place, FVector3f(1))) &&
                                                                 glm::all(glm::lessThan(Place, FVector3f(Side - 1)))) {
                Sum += LightOnSurface(Field.Light[Index], {}).g;
                ++Inside;
            }
        ASSERT_GT(Inside, 100);
        EXPECT_NEAR(Sum / Inside / (Glow / (1 - Albedo)), 1, 0.02) << "albedo " << Albedo;
    }
}

} // namespace
