#include "RendererFixture.h"

#include <gmock/gmock.h>

namespace {

using Broken = RendererFixture;

TEST_F(Broken, MeshesDrawWhatIsSoundInThem)
{
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    const FMaterialModel Red{.Shading = EShadingModel::Unlit, .BaseColor = {1, 0, 0}};
    AddBox({-50, -50, 0}, {50, 50, 100}, Red);

    FMeshData Damaged = BasicShapes::Sphere(40);
    Damaged.Vertices[Damaged.Vertices.size() / 2].Position.y = NaN;
    Damaged.Indices.insert(Damaged.Indices.end(), {0, 0, 1, 5, 6, 1'000'000, 7});
    const auto Add = [&](FMeshData Data, const FMatrix& ToWorld) {
        Scene.Meshes.Set(NewSceneId(), {std::make_shared<UStaticMesh>(std::move(Data)), {}, ToWorld});
    };
    Add(std::move(Damaged), FTransform{.Translation = {0, 150, 50}}.ToMatrix());
    Add({}, FMatrix(1));
    Add(BasicShapes::Box(FVector3f(30)), FTransform{.Translation = {0, -150, 50}, .Scale3D = FVector(0)}.ToMatrix());
    Add(BasicShapes::Box(FVector3f(30)), FMatrix(NaN));

    View = {.Location = {-400, 0, 300}, .Rotation = {-30, 0, 0}, .Size = {320, 240}};
    Render();
    EXPECT_EQ(ColorAt({-50, 0, 50}), QColor(255, 0, 0));
    EXPECT_GT(BrightnessAt({-40, 150, 50}), 40) << "the damaged sphere is lit";
}

TEST_F(Broken, AViewWithoutSizeOrPlaceShowsNothingAndHarmsNothing)
{
    AddBox({-50, -50, 0}, {50, 50, 100});
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    const FSceneView Sound{.Location = {-400, 0, 300}, .Rotation = {-30, 0, 0}, .Size = {320, 240}};
    FSceneView Unplaced = Sound;
    Unplaced.Location.x = NaN;
    for (const FSceneView& Useless : {FSceneView{.Size = {0, 240}}, FSceneView{.Size = {320, 0}}, Unplaced}) {
        EXPECT_TRUE(Renderer.Render(Scene, Useless).isNull());
        EXPECT_FALSE(Renderer.Update(Scene, Useless, {}));
        EXPECT_EQ(Renderer.GetError(), "");
    }
    View = Sound;
    Render();
    EXPECT_EQ(Picture.size(), QSize(320, 240));
}

// Each test has a process of its own, so the driver reads the setting before its first context.
TEST_F(Broken, AnOldOpenGLIsNamedInPlainWords)
{
    qputenv("MESA_GL_VERSION_OVERRIDE", "3.1");
    AddBox({-50, -50, 0}, {50, 50, 100});
    EXPECT_TRUE(Renderer.Render(Scene, {.Location = {-400, 0, 0}, .Size = {320, 240}}).isNull());
    EXPECT_THAT(Renderer.GetError().toStdString(), testing::HasSubstr("OpenGL 3.3"));
    EXPECT_FALSE(Renderer.Update(Scene, {.Location = {-300, 0, 0}, .Size = {320, 240}}, {}));
}

} // namespace
