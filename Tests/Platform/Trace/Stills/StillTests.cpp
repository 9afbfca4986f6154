#include "Platform/Scene/BasicShapes.h"
#include "Platform/Trace/Denoiser.h"
#include "Platform/Trace/PathTracer.h"
#include "Platform/Trace/StillTracer.h"
#include "Platform/Trace/WindowSampler.h"
#include "Tests/Support/Printers.h"

#include <gtest/gtest.h>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

class Stills : public testing::Test {
protected:
    void AddMesh(const FMeshData& Shape, const FVector& Place, FMaterialModel Model)
    {
        Scene.Meshes.Set(NewSceneId(), {std::make_shared<UStaticMesh>(Shape),
                                        {std::make_shared<UMaterialInterface>(std::move(Model))},
                                        FTransform{.Translation = Place}.ToMatrix()});
    }

    void AddBox(const FVector& Min, const FVector& Max, FMaterialModel Model = {})
    {
        AddMesh(BasicShapes::Box(FVector3f((Max - Min) / 2.0)), (Min + Max) / 2.0, std::move(Model));
    }

    // A closed room, 4 x 3 m and 2.7 m high, with one opening in the wall at y 0, from x X0 to X1 and z Z0 to Z1.
    void AddRoomWithAnOpening(const FMaterialModel& Floor, const FMaterialModel& Plaster, double X0, double X1,
                              double Z0, double Z1)
    {
        AddBox({-20, -20, -20}, {420, 320, 0}, Floor);
        AddBox({-20, -20, 270}, {420, 320, 290}, Plaster);
        AddBox({-20, -20, 0}, {0, 320, 270}, Plaster);
        AddBox({400, -20, 0}, {420, 320, 270}, Plaster);
        AddBox({0, 300, 0}, {400, 320, 270}, Plaster);
        AddBox({0, -20, 0}, {X0, 0, 270}, Plaster);
        AddBox({X1, -20, 0}, {400, 0, 270}, Plaster);
        AddBox({X0, -20, 0}, {X1, 0, Z0}, Plaster);
        AddBox({X0, -20, Z1}, {X1, 0, 270}, Plaster);
    }

    // A closed room of plaster with one opening of 60 x 40 cm in a wall.
    void AddRoomWithASmallWindow()
    {
        const FMaterialModel Plaster{.BaseColor = {0.8f, 0.8f, 0.78f}, .Roughness = 0.9f};
        AddRoomWithAnOpening(Plaster, Plaster, 170, 230, 150, 190);
    }

    // A closed room with a window of 1 x 1.4 m in a wall, 90 cm above the floor.
    void AddRoomWithAWindow(const FMaterialModel& Floor, const FMaterialModel& Plaster)
    {
        AddRoomWithAnOpening(Floor, Plaster, 150, 250, 90, 230);
    }

    // The mean radiance that paths straight down the Z axis find at a point, from far above.
    FVector3f RadianceBelow(const PathTracer& Tracer, const FVector3f& Point, int Samples) const
    {
        FVector3f Sum(0);
        for (int Sample = 0; Sample < Samples; ++Sample) {
            TraceSampler Sampler(17, static_cast<std::uint32_t>(Sample));
            Sum += Tracer.Trace(Point + FVector3f(0, 0, 5000), {0, 0, -1}, 0, Sampler).Radiance;
        }
        return Sum / static_cast<float>(Samples);
    }

    FScene Scene;
};

// Under the same light from every side, a white convex body that neither glows nor absorbs looks exactly like its
// surroundings, whatever its gloss and whatever glass stands before it.
TEST_F(Stills, AWhiteFurnaceKeepsItsEnergy)
{
    struct FCase {
        const char* Name;
        float Roughness;
        bool bGlassInFront;
    };
    const FCase Cases[] = {
        {"matte", 1, false}, {"satin", 0.4f, false}, {"glossy", 0.06f, false}, {"matte behind glass", 1, true}};
    for (const FCase& Case : Cases) {
        Scene = {};
        AddMesh(BasicShapes::Sphere(50, 96, 48), {0, 0, 0},
                {.BaseColor = Colors::White, .Metallic = 0, .Roughness = Case.Roughness});
        if (Case.bGlassInFront)
            AddMesh(BasicShapes::Plane({200, 200}), {0, 0, 100},
                    {.Blend = EBlendMode::Translucent,
                     .BaseColor = Colors::White,
                     .Roughness = 0.05f,
                     .Opacity = 0.3f,
                     .bTwoSided = true});
        const TraceScene Traced(Scene);
        const FTraceEnvironment Furnace = FTraceEnvironment::Uniform(FVector3f(0.5f));
        const PathTracer Tracer(Traced, Furnace, {.Bounces = 8});
        for (const FVector3f& Point : {FVector3f(0, 0, 50), FVector3f(30, 0, 40), FVector3f(0, -45, 20)}) {
            const FVector3f Radiance = RadianceBelow(Tracer, Point, 4096);
            EXPECT_NEAR(Radiance.g, 0.5f, 0.01f) << Case.Name << " at " << Point.x << ", " << Point.y;
        }
    }
}

// The tracer keeps its own copy of the light from beyond the scene: what the caller gave it may change or go as soon
// as the tracer is made, as a temporary does. A scene that would go so is refused.
TEST_F(Stills, ATracerKeepsTheLightAroundTheSceneThatItWasGiven)
{
    static_assert(!std::is_constructible_v<PathTracer, TraceScene, FTraceEnvironment, FPathSettings>);
    AddMesh(BasicShapes::Sphere(50, 96, 48), {0, 0, 0}, {.BaseColor = Colors::White, .Metallic = 0, .Roughness = 1});
    const TraceScene Traced(Scene);
    auto Given = std::make_unique<FTraceEnvironment>(FTraceEnvironment::Uniform(FVector3f(0.5f)));
    const PathTracer Tracer(Traced, *Given, {.Bounces = 8});
    *Given = FTraceEnvironment::Uniform(FVector3f(0));
    Given.reset();
    EXPECT_NEAR(RadianceBelow(Tracer, {0, 0, 50}, 1024).g, 0.5f, 0.02f);
}

// A closed box whose walls are white strips with strips between them that swallow every ray, a fifth of each wall,
// has an albedo of four fifths for light from any direction. Its white strips glow evenly, and at every light quality
// they are as bright as the glow divided by one minus the albedo: the light is followed through every bounce, in the
// cache and in the paths that do without it.
TEST_F(Stills, AGlowingBoxIsAsBrightAsAllItsBouncesMakeIt)
{
    constexpr float Side = 120;
    constexpr int Strips = 30;
    constexpr float Glow = 1e-6f;
    constexpr float Albedo = 0.8f;
    FMeshData White;
    FMeshData Dark;
    // Each wall of the cube, by its inward normal and two edges along it.
    const FVector3f Walls[][3] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
                                  {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
                                  {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (const auto& [Inward, Along, Across] : Walls)
        for (int Strip = 0; Strip < Strips; ++Strip) {
            const float Width = Side / Strips;
            const FVector3f Corner = (Inward.x + Inward.y + Inward.z < 0 ? glm::abs(Inward) * Side : FVector3f(0)) +
                                     Along * (Width * static_cast<float>(Strip));
            FVector3f A = Along * Width;
            FVector3f B = Across * Side;
            // The front of the triangle (a, b, c) faces (c - a) x (b - a): the white strips face into the box, the
            // others out of it, so that a ray from within meets their backs and ends.
            const bool bWhite = Strip % 5 != 2;
            if ((glm::dot(glm::cross(B, A), Inward) < 0) == bWhite)
                std::swap(A, B);
            FMeshData& Mesh = bWhite ? White : Dark;
            const auto First = static_cast<std::uint32_t>(Mesh.Vertices.size());
            for (const FVector3f& Point : {Corner, Corner + A, Corner + A + B, Corner + B})
                Mesh.Vertices.push_back({.Position = Point});
            for (const std::uint32_t Index : {0, 1, 2, 0, 2, 3})
                Mesh.Indices.push_back(First + Index);
        }
    AddMesh(White, {0, 0, 5000}, {.BaseColor = Colors::White, .Roughness = 1, .Emissive = {Glow, Glow, Glow, 1}});
    AddMesh(Dark, {0, 0, 5000}, {.BaseColor = Colors::White});
    // Beyond the dark strips, which the eye sees through, a shell that no light reaches.
    FMeshData Shell = BasicShapes::Box(FVector3f(Side / 2 + 2));
    for (std::size_t Index = 0; Index < Shell.Indices.size(); Index += 3)
        std::swap(Shell.Indices[Index + 1], Shell.Indices[Index + 2]);
    for (FMeshVertex& Vertex : Shell.Vertices)
        Vertex.Normal = -Vertex.Normal;
    AddMesh(Shell, {Side / 2, Side / 2, 5000 + Side / 2}, {.BaseColor = Colors::Black});
    Scene.Sun.Emission.Intensity = 0;
    Scene.Sky.Intensity = 0;

    // Towards the middle of a wall, whose pixels that show a white strip and lie beside only such pixels are kept.
    const FSceneView View{
        .Location = {Side / 2, Side / 2, 5000 + Side / 2}, .Rotation = {0, 90, 0}, .FieldOfView = 60, .Size = {48, 48}};
    const TraceScene Traced(Scene);
    const auto ShowsWhite = [&](int X, int Y) {
        const FViewRay Ray = View.Deproject(FVector2D(X + 0.5, Y + 0.5));
        const auto Hit =
            Traced.Intersect(FVector3f(Ray.Origin), FVector3f(Ray.Direction), 1e4f, TraceScene::ERay::Camera);
        return Hit && !Hit->bBackFace && Hit->Glow.g > 0;
    };
    std::vector<std::size_t> Kept;
    for (int Y = 1; Y < 47; ++Y)
        for (int X = 1; X < 47; ++X)
            if (ShowsWhite(X, Y) && ShowsWhite(X - 1, Y) && ShowsWhite(X + 1, Y) && ShowsWhite(X, Y - 1) &&
                ShowsWhite(X, Y + 1))
                Kept.push_back(static_cast<std::size_t>(Y) * 48 + X);
    ASSERT_GT(Kept.size(), 500u);

    for (const float Quality : {1.0f, 5.0f, 10.0f}) {
        for (const bool bCache : {true, false}) {
            FStillSettings Settings = FStillSettings::ForQuality(Quality);
            Settings.Samples *= 4;
            Settings.bLightCache = bCache;
            Settings.Exposure = 1;
            // The light as traced; its glow is far below what the smoothing is made for.
            Settings.bDenoise = false;
            const std::optional<FStill> Still = StillTracer::Trace(Scene, View, Settings);
            ASSERT_TRUE(Still);
            double Sum = 0;
            for (const std::size_t Index : Kept)
                Sum += Still->Radiance[Index].g;
            EXPECT_NEAR(Sum / static_cast<double>(Kept.size()) / (Glow / (1 - Albedo)), 1, 0.01)
                << "quality " << Quality << (bCache ? " with" : " without") << " the cache";
        }
    }
}

// A lamp over a matte floor lights it by the inverse square of the distance and the cosine of the angle. The floor's
// response is measured under the sun straight above, whose illuminance is known.
TEST_F(Stills, ALampOverAPlaneGivesTheAnalyticIrradiance)
{
    constexpr float Height = 200;
    constexpr float Lumens = 2000;
    constexpr float SourceRadius = 3;
    AddBox({-2000, -2000, -10}, {2000, 2000, 0}, {.BaseColor = {0.5f, 0.5f, 0.5f}, .Roughness = 1});
    Scene.Sky.Intensity = 0;
    Scene.Sun = {.Emission = {.Intensity = 10, .SpecularScale = 0}, .Direction = {0, 0, -1}};
    const TraceScene Sunlit(Scene);
    const FTraceEnvironment Sun = FTraceEnvironment::Of(Scene, Sunlit, 1);
    const FVector3f UnderSun = RadianceBelow(PathTracer(Sunlit, Sun, {.Bounces = 0}), {0, 0, 0}, 256);
    const float PerLight = UnderSun.g / (10 * Photometry::LightPerLux);

    Scene.Sun.Emission.Intensity = 0;
    Scene.Lights.Set(NewSceneId(), {.Emission = {.Intensity = Lumens, .SpecularScale = 0},
                                    .Position = {0, 0, Height},
                                    .AttenuationRadius = 100000,
                                    .SourceRadius = SourceRadius});
    const TraceScene Lamplit(Scene);
    const FTraceEnvironment Dark = FTraceEnvironment::Of(Scene, Lamplit, 1);
    const PathTracer Tracer(Lamplit, Dark, {.Bounces = 2});
    // Candela, in units where a light of 1 makes a white matte surface as bright as 1.
    const float Intensity = Lumens * Photometry::LightPerLux * 1e4f / (4 * Pi);
    for (const float Aside : {0.0f, 80.0f, 150.0f, 300.0f}) {
        const float Squared = Height * Height + Aside * Aside;
        const float Cosine = Height / std::sqrt(Squared);
        const float Expected = PerLight * Intensity * Cosine / (Squared + SourceRadius * SourceRadius);
        EXPECT_NEAR(RadianceBelow(Tracer, {Aside, 0, 0}, 2048).g / Expected, 1, 0.02) << Aside;
    }
}

// A spot put outside over the ground lights the ground in its cone, and little beyond it, in the still as in the
// viewport.
TEST_F(Stills, ASpotOutsideLightsTheGroundInItsCone)
{
    AddBox({2000, 2000, 0}, {2300, 2300, 270}, {.BaseColor = {0.5f, 0.5f, 0.5f}, .Roughness = 1});
    Scene.Sky.Intensity = 0;
    Scene.Sun.Emission.Intensity = 0;
    Scene.Lights.Set(NewSceneId(), {.Type = ELocalLightType::Spot,
                                    .Emission = {.Intensity = 100},
                                    .Position = {0, 0, 250},
                                    .Rotation = FRotator{.Pitch = -90}.Quaternion(),
                                    .AttenuationRadius = 375,
                                    .OuterConeAngle = 45});
    const TraceScene Lamplit(Scene);
    const FTraceEnvironment Dark = FTraceEnvironment::Of(Scene, Lamplit, 1);
    const PathTracer Tracer(Lamplit, Dark, {.Bounces = 1});
    const float Under = RadianceBelow(Tracer, {0, 0, 0}, 256).g;
    EXPECT_GT(Under, 0.01F) << "under the spot";
    EXPECT_LT(RadianceBelow(Tracer, {600, 0, 0}, 256).g, Under / 10) << "beyond its cone";
}

// At night a pane shows little but the lit room that it reflects, a few hundredths of it; every pixel of the pane
// shows that reflection, not only the few whose paths chose to be reflected.
TEST_F(Stills, APaneAtNightReflectsTheLitRoomInEveryPixel)
{
    AddBox({-300, -20, -300}, {300, 0, 300}, {.BaseColor = {0.8f, 0.8f, 0.8f}, .Roughness = 1});
    AddBox({-150, 300, -150}, {150, 302, 150},
           {.Blend = EBlendMode::Translucent, .Roughness = 0.05f, .Opacity = 0.08f});
    Scene.Sky.Intensity = 0;
    Scene.Sun.Emission.Intensity = 0;
    Scene.Lights.Set(NewSceneId(),
                     {.Emission = {.Intensity = 2000}, .Position = {0, 150, 0}, .AttenuationRadius = 100000});
    const FSceneView View{.Location = {0, 100, 0}, .Rotation = {0, 90, 0}, .FieldOfView = 30, .Size = {32, 32}};

    const std::optional<FStill> Still =
        StillTracer::Trace(Scene, View, {.Samples = 4, .NoisyShare = 0, .bDenoise = false, .bLightCache = false});
    ASSERT_TRUE(Still);
    std::vector<float> Seen;
    for (const FVector3f& Each : Still->Radiance)
        Seen.push_back(Luminance(Each));
    const double Mean = std::accumulate(Seen.begin(), Seen.end(), 0.0) / static_cast<double>(Seen.size());
    std::ranges::sort(Seen);
    ASSERT_GT(Mean, 0);
    EXPECT_GT(Seen[Seen.size() / 20] / Mean, 0.25);
}

// At night a wall faces a window, with a lamp between them: the wall sees the lamp and, a few hundredths as bright, its
// reflection in the pane, which only the paths that meet the pane find. No path may bring the wall the reflected lamp
// whole, as one path in 25 did, which speckled plain walls and glossy floors that see a lamp in a window.
TEST_F(Stills, ALampReflectedInAPaneLeavesNoSpeckOnTheWallThatSeesIt)
{
    for (const float Roughness : {1.0f, 0.35f}) {
        Scene = {};
        AddBox({-110, -300, -300}, {-100, 300, 300}, {.BaseColor = {0.8f, 0.8f, 0.8f}, .Roughness = Roughness});
        AddBox({0, -300, -300}, {1, 300, 300}, {.Blend = EBlendMode::Translucent, .Roughness = 0.05f, .Opacity = 0});
        Scene.Sky.Intensity = 0;
        Scene.Sun.Emission.Intensity = 0;
        Scene.Lights.Set(NewSceneId(), {.Emission = {.Intensity = 2000},
                                        .Position = {-30, 60, 0},
                                        .AttenuationRadius = 100000,
                                        .SourceRadius = 15});
        const TraceScene Traced(Scene);
        const FTraceEnvironment Night = FTraceEnvironment::Of(Scene, Traced, 1);
        const PathTracer Tracer(Traced, Night, {.Bounces = 2, .Brightest = std::numeric_limits<float>::infinity()});
        constexpr int Samples = 1 << 16;
        double Sum = 0;
        float Brightest = 0;
        for (int Sample = 0; Sample < Samples; ++Sample) {
            TraceSampler Sampler(5, static_cast<std::uint32_t>(Sample));
            const float Found = Luminance(Tracer.Trace({-50, 0, 0}, {-1, 0, 0}, 0, Sampler).Radiance);
            Sum += Found;
            Brightest = std::max(Brightest, Found);
        }
        const double Mean = Sum / Samples;
        ASSERT_GT(Mean, 0) << Roughness;
        EXPECT_LT(Brightest / Mean, 8) << Roughness;
    }
}

// Walls, floor and ceiling that meet edge to edge: neither the sun nor the sky finds a way in.
TEST_F(Stills, AClosedRoomUnderTheSunIsBlack)
{
    AddBox({-20, -20, -20}, {420, 320, 0});
    AddBox({-20, -20, 260}, {420, 320, 280});
    AddBox({-20, -20, 0}, {0, 320, 260});
    AddBox({400, -20, 0}, {420, 320, 260});
    AddBox({0, -20, 0}, {400, 0, 260});
    AddBox({0, 300, 0}, {400, 320, 260}, {.Metallic = 1, .Roughness = 0.1f});
    Scene.Sun.Emission.Intensity = 100000;
    Scene.Settings.bAutoExposure = true;
    const FSceneView View{.Location = {30, 30, 230}, .Rotation = {-25, 35, 0}, .FieldOfView = 110, .Size = {96, 64}};

    const std::optional<FStill> Still = StillTracer::Trace(Scene, View, {.Samples = 16});
    ASSERT_TRUE(Still);
    EXPECT_EQ(std::ranges::count_if(Still->Radiance, [](const FVector3f& Each) { return Each != FVector3f(0); }), 0);
    EXPECT_EQ(qGray(Still->Picture.pixel(48, 32)), 0);
}

// The ground outside, lit by the sun and the sky, lights the ceiling of a room through a window as the first bounce
// of the ceiling's light: a white ceiling is as bright as the ground's radiance times the share of the ceiling's view
// that the opening takes up. The room floats high above the ground, so that neither its shadow nor the sky that it
// hides falls on the ground that the ceiling sees, and is black within but for its ceiling.
TEST_F(Stills, TheLitGroundLightsARoomThroughAWindowAsItsFirstBounce)
{
    constexpr double Up = 1000;
    const FMaterialModel Black{.BaseColor = {0, 0, 0}, .Metallic = 1, .Roughness = 1};
    const FMaterialModel White{.BaseColor = {1, 1, 1}, .Roughness = 1};
    const auto Room = [&](FVector Min, FVector Max, const FMaterialModel& Model) {
        AddBox(Min + FVector(0, 0, Up), Max + FVector(0, 0, Up), Model);
    };
    Room({-20, -20, -20}, {420, 320, 0}, Black);
    Room({-20, -20, 270}, {420, 320, 290}, White);
    Room({-20, -20, 0}, {0, 320, 270}, Black);
    Room({400, -20, 0}, {420, 320, 270}, Black);
    Room({0, 300, 0}, {400, 320, 270}, Black);
    // An opening of 2 x 1.8 m up to the ceiling, so that the ceiling sees only the ground through it.
    Room({0, -20, 0}, {100, 0, 270}, Black);
    Room({300, -20, 0}, {400, 0, 270}, Black);
    Room({100, -20, 0}, {300, 0, 90}, Black);
    // The sun stands high behind the room.
    constexpr float Elevation = 78;
    Scene.Sun = {.Emission = {.Intensity = 50}, .Direction = FRotator{-Elevation, -90, 0}.GetForwardVector()};
    Scene.Sky.Intensity = 1;
    const TraceScene Traced(Scene);
    const FTraceEnvironment Environment = FTraceEnvironment::Of(Scene, Traced, 1);
    const PathTracer Tracer(Traced, Environment, {.Bounces = 1});

    // A matte ground under the sun and the whole sky.
    const float Ground =
        Photometry::GroundAlbedo.g *
        (Photometry::SunLight(Scene.Sun).g * std::sin(glm::radians(Elevation)) + Photometry::SkyLight(Scene.Sky).g);
    // The view factor of a patch of the ceiling, facing down, to the opening in the wall's outer face, which bounds
    // what it sees: Lambert's sum over the edges of the polygon.
    const FVector3f Patch(200, 150, 270 + Up);
    const FVector3f Corners[] = {{100, -20, 90 + Up}, {300, -20, 90 + Up}, {300, -20, 270 + Up}, {100, -20, 270 + Up}};
    float Sum = 0;
    for (std::size_t Index = 0; Index < 4; ++Index) {
        const FVector3f From = Corners[Index] - Patch;
        const FVector3f To = Corners[(Index + 1) % 4] - Patch;
        const FVector3f Across = glm::cross(From, To);
        Sum += std::atan2(glm::length(Across), glm::dot(From, To)) * glm::normalize(Across).z;
    }
    const float ViewFactor = std::abs(Sum) / (2 * Pi);

    FVector3f Seen(0);
    constexpr int Samples = 1 << 15;
    for (int Sample = 0; Sample < Samples; ++Sample) {
        TraceSampler Sampler(23, static_cast<std::uint32_t>(Sample));
        Seen += Tracer.Trace(Patch - FVector3f(0, 0, 150), {0, 0, 1}, 0, Sampler).Radiance;
    }
    EXPECT_NEAR(Seen.g / Samples / (Ground * ViewFactor), 1, 0.02);
}

// A dim room in the shade, lit by the sky through one small window: most of its light has bounced, and 16 samples
// find it unevenly. The denoiser smooths the pixels where two surfaces meet with both, and a pixel whose paths all
// found darkness with its noisier neighbours, so that neither leaves dark dots along the corners nor darkens the room.
TEST_F(Stills, ARoomLitByBouncedDaylightHasNoDarkDotsAndKeepsItsBrightness)
{
    AddRoomWithASmallWindow();
    // Up into the far corner, where two walls meet the ceiling.
    const FSceneView View{.Location = {100, 80, 150}, .Rotation = {18, 36, 0}, .FieldOfView = 90, .Size = {160, 120}};
    const std::optional<FStill> Still = StillTracer::Trace(Scene, View, {.Samples = 16});
    const std::optional<FStill> Raw = StillTracer::Trace(Scene, View, {.Samples = 16, .bDenoise = false});
    ASSERT_TRUE(Still && Raw);

    const auto GrayAt = [&](const FVector& Point) {
        const FVector2D Pixel = View.Project(Point).value();
        return qGray(Still->Picture.pixel(static_cast<int>(Pixel.x), static_cast<int>(Pixel.y)));
    };
    struct FEdge {
        const char* Name;
        FVector From;
        FVector To;
        // Away from the edge onto each of the two surfaces.
        FVector OntoOne;
        FVector OntoOther;
    };
    const FEdge Edges[] = {
        {"back wall and ceiling", {180, 300, 270}, {380, 300, 270}, {0, -15, 0}, {0, 0, -15}},
        {"side wall and ceiling", {400, 140, 270}, {400, 280, 270}, {-15, 0, 0}, {0, 0, -15}},
        {"the two walls", {400, 300, 120}, {400, 300, 250}, {-15, 0, 0}, {0, -15, 0}},
    };
    for (const FEdge& Edge : Edges)
        for (double Along = 0; Along <= 1; Along += 0.05) {
            const FVector Point = glm::mix(Edge.From, Edge.To, Along);
            const int Beside = (GrayAt(Point + Edge.OntoOne) + GrayAt(Point + Edge.OntoOther)) / 2;
            EXPECT_GT(GrayAt(Point), Beside * 0.7) << Edge.Name << " at " << Along;
        }

    const auto Mean = [](const FStill& Each) {
        double Sum = 0;
        for (const FVector3f& Radiance : Each.Radiance)
            Sum += Luminance(Radiance);
        return Sum / static_cast<double>(Each.Radiance.size());
    };
    EXPECT_NEAR(Mean(*Still), Mean(*Raw), Mean(*Raw) * 0.15) << "smoothing keeps nearly all of the light";
}

// The cache of later bounces changes how fast a picture converges, not what it converges to: a room lit by the
// sky through a window and by a lamp, with the light of a sunny patch on its floor, is as bright, place by place, as
// when every path follows every bounce; and the light a path reads in a corner is the corner's, not the open wall's.
TEST_F(Stills, TheLightCacheConvergesToThePictureThatFollowsEveryBounce)
{
    AddRoomWithAWindow({.BaseColor = {0.5f, 0.35f, 0.2f}, .Roughness = 0.5f},
                       {.BaseColor = {0.8f, 0.78f, 0.74f}, .Roughness = 0.9f});
    AddBox({150, -11, 90}, {250, -9, 230}, {.Blend = EBlendMode::Translucent, .Roughness = 0.05f, .Opacity = 0.08f});
    AddBox({60, 200, 0}, {160, 290, 45}, {.BaseColor = {0.5f, 0.16f, 0.07f}});
    Scene.Lights.Set(NewSceneId(), {.Emission = {.Intensity = 300}, .Position = {330, 240, 200}, .SourceRadius = 10});
    Scene.Sun.Direction = FRotator{-35, 80, 0}.GetForwardVector();
    const FSceneView View{.Location = {350, 40, 160}, .Rotation = {-10, 135, 0}, .FieldOfView = 90, .Size = {48, 36}};

    const FStillSettings Raw{.Samples = 1024, .bDenoise = false};
    FStillSettings Everything = Raw;
    Everything.bLightCache = false;
    const std::optional<FStill> Cached = StillTracer::Trace(Scene, View, Raw);
    const std::optional<FStill> Followed = StillTracer::Trace(Scene, View, Everything);
    ASSERT_TRUE(Cached && Followed);
    // In blocks of 6 by 6 pixels, which leaves each a noise of about a percent.
    constexpr int Block = 6;
    double Sum = 0;
    double FollowedSum = 0;
    for (int BlockY = 0; BlockY < 36 / Block; ++BlockY)
        for (int BlockX = 0; BlockX < 48 / Block; ++BlockX) {
            double Mine = 0;
            double Theirs = 0;
            for (int Y = BlockY * Block; Y < (BlockY + 1) * Block; ++Y)
                for (int X = BlockX * Block; X < (BlockX + 1) * Block; ++X) {
                    Mine += Luminance(Cached->Radiance[static_cast<std::size_t>(Y) * 48 + X]);
                    Theirs += Luminance(Followed->Radiance[static_cast<std::size_t>(Y) * 48 + X]);
                }
            EXPECT_NEAR(Mine / Theirs, 1, 0.05) << BlockX << ", " << BlockY;
            Sum += Mine;
            FollowedSum += Theirs;
        }
    EXPECT_NEAR(Sum / FollowedSum, 1, 0.01);
}

// A glossy floor seen at a grazing angle reflects the room beyond, not the light that falls on it from above: under
// a dark table by a wall, the floor that the wall sees in the cache's stead mirrors the lit room, and the wall is as
// bright as when every bounce is followed.
TEST_F(Stills, TheWallUnderATableSeesTheRoomInTheGlossyFloor)
{
    AddRoomWithAWindow({.BaseColor = {0.45f, 0.3f, 0.18f}, .Roughness = 0.3f},
                       {.BaseColor = {0.8f, 0.8f, 0.78f}, .Roughness = 0.9f});
    // The table's top, dark, low and close to the wall.
    AddBox({230, 40, 40}, {398, 280, 44}, {.BaseColor = {0.12f, 0.07f, 0.04f}, .Roughness = 0.6f});
    const FSceneView View{.Location = {150, 160, 20}, .Rotation = {0, 0, 0}, .FieldOfView = 30, .Size = {40, 24}};

    const FStillSettings Raw{.Samples = 1024, .bDenoise = false, .DaylightScale = 1};
    FStillSettings Everything = Raw;
    Everything.bLightCache = false;
    const std::optional<FStill> Cached = StillTracer::Trace(Scene, View, Raw);
    const std::optional<FStill> Followed = StillTracer::Trace(Scene, View, Everything);
    ASSERT_TRUE(Cached && Followed);
    double Mine = 0;
    double Theirs = 0;
    for (std::size_t Index = 0; Index < Cached->Radiance.size(); ++Index) {
        Mine += Luminance(Cached->Radiance[Index]);
        Theirs += Luminance(Followed->Radiance[Index]);
    }
    EXPECT_NEAR(Mine / Theirs, 1, 0.02);
}

// A floor mirrors a sunlit white wall. What a glossy floor reflects of the wall has bounced, and yet it is no smooth
// light: it is an image of the wall, as sharp as the floor is smooth, and the smoothing must keep its edges as it
// keeps those of the light straight from the sun. So the path tells it apart from what the floor's diffuse lobe
// brings, which a matte floor brings nearly all of.
TEST_F(Stills, WhatAGlossyFloorMirrorsOfBouncedLightIsToldApart)
{
    struct FCase {
        const char* Name;
        FMaterialModel Floor;
        float Least;
        float Most;
    };
    const FCase Cases[] = {
        {"a dark glossy floor", {.BaseColor = {0.02f, 0.02f, 0.02f}, .Roughness = 0.1f}, 0.9f, 1},
        {"a pale matte floor", {.BaseColor = {0.8f, 0.8f, 0.8f}, .Roughness = 1}, 0, 0.2f},
    };
    for (const FCase& Case : Cases) {
        Scene = {};
        AddBox({-1000, -1000, -20}, {1000, 1000, 0}, Case.Floor);
        AddBox({-1000, 300, 0}, {1000, 320, 400}, {.BaseColor = {0.9f, 0.9f, 0.9f}, .Roughness = 1});
        Scene.Sky.Intensity = 0;
        Scene.Sun.Direction = FRotator{-40, 90, 0}.GetForwardVector();
        const TraceScene Traced(Scene);
        const FTraceEnvironment Sunny = FTraceEnvironment::Of(Scene, Traced, 1);
        const PathTracer Tracer(Traced, Sunny, {.Bounces = 2});
        // From 40 cm up, at the floor 2 m ahead, which mirrors the wall 1 m further on.
        const FVector3f Eye(0, 0, 40);
        const FVector3f Direction = glm::normalize(FVector3f(0, 200, -40));
        FVector3f Indirect(0);
        FVector3f Glossy(0);
        for (int Sample = 0; Sample < 4096; ++Sample) {
            TraceSampler Sampler(3, static_cast<std::uint32_t>(Sample));
            const FPathSample Found = Tracer.Trace(Eye, Direction, 0, Sampler);
            Indirect += Found.Indirect;
            Glossy += Found.GlossyIndirect;
        }
        ASSERT_GT(Indirect.g, 0) << Case.Name;
        EXPECT_GE(Glossy.g / Indirect.g, Case.Least) << Case.Name;
        EXPECT_LE(Glossy.g / Indirect.g, Case.Most) << Case.Name;
    }
}

// Samples beyond the first are spent where the first ones vary: in a room lit by the sky through a window, half of
// the samples again brings the picture closer to the converged one than the same samples spread evenly would, and
// the picture converges to the same light.
TEST_F(Stills, FurtherSamplesGoWhereTheNoiseIsAndKeepTheLight)
{
    AddRoomWithASmallWindow();
    // Towards the window, whose sky is plain, across walls whose light has bounced.
    const FSceneView View{.Location = {300, 250, 150}, .Rotation = {0, -115, 0}, .FieldOfView = 90, .Size = {64, 48}};
    // Without the cache, whose paths would outnumber the picture's, and with paths of a few bounces, whose noise the
    // first samples tell well; where paths follow every bounce without the cache, rare long paths make the first
    // samples a poor guide to where the noise is.
    const auto Settings = [](int Samples, float Share) {
        return FStillSettings{
            .Samples = Samples, .NoisyShare = Share, .Bounces = 4, .bDenoise = false, .bLightCache = false};
    };
    const std::optional<FStill> Reference = StillTracer::Trace(Scene, View, Settings(1024, 0));
    const std::optional<FStill> First = StillTracer::Trace(Scene, View, Settings(8, 0));
    const std::optional<FStill> Adaptive = StillTracer::Trace(Scene, View, Settings(8, 0.5f));
    const std::optional<FStill> Uniform = StillTracer::Trace(Scene, View, Settings(12, 0));
    const std::optional<FStill> Long = StillTracer::Trace(Scene, View, Settings(256, 0.5f));
    ASSERT_TRUE(Reference && First && Adaptive && Uniform && Long);

    // The further share is spent whole, as many paths as four more samples through every pixel would take.
    EXPECT_NEAR(static_cast<double>(Adaptive->Rays) / static_cast<double>(Uniform->Rays), 1, 0.1);
    const auto Compare = [&](const FStill& Each) {
        double Squares = 0;
        double Sum = 0;
        double ReferenceSum = 0;
        for (std::size_t Index = 0; Index < Each.Radiance.size(); ++Index) {
            const double Mine = Luminance(Each.Radiance[Index]);
            const double Theirs = Luminance(Reference->Radiance[Index]);
            Squares += (Mine - Theirs) * (Mine - Theirs);
            Sum += Mine;
            ReferenceSum += Theirs;
        }
        return std::pair(std::sqrt(Squares / static_cast<double>(Each.Radiance.size())), Sum / ReferenceSum);
    };
    EXPECT_LT(Compare(*Adaptive).first, Compare(*Uniform).first * 0.97);
    EXPECT_NEAR(Compare(*Long).second, 1, 0.02);
}

// A shadow ray is dimmed by every pane that it passes, whichever it meets first, and stopped by anything solid that
// casts a shadow: an opaque box, the opaque part of a cut-out, or a glowing shade, which still lets its own lamp's
// light by.
TEST_F(Stills, ShadowRaysAreDimmedByEveryPaneAndStoppedByWhatIsSolid)
{
    const FMaterialModel Pane{.Blend = EBlendMode::Translucent, .Opacity = 0.3f, .bTwoSided = true};
    const FMaterialModel Shade{.Emissive = {2, 2, 2, 1}};
    const float ThroughPane = (1 - 0.3f) * (1 - 0.04f);
    struct FCase {
        const char* Name;
        std::function<void()> Build;
        float Through;
        float ThroughToLamp;
    };
    const auto PaneAt = [&](double Height) { AddMesh(BasicShapes::Plane({200, 200}), {0, 0, Height}, Pane); };
    const FCase Cases[] = {
        {"nothing", [] {}, 1, 1},
        {"one pane", [&] { PaneAt(100); }, ThroughPane, ThroughPane},
        {"three panes",
         [&] {
             PaneAt(100);
             PaneAt(150);
             PaneAt(300);
         },
         std::pow(ThroughPane, 3.0f), std::pow(ThroughPane, 3.0f)},
        {"panes before a wall",
         [&] {
             PaneAt(100);
             PaneAt(150);
             AddBox({-50, -50, 200}, {50, 50, 220});
         },
         0, 0},
        {"a wall before panes",
         [&] {
             AddBox({-50, -50, 50}, {50, 50, 70});
             PaneAt(100);
         },
         0, 0},
        {"the open part of a cut-out",
         [&] {
             AddMesh(BasicShapes::Plane({200, 200}), {0, 0, 100},
                     {.Blend = EBlendMode::Masked, .Opacity = 0.2f, .bTwoSided = true});
             PaneAt(150);
         },
         ThroughPane, ThroughPane},
        {"a cut-out's solid part",
         [&] {
             PaneAt(50);
             AddMesh(BasicShapes::Plane({200, 200}), {0, 0, 100},
                     {.Blend = EBlendMode::Masked, .Opacity = 0.8f, .bTwoSided = true});
         },
         0, 0},
        {"a glowing shade",
         [&] {
             PaneAt(50);
             AddBox({-50, -50, 100}, {50, 50, 120}, Shade);
         },
         0, ThroughPane},
        {"a pane that casts no shadow",
         [&] {
             PaneAt(100);
             Scene.Meshes.Set(NewSceneId(), {.Mesh = std::make_shared<UStaticMesh>(BasicShapes::Plane({200, 200})),
                                             .Materials = {std::make_shared<UMaterialInterface>(Pane)},
                                             .ToWorld = FTransform{.Translation = {0, 0, 150}}.ToMatrix(),
                                             .bCastShadow = false});
         },
         ThroughPane, ThroughPane},
    };
    for (const FCase& Case : Cases) {
        Scene = {};
        Case.Build();
        const TraceScene Traced(Scene);
        for (const FVector3f& Way : {FVector3f(0, 0, 1), glm::normalize(FVector3f(0.1f, 0.05f, 1))}) {
            EXPECT_NEAR(Traced.Transmittance({0, 0, 0}, Way, 1000), Case.Through, 2e-3f) << Case.Name;
            EXPECT_NEAR(Traced.TransmittanceToLamp({0, 0, 0}, Way, 1000), Case.ThroughToLamp, 2e-3f) << Case.Name;
            // Nothing beyond the length counts.
            EXPECT_EQ(Traced.Transmittance({0, 0, 0}, Way, 40), 1) << Case.Name;
        }
    }
}

// A picture tells the rays it cast: each scene counts its own, also while another is traced, and one made where
// another stood before on the same thread.
TEST_F(Stills, EachSceneCountsItsOwnRays)
{
    AddBox({-50, -50, 100}, {50, 50, 120});
    for (int Round = 0; Round < 2; ++Round) {
        const TraceScene First(Scene);
        const TraceScene Second(Scene);
        EXPECT_TRUE(First.Reach({0, 0, 0}, {0, 0, 1}));
        EXPECT_FALSE(Second.Reach({0, 0, 0}, {0, 0, -1}));
        EXPECT_EQ(First.Transmittance({0, 0, 0}, {0, 0, 1}, 1000), 0);
        EXPECT_EQ(First.GetRayCount(), 2) << "round " << Round;
        EXPECT_EQ(Second.GetRayCount(), 1) << "round " << Round;
    }
}

TEST(LightCache, BlendsTheCellsNearAPointThatFaceItsWay)
{
    LightCache Cache(10);
    // Two places on a floor in cells side by side, lit 1 and 3, and one on the ceiling above them.
    const std::vector<LightCache::FPlace> Places = {
        {{5, 5, 0.1f}, {0, 0, 1}}, {{15, 5, 0.1f}, {0, 0, 1}}, {{5, 5, 0.2f}, {0, 0, -1}}};
    ASSERT_TRUE(Cache.Build(Places, 4, [&](const LightCache::FPlace& Place, std::uint32_t, int) {
        return FVector3f(Place.Normal.z < 0 ? 7.0f : Place.Position.x < 10 ? 1.0f : 3.0f);
    }));
    EXPECT_EQ(Cache.GetCellCount(), 3u);
    // Halfway between the two floor cells' centres, and at each of them.
    EXPECT_NEAR(Cache.Find({10, 5, 0.1f}, {0, 0, 1})->g, 2, 1e-4);
    EXPECT_NEAR(Cache.Find({5, 5, 5}, {0, 0.1f, 1})->g, 1, 1e-4);
    EXPECT_NEAR(Cache.Find({15, 5, 5}, {0, 0, 1})->g, 3, 1e-4);
    // The ceiling's cell lies in the same place and keeps its own light.
    EXPECT_NEAR(Cache.Find({5, 5, 5}, {0, 0, -1})->g, 7, 1e-4);
    // Nothing where no cell near faces the same way, nor far away or beyond the grid.
    EXPECT_FALSE(Cache.Find({5, 5, 5}, {1, 0, 0}));
    EXPECT_FALSE(Cache.Find({500, 5, 0}, {0, 0, 1}));
    EXPECT_FALSE(Cache.Find({1e9f, 5, 0}, {0, 0, 1}));
    EXPECT_FALSE(Cache.Find({std::nanf(""), 5, 0}, {0, 0, 1}));

    // Cells on either side of the origin and of the edges between the pairs of cells that are kept together, lit by
    // where they lie: halfway between two cells' centres is their mean, in any direction.
    const auto Lit = [](const LightCache::FPlace& Place, std::uint32_t, int) {
        return FVector3f(Place.Position.x + 2 * Place.Position.y + 4 * Place.Position.z);
    };
    std::vector<LightCache::FPlace> Spread;
    for (const float X : {-25.0f, -15.0f, -5.0f, 5.0f, 15.0f, 25.0f, 35.0f})
        for (const float Y : {-15.0f, -5.0f, 5.0f, 15.0f, 25.0f})
            Spread.push_back({{X, Y, 55.0f}, {0, 0, 1}});
    ASSERT_TRUE(Cache.Build(Spread, 1, Lit));
    EXPECT_EQ(Cache.GetCellCount(), Spread.size());
    for (const FVector3f& At : {FVector3f(0, 5, 55), FVector3f(20, 5, 55), FVector3f(-10, -10, 55),
                                FVector3f(10, 10, 55), FVector3f(30, 20, 55), FVector3f(-20, 0, 55)})
        EXPECT_NEAR(Cache.Find(At, {0, 0, 1})->g, At.x + 2 * At.y + 4 * 55, 1e-3) << At.x << ", " << At.y;

    const std::atomic<bool> Cancelled = true;
    EXPECT_FALSE(Cache.Build(
        Places, 1, [](const LightCache::FPlace&, std::uint32_t, int) { return FVector3f(1); }, &Cancelled));
}

// Ways towards the windows are chosen with the density that the guide gives for them: over every direction the
// density adds up to one, its mean over the directions it chooses tells the solid angle that they cover, and
// windows behind a surface are never chosen.
TEST(WindowSampler, ChoosesDirectionsWithTheDensityItGives)
{
    // Two panes of a pane's two triangles each, one in a wall ahead and one in the ceiling, and one behind.
    const auto Pane = [](FVector3f Corner, FVector3f A, FVector3f B) {
        const std::vector<FVector3f> Corners{Corner, Corner + A, Corner + A + B, Corner, Corner + A + B, Corner + B};
        return WindowSampler::Fit(Corners).value();
    };
    WindowSampler Guide;
    Guide.Add(Pane({-60, 200, 90}, {120, 0, 0}, {0, 0, 150}));
    Guide.Add(Pane({-50, -50, 270}, {100, 0, 0}, {0, 100, 0}));
    Guide.Add(Pane({-60, -200, 90}, {120, 0, 0}, {0, 0, 150}));
    const FVector3f Place(0, 0, 100);
    const FVector3f Normal = glm::normalize(FVector3f(0, 1, 1));
    WindowSampler::FWeights Weights;
    ASSERT_TRUE(Guide.Weigh(Place, Normal, Weights));

    constexpr int Count = 1 << 16;
    double Total = 0;
    int Covered = 0;
    double InverseSum = 0;
    for (int Index = 0; Index < Count; ++Index) {
        TraceSampler Sampler(3, static_cast<std::uint32_t>(Index));
        const FVector2f U = Sampler.Next2D();
        const float Z = 1 - 2 * U.x;
        const float Radius = std::sqrt(1 - Z * Z);
        const FVector3f Any(Radius * std::cos(2 * Pi * U.y), Radius * std::sin(2 * Pi * U.y), Z);
        const float Density = Guide.Pdf(Place, Any, Weights);
        Total += Density * 4 * Pi / Count;
        Covered += Density > 0;

        const FVector3f Chosen = Guide.Sample(Place, Weights, Sampler.Next1D(), Sampler.Next2D());
        EXPECT_GT(glm::dot(Chosen, FVector3f(0, 1, 1)), 0) << "the pane behind is never chosen";
        InverseSum += 1 / Guide.Pdf(Place, Chosen, Weights);
    }
    EXPECT_NEAR(Total, 1, 0.02);
    EXPECT_NEAR(InverseSum / Count, 4 * Pi * Covered / Count, 0.02 * 4 * Pi * Covered / Count);
    EXPECT_FALSE(Guide.Weigh(Place, {0, 0, -1}, Weights)) << "a floor's underside sees no window";
}

// A pixel's mean over its samples, each the light that Light gives for one uniform number, with the variance of that
// mean, as the tracer hands them to the smoothing.
template <typename FLight>
std::pair<float, float> SampledPixel(std::size_t Index, std::uint32_t Seed, int Samples, FLight&& Light)
{
    TraceSampler Sampler(static_cast<std::uint32_t>(Index), Seed);
    float Sum = 0;
    float Squares = 0;
    for (int Sample = 0; Sample < Samples; ++Sample) {
        const float Value = Light(Sampler.Next1D());
        Sum += Value;
        Squares += Value * Value;
    }
    const float Mean = Sum / Samples;
    return {Mean, std::max(Squares / Samples - Mean * Mean, 0.0f) / Samples};
}

// A flat wall in light that only one sample in ten finds, as through a gap or in the glint of a lamp: each pixel's
// mean is mostly a little dark and now and then much too bright. Smoothing takes the noise out and keeps the light
// that the rare bright samples bring, in the wall as a whole and in each patch of it, rather than making the dark
// pixels the rule.
TEST(Denoise, KeepsTheLightOfRareBrightSamples)
{
    constexpr QSize Size(192, 128);
    constexpr int Samples = 16;
    constexpr float Found = 0.1f;
    const std::size_t Count = static_cast<std::size_t>(Size.width()) * Size.height();
    FDenoiseGuides Guides{Size,
                          std::vector<FVector3f>(Count, FVector3f(0.8f)),
                          std::vector<FVector3f>(Count, FVector3f(0, 0, 1)),
                          {},
                          std::vector<float>(Count, 0.3f)};
    std::vector<FVector3f> Color(Count);
    std::vector<float> Variance(Count);
    for (std::size_t Index = 0; Index < Count; ++Index) {
        const int X = static_cast<int>(Index) % Size.width();
        const int Y = static_cast<int>(Index) / Size.width();
        Guides.Position.emplace_back(X * 0.3f, Y * 0.3f, 0);
        const auto [Mean, OfMean] =
            SampledPixel(Index, 7, Samples, [&](float Uniform) { return Uniform < Found ? 0.8f / Found : 0.0f; });
        Color[Index] = FVector3f(Mean);
        Variance[Index] = OfMean;
    }
    const std::vector<FVector3f> Raw = Color;
    Denoise(Guides, Color, Variance);
    // The whole wall, and patches of 32 x 32 pixels, keep the light they had before.
    constexpr int Patch = 32;
    const auto Light = [&](const std::vector<FVector3f>& Picture, QRect Area) {
        double Sum = 0;
        for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
            for (int X = Area.left(); X <= Area.right(); ++X)
                Sum += Picture[static_cast<std::size_t>(Y) * Size.width() + X].g;
        return Sum;
    };
    EXPECT_NEAR(Light(Color, {{}, Size}) / Light(Raw, {{}, Size}), 1, 0.006);
    for (int Top = 0; Top < Size.height(); Top += Patch)
        for (int Left = 0; Left < Size.width(); Left += Patch) {
            const QRect Area(Left, Top, Patch, Patch);
            EXPECT_NEAR(Light(Color, Area) / Light(Raw, Area), 1, 0.03) << "the patch at " << Left << ", " << Top;
        }
    double Spread = 0;
    for (const FVector3f& Each : Color)
        Spread += std::pow(Each.g - 0.8, 2);
    EXPECT_LT(std::sqrt(Spread / static_cast<double>(Count)), 0.8 * 0.08) << "the noise is mostly gone";
}

// The floor at the foot of a chair leg sees the leg close by, and its bounced light is darker than the open floor's
// beside it by less than the noise of a few samples: smoothing by light alone would bring the open floor's light in.
TEST(Denoise, KeepsAShutInPlaceApartFromTheOpenSurfaceBesideIt)
{
    constexpr QSize Size(128, 64);
    constexpr int Samples = 16;
    constexpr int ShutIn = 40;
    const std::size_t Count = static_cast<std::size_t>(Size.width()) * Size.height();
    FDenoiseGuides Guides{Size,
                          std::vector<FVector3f>(Count, FVector3f(0.8f)),
                          std::vector<FVector3f>(Count, FVector3f(0, 0, 1)),
                          {},
                          std::vector<float>(Count, 0.3f),
                          {}};
    std::vector<FVector3f> Color(Count);
    std::vector<float> Variance(Count);
    for (std::size_t Index = 0; Index < Count; ++Index) {
        const int X = static_cast<int>(Index) % Size.width();
        const int Y = static_cast<int>(Index) / Size.width();
        Guides.Position.emplace_back(X * 0.3f, Y * 0.3f, 0);
        // Darker towards the leg at the left, over the shut-in strip.
        const float Open = std::min(static_cast<float>(X) / ShutIn, 1.0f);
        Guides.Openness.push_back(Open);
        const float Truth = 0.6f + 0.4f * Open;
        const auto [Mean, OfMean] =
            SampledPixel(Index, 3, Samples, [&](float Uniform) { return Uniform < 0.2f ? 5 * Truth : 0.0f; });
        Color[Index] = FVector3f(Mean);
        Variance[Index] = OfMean;
    }
    // The ten columns nearest the leg, whose light is 0.6 to 0.7.
    const auto Edge = [&](const std::vector<FVector3f>& Picture) {
        double Sum = 0;
        for (int Y = 0; Y < Size.height(); ++Y)
            for (int X = 0; X < 10; ++X)
                Sum += Picture[static_cast<std::size_t>(Y) * Size.width() + X].g;
        return Sum / (10.0 * Size.height());
    };
    const double Truth = 0.6 + 0.4 * 4.5 / ShutIn;
    for (const float Tolerance : {0.0f, 0.1f}) {
        std::vector<FVector3f> Smoothed = Color;
        Denoise(Guides, Smoothed, Variance, {.LightTolerance = 2, .OpennessTolerance = Tolerance});
        if (Tolerance > 0)
            EXPECT_NEAR(Edge(Smoothed) / Truth, 1, 0.012) << "told apart by openness";
        else
            EXPECT_GT(Edge(Smoothed) / Truth, 1.015) << "by light alone the open surface's light comes in";
    }
}

TEST_F(Stills, ASunlitRoomIsDevelopedLikeTheViewportAndRepeatsItself)
{
    AddBox({-1000, -1000, -10}, {1000, 1000, 0}, {.BaseColor = {0.6f, 0.6f, 0.6f}, .Roughness = 0.8f});
    AddBox({0, 0, 0}, {100, 100, 100}, {.BaseColor = {0.7f, 0.2f, 0.1f}});
    const FSceneView View{.Location = {-300, -200, 250}, .Rotation = {-30, 35, 0}, .Size = {80, 48}};

    const std::optional<FStill> First = StillTracer::Trace(Scene, View, {.Samples = 4});
    const std::optional<FStill> Second = StillTracer::Trace(Scene, View, {.Samples = 4, .Threads = 1});
    ASSERT_TRUE(First && Second);
    EXPECT_EQ(First->Picture.size(), QSize(80, 48));
    EXPECT_EQ(First->Picture, Second->Picture);
    EXPECT_EQ(qAlpha(First->Picture.pixel(0, 0)), 255);
    EXPECT_GT(Luminance(First->Radiance[0]), 0) << "the sky";
}

// The eye adapts to the daylight that reaches the room, bounces included, as the viewport does: a white room, whose
// bounces bring it more light than a grey one gets through the same window, is developed with less gain; a lamp,
// however bright, is no daylight and leaves the gain as it is.
TEST_F(Stills, TheEyeAdaptsToTheDaylightOfTheRoomWithItsBouncesAndNotToLamps)
{
    const FSceneView View{.Location = {200, 200, 150}, .Rotation = {0, -90, 0}, .FieldOfView = 80, .Size = {32, 24}};
    const auto GainIn = [&](float Albedo, float Lamp) {
        Scene = {};
        // A room of 4 x 3 m with a window of 2 x 1.5 m.
        const FMaterialModel Plaster{.BaseColor = {Albedo, Albedo, Albedo}, .Roughness = 0.9f};
        AddBox({-20, -20, -20}, {420, 320, 0}, Plaster);
        AddBox({-20, -20, 270}, {420, 320, 290}, Plaster);
        AddBox({-20, -20, 0}, {0, 320, 270}, Plaster);
        AddBox({400, -20, 0}, {420, 320, 270}, Plaster);
        AddBox({0, 300, 0}, {400, 320, 270}, Plaster);
        AddBox({0, -20, 0}, {100, 0, 270}, Plaster);
        AddBox({300, -20, 0}, {400, 0, 270}, Plaster);
        AddBox({100, -20, 0}, {300, 0, 80}, Plaster);
        AddBox({100, -20, 230}, {300, 0, 270}, Plaster);
        if (Lamp > 0)
            Scene.Lights.Set(NewSceneId(), {.Emission = {.Intensity = Lamp}, .Position = {300, 150, 200}});
        const std::optional<FStill> Still =
            StillTracer::Trace(Scene, View, {.Samples = 1, .bDenoise = false, .bLightCache = false});
        return Still ? Still->DaylightScale : 0.0f;
    };
    const float Grey = GainIn(0.3f, 0);
    const float White = GainIn(0.85f, 0);
    EXPECT_GT(White, 1);
    EXPECT_LT(White, 0.8f * Grey) << "grey " << Grey;
    EXPECT_EQ(GainIn(0.85f, 50000), White);
}

// Handles, see-through parts and the fills of a selection are unlit: a drawing shows them, a photograph does not.
TEST_F(Stills, UnlitHelpersShowInADrawingButNotInAPhotograph)
{
    AddBox({-1000, -1000, -10}, {1000, 1000, 0}, {.BaseColor = {0.6f, 0.6f, 0.6f}});
    AddBox({100, -20, 30}, {110, 20, 70}, {.Shading = EShadingModel::Unlit, .BaseColor = {1, 0, 1}});
    const FSceneView View{.Location = {0, 0, 50}, .Size = {32, 32}};
    const auto CentreOf = [&] {
        const std::optional<FStill> Still = StillTracer::Trace(Scene, View, {.Samples = 2});
        return Still ? QColor(Still->Picture.pixel(16, 16)) : QColor();
    };
    EXPECT_NE(CentreOf(), QColor(255, 0, 255));
    Scene.Settings.bLit = false;
    EXPECT_EQ(CentreOf(), QColor(255, 0, 255));
}

TEST_F(Stills, APictureWithoutSizeOrCancelledGivesNothing)
{
    AddBox({0, 0, 0}, {100, 100, 100});
    EXPECT_FALSE(StillTracer::Trace(Scene, {.Size = {0, 100}}, {}));
    EXPECT_FALSE(StillTracer::Trace(Scene, {.Size = {20000, 20000}}, {}));

    const std::atomic<bool> Cancelled = true;
    EXPECT_FALSE(StillTracer::Trace(Scene, {.Location = {-300, 0, 50}, .Size = {64, 64}}, {}, nullptr, &Cancelled));

    StillTracer Running(Scene, {.Location = {-300, 0, 50}, .Size = {64, 64}}, {.Samples = 2});
    Running.Start();
    const std::optional<FStill> Done = Running.TakeResult();
    ASSERT_TRUE(Done);
    EXPECT_FLOAT_EQ(Running.GetProgress(), 1);

    // Leaving a picture in mid-trace abandons it.
    auto Abandoned = std::make_unique<StillTracer>(Scene, FSceneView{.Location = {-300, 0, 50}, .Size = {512, 512}},
                                                   FStillSettings{.Samples = 64});
    Abandoned->Start();
    Abandoned.reset();
}

} // namespace

#include "Platform/Core/Paths.h"
#include "Tests/Support/FurnishedFlat.h"
#include "Tests/Support/PictureChecks.h"

#include <QDir>

namespace {

// The flat by day and by night, kept beside the journeys' screenshots.
TEST(FurnishedStills, AreCleanByDayAndByNight)
{
    FScene Scene = FurnishedFlat::Build();
    const FSceneView View = FurnishedFlat::InsideView({480, 270});
    const QDir Folder(Paths::BinaryDir() + "/../journeys");
    Folder.mkpath(".");

    for (const bool bNight : {false, true}) {
        if (bNight) {
            Scene.Sun.Emission.Intensity = 0;
            Scene.Sky.Intensity = 0.02f;
        }
        const std::optional<FStill> Still = StillTracer::Trace(Scene, View, {.Samples = 16});
        ASSERT_TRUE(Still);
        Still->Picture.save(Folder.filePath(bNight ? "StillByNight.png" : "StillByDay.png"));
        double Sum = 0;
        for (int Y = 0; Y < Still->Picture.height(); ++Y)
            for (int X = 0; X < Still->Picture.width(); ++X)
                Sum += qGray(Still->Picture.pixel(X, Y));
        const double Mean = Sum / (Still->Picture.width() * Still->Picture.height());
        EXPECT_GT(Mean, 40) << "night " << bNight;
        // A cord or a leaf's tip thinner than a pixel may show as a dot or two.
        EXPECT_LE(CountSpeckles(Still->Picture), 4) << "night " << bNight;
    }
}

} // namespace
