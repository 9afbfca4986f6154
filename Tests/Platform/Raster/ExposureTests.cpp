#include "RendererFixture.h"

using Exposure = RendererFixture;

// A room without windows at night: a fixed exposure shows it nearly black, and the metered one opens up to its one
// lamp. The bias moves either by whole stops.
TEST_F(Exposure, AMeteredPictureOfAClosedRoomIsNotBlack)
{
    constexpr double Thick = 20;
    const FMaterialModel Plaster{.BaseColor = {0.8F, 0.8F, 0.78F}, .Roughness = 0.9F};
    AddBox({-Thick, -Thick, -Thick}, {400 + Thick, 300 + Thick, 0}, Plaster);
    AddBox({-Thick, -Thick, 270}, {400 + Thick, 300 + Thick, 270 + Thick}, Plaster);
    AddBox({-Thick, -Thick, 0}, {0, 300 + Thick, 270}, Plaster);
    AddBox({400, -Thick, 0}, {400 + Thick, 300 + Thick, 270}, Plaster);
    AddBox({0, -Thick, 0}, {400, 0, 270}, Plaster);
    AddBox({0, 300, 0}, {400, 300 + Thick, 270}, Plaster);
    Scene.Sky.Intensity = 0;
    Scene.Sun.Emission.Intensity = 0;
    Scene.Lights.Set(NewSceneId(), {.Emission = {.Intensity = 4}, .Position = {200, 150, 250}});
    View = {.Location = {40, 150, 150}, .Rotation = {0, 0, 0}, .Size = {320, 240}};
    const FVector FarWall(400, 150, 120);

    Render();
    const int Fixed = BrightnessAt(FarWall);
    Scene.Settings.bAutoExposure = true;
    Render();
    const int Metered = BrightnessAt(FarWall);
    EXPECT_LT(Fixed, 40);
    EXPECT_GT(Metered, 90);

    Scene.Settings.ExposureBias = -2;
    Render();
    EXPECT_LT(BrightnessAt(FarWall), Metered - 20) << "two stops down";
}
