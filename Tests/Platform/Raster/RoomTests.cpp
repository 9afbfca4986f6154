#include "RendererFixture.h"
#include "Tests/Support/FurnishedFlat.h"

using Room = RendererFixture;

TEST_F(Room, IsBrightInsideAndFromAbove)
{
    constexpr QSize Size(1280, 720);
    constexpr FVector Ceiling(420, 220, 280);
    constexpr FVector WallBesideWindow(600, 410, 200);
    Scene = FurnishedFlat::Build();
    View = FurnishedFlat::InsideView(Size);
    RenderAndKeep("RoomInside");
    for (const FVector& Point : {Ceiling, WallBesideWindow}) {
        EXPECT_GT(BrightnessAt(Point), 140);
        EXPECT_LT(BrightnessAt(Point), 240);
    }
    const int ByDay = BrightnessAt(Ceiling);

    View = FurnishedFlat::OrbitView(Size, -115);
    RenderAndKeep("RoomFromAbove");

    View = FurnishedFlat::InsideView(Size);
    Scene.Sun.Emission.Intensity = Scene.Sky.Intensity = 0;
    RenderAndKeep("RoomAtNight");
    EXPECT_LT(BrightnessAt(Ceiling), ByDay - 30);
    EXPECT_GT(ColorAt(Ceiling).red(), ColorAt(Ceiling).blue() + 15) << "the lamps are warm";

    Scene.Settings = {.bLit = false, .SketchWeight = 1};
    RenderAndKeep("RoomSketch");
    EXPECT_GT(BrightnessAt(Ceiling), 160);
    EXPECT_GT(BrightnessAt({610, 155, 150}), 200) << "the windows look out onto the paper";
}
