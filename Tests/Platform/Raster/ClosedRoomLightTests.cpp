#include "Platform/Trace/StillTracer.h"
#include "RendererFixture.h"

namespace {

constexpr double Thick = 20;
constexpr double High = 270;

// A room of 400 by 300 under a ceiling, by day, seen from near one end.
struct DaylitRoom : RendererFixture {
    const FMaterialModel Plaster{.BaseColor = {0.8F, 0.8F, 0.78F}, .Roughness = 0.9F};
    // The floor slab's thickness, which sets where the layers of light probes fall.
    double Below = Thick;

    // With a window of 200 by 140 in the -Y wall, or closed all round.
    void Build(bool bWindow)
    {
        AddBox({-Thick, -Thick, -Below}, {400 + Thick, 300 + Thick, 0}, Plaster);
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

    // The mean brightness of the few pixels around a point, which evens out the noise of a still.
    int MeanBrightnessAt(const FVector& Point) const
    {
        const FVector2D Pixel = View.Project(Point).value() * View.DevicePixelRatio;
        int Sum = 0;
        for (int Y = -2; Y <= 2; ++Y)
            for (int X = -2; X <= 2; ++X)
                Sum += qGray(Picture.pixel(static_cast<int>(Pixel.x) + X, static_cast<int>(Pixel.y) + Y));
        return Sum / 25;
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

// A box of 120 by 90 against the far wall, from Left on, and where to look at the floor around it.
struct FBoxByTheWall {
    const char* Name;
    double Left;
    FSceneView View;
    FVector UnderFront;
    FVector Beside;
    // Along which the light changes smoothly.
    FVector LineFrom;
    FVector LineTo;
    // Where a cupboard from the ceiling to the floor stands against the far and right walls; none at 400.
    double SideWall = 400;
    // At most this share of the still's light beside it: the viewport's occlusion darkens a narrow gap less.
    double MostBeside = 1.25;

    friend void PrintTo(const FBoxByTheWall& Case, std::ostream* Out) { *Out << Case.Name; }
};

struct DaylitRoomWithABox : DaylitRoom, testing::WithParamInterface<FBoxByTheWall> {};

// A sofa-sized box on legs of 12 cm stands against the far wall, and the window lights the room. On a slab of 30 cm the
// probes of the light lie in the slab and at the box's height: under the box's front, the probes in front take that
// front for a plane and the others lie in the box or the slab, so that none of them sees the floor there. It reads a
// little darker than the open floor, as in its still, not black, and without the probes' grid along the front.
// With a cupboard 27 cm beside it, the probes on either hand of the gap lie in the box and in the cupboard, and those
// in front count the whole gap as behind the box's front: its floor too is lit as in the still, and evenly to the back.
TEST_P(DaylitRoomWithABox, TheFloorUnderAndBesideAThingByTheWallIsDimmedAsInItsStill)
{
    const FBoxByTheWall& Case = GetParam();
    Below = 30;
    Build(true);
    const double Right = Case.Left + 120;
    AddBox({Case.Left, 210, 12}, {Right, 300, 80}, Plaster);
    if (Case.SideWall < 400)
        AddBox({Case.SideWall, 150, 0}, {400, 300, High}, Plaster);
    for (const double X : {Case.Left + 6, Right - 6})
        for (const double Y : {216, 294})
            AddBox({X - 2, Y - 2, 0}, {X + 2, Y + 2, 12}, Plaster);
    View = Case.View;
    const FVector OpenFloor{Case.UnderFront.x, 170, 0};
    const auto Shares = [&] {
        const double Open = MeanBrightnessAt(OpenFloor);
        return std::pair{MeanBrightnessAt(Case.UnderFront) / Open, MeanBrightnessAt(Case.Beside) / Open};
    };
    RenderAndKeep(QString("ClosedRoomFloorUnderABox") + Case.Name);
    const auto [Under, Aside] = Shares();
    std::vector<int> Along;
    const int Points = static_cast<int>(glm::distance(Case.LineFrom, Case.LineTo) / 2);
    for (int Index = 0; Index <= Points; ++Index)
        Along.push_back(BrightnessAt(glm::mix(Case.LineFrom, Case.LineTo, double(Index) / Points)));

    const std::optional<FStill> Still = StillTracer::Trace(Scene, View, {.Samples = 16});
    ASSERT_TRUE(Still);
    Picture = Still->Picture;
    const auto [TracedUnder, TracedAside] = Shares();
    EXPECT_GT(Under, TracedUnder * 0.75) << "under the front";
    EXPECT_LT(Under, TracedUnder * 1.2) << "under the front";
    EXPECT_GT(Aside, TracedAside * 0.75) << "beside it";
    EXPECT_LT(Aside, TracedAside * Case.MostBeside) << "beside it";
    for (std::size_t Index = 1; Index < Along.size(); ++Index)
        EXPECT_NEAR(Along[Index], Along[Index - 1], 8) << "at " << 2 * Index << " cm along";
}

INSTANTIATE_TEST_SUITE_P(
    , DaylitRoomWithABox,
    testing::Values(FBoxByTheWall{"InTheMiddleOfTheWall",
                                  140,
                                  {.Location = {80, 40, 160}, .Rotation = {-33, 60, 0}, .Size = {320, 240}},
                                  {200, 222, 0},
                                  {134, 260, 0},
                                  {150, 214, 0},
                                  {250, 214, 0}},
                    FBoxByTheWall{"A27cmGapToTheSideWall",
                                  236,
                                  {.Location = {330, 40, 170}, .Rotation = {-33, 78, 0}, .Size = {320, 240}},
                                  {296, 222, 0},
                                  {370, 285, 0},
                                  {370, 215, 0},
                                  {370, 295, 0},
                                  383,
                                  1.6}),
    [](const testing::TestParamInfo<FBoxByTheWall>& Info) { return std::string(Info.param.Name); });

} // namespace
