#include "Platform/Core/Tasks.h"
#include "Platform/Raster/SceneRenderer.h"
#include "Platform/Scene/BasicShapes.h"
#include "Platform/Scene/Scene.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CaptureExtensionMethods.h"
#include "Plugins/QXShader/QXShaderModule.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

// A thumbnail is drawn by the rasteriser, so it has the viewport's look also where a traced picture of a closed room
// would be dark; a size that cannot be drawn gives no pixels.
TEST(Thumbnails, AViewIsCapturedToPixelsInTheViewportsLook)
{
    FQXShaderModule::StartupModule();
    UWorld World;
    World.GetScene().Meshes.Set(
        NewSceneId(), {std::make_shared<UStaticMesh>(BasicShapes::Box({50, 50, 50})),
                       {std::make_shared<UMaterialInterface>(FMaterialModel{.BaseColor = {0.8f, 0.2f, 0.1f}})},
                       FTransform{.Translation = {300, 0, 50}}.ToMatrix()});

    std::vector<std::pair<std::vector<FColor>, FVector2D>> Got;
    const auto Keep = [&](std::vector<FColor> Pixels, FVector2D Size) { Got.emplace_back(std::move(Pixels), Size); };
    UCaptureExtensionMethods::CaptureViewToPixels(&World, {0, 0, 50}, {}, 90, 100, {128.6, 128}, Keep);
    UCaptureExtensionMethods::CaptureViewToPixels(&World, {0, 0, 50}, {}, 90, 100, {0, 128}, Keep);
    UCaptureExtensionMethods::CaptureViewToPixels(&World, {0, 0, 50}, {}, 90, 25, {128, 128.4}, Keep);
    for (int Frame = 0; Frame < 2000 && Got.size() < 3; ++Frame) {
        Tasks::RunPosted();
        CoreTicker().Broadcast(1.0f / 60);
        QThread::msleep(1);
    }
    ASSERT_EQ(Got.size(), 3U);
    const auto BySize = [&](FVector2D Size) {
        return std::ranges::find_if(Got, [&](const auto& Each) { return Each.second == Size; });
    };
    ASSERT_NE(BySize({0, 128}), Got.end());
    EXPECT_TRUE(BySize({0, 128})->first.empty());
    ASSERT_NE(BySize({128.6, 128}), Got.end());
    const std::vector<FColor>& Pixels = BySize({128.6, 128})->first;
    ASSERT_EQ(Pixels.size(), 128U * 128);

    SceneRenderer Viewport;
    const QImage Expected =
        Viewport.Render(World.GetScene(), {.Location = {0, 0, 50}, .FieldOfView = 90, .Size = {128, 128}})
            .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(Expected.isNull());
    const FColor Centre = Pixels[64 * 128 + 64];
    EXPECT_GT(Centre.R, Centre.B) << "the red box ahead";
    for (const QPoint At : {QPoint(64, 64), QPoint(10, 10), QPoint(64, 120)}) {
        const FColor Pixel = Pixels[static_cast<std::size_t>(At.y()) * 128 + At.x()];
        const QColor Seen = Expected.pixelColor(At);
        EXPECT_NEAR(Pixel.R, Seen.red(), 3) << At.x() << "," << At.y();
        EXPECT_NEAR(Pixel.G, Seen.green(), 3) << At.x() << "," << At.y();
        EXPECT_NEAR(Pixel.B, Seen.blue(), 3) << At.x() << "," << At.y();
        EXPECT_EQ(Pixel.A, 255);
    }

    // A quarter of the screen is drawn at a quarter of the size and scaled up: the box's edges blur.
    ASSERT_NE(BySize({128, 128.4}), Got.end());
    const std::vector<FColor>& Quarter = BySize({128, 128.4})->first;
    ASSERT_EQ(Quarter.size(), 128U * 128);
    const QImage Coarse =
        Viewport.Render(World.GetScene(), {.Location = {0, 0, 50}, .FieldOfView = 90, .Size = {32, 32}})
            .scaled(128, 128, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    int FromCoarse = 0;
    int FromFull = 0;
    for (int Y = 0; Y < 128; ++Y)
        for (int X = 0; X < 128; ++X) {
            const FColor Pixel = Quarter[static_cast<std::size_t>(Y) * 128 + X];
            const QColor Seen = Coarse.pixelColor(X, Y);
            FromCoarse = std::max(FromCoarse, std::abs(Pixel.R - Seen.red()));
            FromFull = std::max(FromFull, std::abs(Pixel.R - Pixels[static_cast<std::size_t>(Y) * 128 + X].R));
        }
    EXPECT_LE(FromCoarse, 3);
    EXPECT_GE(FromFull, 20);
}

} // namespace
