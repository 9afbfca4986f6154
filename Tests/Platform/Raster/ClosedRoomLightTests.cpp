#include "Platform/Trace/StillTracer.h"
#include "RendererFixture.h"

namespace {

constexpr double Thick = 20;
constexpr double High = 270;

// A room of 400 by 300 under a ceiling, by day, seen from near one end.
struct DaylitRoom : RendererFixture {
    const FMaterialModel Plaster{.BaseColor = {0.8F, 0.8F, 0.78F}, .Roughness = 0.9F};

    // With a window of 200 by 140 in the -Y wall, or closed all round.
    void Build(bool bWindow)
    {
        AddBox({-Thick, -Thick, -Thick}, {400 + Thick, 300 + Thick, 0}, Plaster);
        AddBox({-Thick, -Thick, High}, {400 + Thick, 300 + Thick, High + Thick}, Plaster);
        AddBox({-Thick, -Thick, 0}, {0, 300 + Thick, High}, Plaster);
        AddBox({400, -Thick, 0}, {400 + Thick, 300 + Thick, High}, Plaster);
        AddBox({0, 300, 0}, {400, 300 + Thick, High}, Plaster);
        if (!bWindow) {
            AddBox({0, -Thick, 0}, {400, 0, High}, Plaster);
        } else {
            AddBox({0, -Thick, 0}, {100, 0, High}, Plaster);
            AddBox({300, -Thick, 0}, {400, 0, High}, Plaster);
            AddBox({100, -Thick, 0}, {300, 0, 90}, Plaster);
            AddBox({100, -Thick, 230}, {300, 0, High}, Plaster);
        }
        View = {.Location = {40, 150, 150}, .Rotation = {-10, 0, 0}, .Size = {160, 120}};
    }

    // How bright the far wall and the floor before it are, in the viewport and in a traced still.
    std::pair<int, int> Shown()
    {
        Render();
        return {BrightnessAt(FarWall), BrightnessAt(Floor)};
    }
    std::pair<int, int> Traced()
    {
        const std::optional<FStill> Still = StillTracer::Trace(Scene, View, {.Samples = 4});
        EXPECT_TRUE(Still);
        Picture = Still ? Still->Picture : QImage(View.Size, QImage::Format_RGB32);
        return {BrightnessAt(FarWall), BrightnessAt(Floor)};
    }

    const FVector FarWall{400, 150, 130};
    const FVector Floor{300, 150, 0};
};

TEST_F(DaylitRoom, ClosedAllRoundIsDarkInTheViewportAsInItsStill)
{
    Build(false);
    const auto [Wall, Floor] = Shown();
    const auto [TracedWall, TracedFloor] = Traced();
    EXPECT_LT(TracedWall, 10);
    EXPECT_LT(Wall, 80) << "no daylight comes through the walls";
    EXPECT_LT(Floor, 80) << "nor through the ceiling";
    EXPECT_GT(Wall, 15) << "and yet its corners can be made out";
}

TEST_F(DaylitRoom, WithAWindowIsLitInTheViewportAsInItsStill)
{
    Build(true);
    const auto [Wall, Floor] = Shown();
    const auto [TracedWall, TracedFloor] = Traced();
    EXPECT_GT(TracedWall, 120);
    EXPECT_GT(Wall, 120);
    EXPECT_GT(Floor, 120);
}

// A sofa-sized box stands 20 cm off the far wall. No probe of the light lies in the gap behind it, and the probes
// around are all behind one of their planes there, those outside the room among them: the wall in the gap takes little
// of their light and stays no brighter than the wall beside the box, but it does not turn black either.
TEST_F(DaylitRoom, TheGapBehindAThingByTheWallIsNoBrighterThanTheWallBeside)
{
    Build(false);
    AddBox({150, 240, 0}, {250, 280, 80}, Plaster);
    View = {.Location = {200, 100, 250}, .Rotation = {-55, 90, 0}, .Size = {320, 240}};
    RenderAndKeep("ClosedRoomGapBehindABox");
    EXPECT_LE(BrightnessAt({200, 300, 70}), BrightnessAt({320, 300, 70}) + 4);
    EXPECT_GE(BrightnessAt({200, 300, 70}), BrightnessAt({320, 300, 70}) / 3);
}

} // namespace
