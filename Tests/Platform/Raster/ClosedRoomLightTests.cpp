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

constexpr double Wide = 400;
constexpr double Door = 210;

// Two rooms of 400 by 300 side by side along X, joined by a doorway of 100 by 210 in the wall between them. The
// first has a window of 200 by 140, to the south in the shade or to the north where the sun comes in; the second has
// none, and may have a lamp.
struct TwoRooms : RendererFixture {
    const FMaterialModel Plaster{.BaseColor = {0.8F, 0.8F, 0.78F}, .Roughness = 0.9F};

    void Build(bool bSunlit, bool bLamp)
    {
        const double East = 2 * Wide + Thick;
        AddBox({-Thick, -Thick, -Thick}, {East + Thick, 300 + Thick, 0}, Plaster);
        AddBox({-Thick, -Thick, High}, {East + Thick, 300 + Thick, High + Thick}, Plaster);
        AddBox({-Thick, -Thick, 0}, {0, 300 + Thick, High}, Plaster);
        AddBox({East, -Thick, 0}, {East + Thick, 300 + Thick, High}, Plaster);
        AddBox({Wide, 0, 0}, {Wide + Thick, 100, High}, Plaster);
        AddBox({Wide, 200, 0}, {Wide + Thick, 300, High}, Plaster);
        AddBox({Wide, 100, Door}, {Wide + Thick, 200, High}, Plaster);
        const auto AddLongWall = [&](double Y, bool bWindow) {
            if (!bWindow) {
                AddBox({0, Y, 0}, {East, Y + Thick, High}, Plaster);
                return;
            }
            AddBox({0, Y, 0}, {100, Y + Thick, High}, Plaster);
            AddBox({300, Y, 0}, {East, Y + Thick, High}, Plaster);
            AddBox({100, Y, 0}, {300, Y + Thick, 90}, Plaster);
            AddBox({100, Y, 230}, {300, Y + Thick, High}, Plaster);
        };
        AddLongWall(-Thick, !bSunlit);
        AddLongWall(300, bSunlit);
        if (bLamp)
            Scene.Lights.Set(NewSceneId(), {.Emission = {.Intensity = 150}, .Position = {620, 150, 240}});
    }

    // From the window's room through the doorway onto the far wall of the other, or back from there.
    void LookThrough() { View = {.Location = {60, 150, 150}, .Rotation = {0, 0, 0}, .Size = {160, 120}}; }
    void LookBack() { View = {.Location = {760, 150, 150}, .Rotation = {0, 180, 0}, .Size = {160, 120}}; }

    // The mean brightness of the far wall seen through the doorway, in the viewport and in a traced still.
    std::pair<int, int> ThroughTheDoorway()
    {
        const double FarWall = View.Rotation.Yaw == 0 ? East() : 0;
        const auto Mean = [&] {
            int Sum = 0;
            for (const double Y : {130, 150, 170})
                for (const double Z : {80, 110, 140})
                    Sum += BrightnessAt({FarWall, Y, Z});
            return Sum / 9;
        };
        Render();
        const int Shown = Mean();
        const std::optional<FStill> Still = StillTracer::Trace(Scene, View, {.Samples = 16});
        EXPECT_TRUE(Still);
        Picture = Still ? Still->Picture : QImage(View.Size, QImage::Format_RGB32);
        return {Shown, Mean()};
    }

    static double East() { return 2 * Wide + Thick; }

    // The mean brightness of the window's room's north wall.
    int OnTheNorthWall() const
    {
        int Sum = 0;
        for (const double X : {170, 200, 230})
            for (const double Z : {120, 150, 180})
                Sum += BrightnessAt({X, 300, Z});
        return Sum / 9;
    }
};

// The eye adapts to the room that it stands in and sees the other one in that light: a dim room beside a lit one
// stays dim in the viewport, as in a photograph, and a lit room seen from a dim one is as bright as in a photograph.
// A lamp in the second room lights it alike in both.
TEST_F(TwoRooms, EachReadsAsBrightBesideTheOtherAsInAStill)
{
    constexpr int Margin = 25;
    for (const bool bSunlit : {false, true})
        for (const bool bLamp : {false, true}) {
            SCOPED_TRACE(testing::Message() << (bSunlit ? "sunlit" : "in the shade") << (bLamp ? ", lamp" : ""));
            Scene = {};
            Build(bSunlit, bLamp);
            LookThrough();
            const auto [Shown, Traced] = ThroughTheDoorway();
            EXPECT_NEAR(Shown, Traced, Margin) << "the second room through the doorway";
            if (!bLamp)
                EXPECT_LT(Shown, 100) << "daylight hardly reaches the second room";
            LookBack();
            const auto [ShownBack, TracedBack] = ThroughTheDoorway();
            EXPECT_NEAR(ShownBack, TracedBack, Margin) << "the window's room seen from the second";
        }
}

// Outdoors there is no room to adapt to: through its window a room looks as it does from within.
TEST_F(TwoRooms, SeenFromOutdoorsARoomLooksAsFromWithin)
{
    Build(false, false);
    View = {.Location = {200, 100, 150}, .Rotation = {0, 90, 0}, .Size = {160, 120}};
    Render();
    const int Within = OnTheNorthWall();
    View.Location.y = -250;
    Render();
    EXPECT_NEAR(OnTheNorthWall(), Within, 25);
    EXPECT_GT(Within, 150);
}

} // namespace
