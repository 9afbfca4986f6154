#include "Platform/Raster/SceneRenderer.h"
#include "Platform/World/HitResult.h"
#include "Plugins/QXShader/QXShaderModule.h"
#include "Tests/Support/Obstacles.h"

#include <QImage>

namespace {

// Blocks of flat colours that hide each other, so that each pixel of a picture says which block it shows.
class Picking : public testing::Test {
protected:
    Picking()
    {
        FQXShaderModule::StartupModule();
        World.GetScene().Settings = {.bAntiAliasing = false, .bLit = false};
        const FBox Blocks[] = {{{-400.3, -300.7, -20}, {400.1, 300.9, 0}},
                               {{-120.4, -80.2, 0}, {60.6, 90.3, 110.7}},
                               {{40.9, -150.1, 0}, {130.3, 20.8, 180.2}},
                               {{-60.7, 60.4, 110.7}, {10.2, 130.6, 150.1}},
                               {{-250.2, 100.5, 0}, {-170.4, 230.1, 40.3}}};
        for (const FBox& Box : Blocks) {
            UStaticMeshComponent* Block = SpawnBlock(World, Box);
            const float Hue = static_cast<float>(Palette.size()) / std::size(Blocks);
            const QColor Color = QColor::fromHsvF(Hue, 0.8f, 0.9f);
            Block->SetMaterial(0, std::make_shared<UMaterialInterface>(FMaterialModel{
                                      .Shading = EShadingModel::Unlit, .BaseColor = FLinearColor::FromQColor(Color)}));
            Palette.emplace_back(Block, Color);
        }
    }

    const UPrimitiveComponent* ShownAt(const QImage& Picture, int X, int Y) const
    {
        const QColor Pixel = Picture.pixelColor(X, Y);
        const auto Distance = [&](const QColor& Color) {
            return std::abs(Color.red() - Pixel.red()) + std::abs(Color.green() - Pixel.green()) +
                   std::abs(Color.blue() - Pixel.blue());
        };
        for (const auto& [Block, Color] : Palette)
            if (Distance(Color) < 12)
                return Block;
        return nullptr;
    }

    // The pointer at the centre of each device pixel, traced as the input module traces it.
    void ExpectPictureAgreesWithTraces(const FSceneView& View)
    {
        const QImage Picture = Renderer.Render(World.GetScene(), View);
        ASSERT_EQ(Picture.size(), View.GetDeviceSize()) << Renderer.GetError().toStdString();
        int Compared = 0;
        int Disagreed = 0;
        std::set<const UPrimitiveComponent*> Seen;
        for (int Y = 1; Y < Picture.height(); Y += 2) {
            for (int X = 1; X < Picture.width(); X += 2) {
                const FVector2D Pointer = (FVector2D(X, Y) + 0.5) / View.DevicePixelRatio;
                const FViewRay Ray = View.Deproject(Pointer);
                const std::optional<FHitResult> Hit =
                    World.LineTraceSingle(View.GetPickRay(Pointer).Origin, Ray.Origin + Ray.Direction * 1e6,
                                          FCollisionQuery::ByObjectTypes({ECollisionChannel::Element}));
                const UPrimitiveComponent* Shown = ShownAt(Picture, X, Y);
                ++Compared;
                Disagreed += (Hit ? Hit->Component : nullptr) != Shown;
                Seen.insert(Shown);
            }
        }
        EXPECT_EQ(Seen.size(), Palette.size() + 1) << "every block and the background are in sight";
        // A pointer that is off by half a pixel disagrees along every edge, some hundreds of times.
        EXPECT_LE(Disagreed, Compared / 2000) << "of " << Compared;
    }

    UWorld World;
    SceneRenderer Renderer;
    std::vector<std::pair<const UPrimitiveComponent*, QColor>> Palette;
};

TEST_F(Picking, WhatThePictureShowsUnderThePointerIsWhatTheTraceHits)
{
    const FSceneView Perspective{
        .Location = {-520.3, -410.6, 390.2}, .Rotation = {-33, 38, 0}, .FieldOfView = 70, .Size = {320, 200}};
    const FSceneView Plan{.Location = {-30.7, 10.3, 1000},
                          .Rotation = {-90, 0, 0},
                          .ProjectionMode = ECameraProjectionMode::Orthographic,
                          .OrthoWidth = 900.5,
                          .Size = {300, 220}};
    for (const double Scale : {1.0, 2.0}) {
        for (FSceneView View : {Perspective, Plan}) {
            View.DevicePixelRatio = Scale;
            SCOPED_TRACE(testing::Message() << (View.IsPerspective() ? "perspective" : "plan") << " at " << Scale);
            ExpectPictureAgreesWithTraces(View);
        }
    }
}

} // namespace
