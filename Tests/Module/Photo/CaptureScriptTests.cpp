#include "Module/Script/ScriptClasses.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Tasks.h"
#include "Platform/Scene/BasicShapes.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/Scene.h"
#include "Platform/World/Engine.h"
#include "Platform/World/World.h"
#include "Tests/Support/MainScript.h"

#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The application's level with a red box before the camera, and a script driven step by step.
class CaptureScript : public testing::Test {
protected:
    CaptureScript()
    {
        App.GetWorld()->GetScene().Meshes.Set(
            NewSceneId(), {std::make_shared<UStaticMesh>(BasicShapes::Box({50, 50, 50})),
                           {std::make_shared<UMaterialInterface>(FMaterialModel{.BaseColor = {0.8f, 0.1f, 0.1f}})},
                           FTransform{.Translation = {300, 0, 50}}.ToMatrix()});
        App.GetWorld()->GetScene().Settings.LightQuality = 1;
    }

    void Run(const QByteArray& Source)
    {
        ASSERT_TRUE(
            Script.Start(ListScriptClasses(), "const native = require('native');\n"
                                              "const steps = native.Arguments.Steps;\n"
                                              "const check = (good, what) => { if (!good) throw new Error(what); };\n" +
                                                  Source))
            << Script.Logged;
    }

    QString Step() { return Script.Step(); }

    // Frames, ten a step, until the script has seen Text; pictures are traced meanwhile on other threads.
    bool FramesUntil(const QString& Text)
    {
        for (int Round = 0; Round < 2000; ++Round) {
            if (Step().contains(Text))
                return true;
            for (int Frame = 0; Frame < 10; ++Frame)
                App.StepFrame(1.0f / 60);
            Tasks::RunPosted();
            QThread::msleep(2);
        }
        return false;
    }

    Engine App;
    SteppedScript Script;
};

// A render target of the script's own, captured and saved: the file has the target's size, after a resize.
TEST_F(CaptureScript, AScriptsRenderTargetSavesAPictureOfItsSize)
{
    const QString Path = Paths::ProjectDir() + "/Saved/capture-script.png";
    QFile::remove(Path);
    Run(QByteArray(R"(const target = native.CaptureRenderTarget.New();
        check(!target.IsInitilized() && target.GetRTT2D() === null, 'nothing before Initilize');
        let saved = '';
        target.OnSaveToDiskFinished_BP.Add((path) => { saved = path; });
        target.Initilize({X: 32, Y: 32}, {X: 0, Y: 0, Z: 50}, {Pitch: 0, Yaw: 0, Roll: 0}, 60, 100, false, true, null);
        target.ResizeRenderTarget({X: 80, Y: 40});
        target.SetScreenPercentage(50);
        const rtt = target.GetRTT2D();
        check(target.IsInitilized() && rtt.GetSizeX() === 80 && rtt.GetSizeY() === 40, 'render target');
        // Until the picture is there, a save has nothing to write.
        steps.OnStep = (out) => {
            if (!saved)
                target.SaveToDisk(')") +
        Path.toUtf8() + R"(', 6, 1, 100);
            out.value = saved ? 'saved ' + saved : 'waiting';
        };)");
    ASSERT_TRUE(FramesUntil("saved")) << Script.Logged;
    EXPECT_EQ(Step(), "saved " + Path);
    const QImage Saved(Path);
    EXPECT_EQ(Saved.size(), QSize(80, 40));
    const QColor Middle = Saved.pixelColor(40, 20);
    EXPECT_GT(Middle.red(), 2 * Middle.blue()) << "the red box fills the middle";
    EXPECT_EQ(Script.Logged, "");
}

// The newly reachable statics, by name: a camera frame's square texture, and those without a result.
TEST_F(CaptureScript, AScriptTakesACameraFrameAndTheStaticsWithoutAResult)
{
    Run(R"(const methods = native.CaptureExtensionMethods;
        const frame = methods.CaptureCameraFrame(null);
        check(frame.GetSizeX() === frame.GetSizeY() && frame.GetSizeX() % 2 === 0, 'an even square');
        methods.CubeMap2Per();
        native.PanoramaExecutor.New().Test1();
        const generator = native.CubeMapGenerator.New();
        generator.Destroy();
        steps.OnStep = (out) => { out.value = 'taken'; };)");
    EXPECT_EQ(Step(), "taken");
    EXPECT_EQ(Script.Logged, "");
}

} // namespace
