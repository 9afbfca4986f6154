#include "RendererFixture.h"

namespace {

using LiveView = RendererFixture;

TEST_F(LiveView, ShadesOnlyAfterAChangeAndRefinesWhileAtRest)
{
    const FSceneId Block = AddBox({-50, -50, 0}, {50, 50, 100});
    View = {.Location = {-400, 0, 200}, .Rotation = {-20, 0, 0}, .Size = {320, 240}};
    ASSERT_TRUE(Renderer.Update(Scene, View, Overlay)) << Renderer.GetError().toStdString();
    const int Quick = Renderer.GetShadedCount();
    EXPECT_FALSE(Renderer.IsSettled());
    EXPECT_FALSE(Renderer.Update(Scene, View, Overlay)) << "nothing has changed";

    Overlay.DrawLine({0, -200, 0}, {0, 200, 0}, Colors::White);
    EXPECT_TRUE(Renderer.Update(Scene, View, Overlay));
    EXPECT_EQ(Renderer.GetShadedCount(), Quick) << "lines lie over the shaded picture";
    const QImage Coarse = Renderer.GetPicture();

    int Changes = 0;
    for (int Slice = 0; Slice < 10'000 && !Renderer.IsSettled(); ++Slice)
        Changes += Renderer.Refine();
    ASSERT_TRUE(Renderer.IsSettled());
    EXPECT_GE(Changes, 1);
    EXPECT_FALSE(Renderer.Refine());
    EXPECT_NE(Renderer.GetPicture(), Coarse);
    EXPECT_FALSE(Renderer.Update(Scene, View, Overlay)) << "the finished picture stays";

    for (const auto& Change : std::initializer_list<std::function<void()>>{
             [&] { View.Rotation.Yaw += 1; },
             [&] {
                 Scene.Meshes.Set(Block, {std::make_shared<UStaticMesh>(BasicShapes::Box(FVector3f(60))), {}});
             },
             [&] {
                 Scene.Sun.Direction = FRotator{-60, 30, 0}.GetForwardVector();
             }}) {
        const int Before = Renderer.GetShadedCount();
        Change();
        EXPECT_TRUE(Renderer.Update(Scene, View, Overlay));
        EXPECT_EQ(Renderer.GetShadedCount(), Before + 1);
        EXPECT_FALSE(Renderer.IsSettled());
    }
}

// A film draws each frame from a new copy of the scene without its helpers: while the scene stays, so does the copy.
TEST_F(LiveView, ACopyWithoutHelpersOfASceneThatStaysIsNotShadedAgain)
{
    AddBox({-50, -50, 0}, {50, 50, 100});
    const FSceneId Handle = AddBox({60, -10, 0}, {80, 10, 20});
    FMeshInstance Helper = Scene.Meshes.GetEntries().at(Handle);
    Helper.bHelper = true;
    Scene.Meshes.Set(Handle, Helper);
    View = {.Location = {-400, 0, 200}, .Rotation = {-20, 0, 0}, .Size = {320, 240}};
    ASSERT_TRUE(Renderer.Update(Scene.WithoutHelpers(), View, Overlay)) << Renderer.GetError().toStdString();
    EXPECT_EQ(Scene.WithoutHelpers().Meshes.GetEntries().size(), 1U);
    EXPECT_FALSE(Renderer.Update(Scene.WithoutHelpers(), View, Overlay)) << "nothing has changed";

    AddBox({-50, 60, 0}, {-30, 80, 20});
    EXPECT_TRUE(Renderer.Update(Scene.WithoutHelpers(), View, Overlay)) << "the scene changed";
    EXPECT_NE(Scene.WithoutHelpers().Meshes.GetRevision(), Scene.Meshes.GetRevision());
}

} // namespace
