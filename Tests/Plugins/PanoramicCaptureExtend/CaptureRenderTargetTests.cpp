#include "Platform/Core/Tasks.h"
#include "Platform/Scene/BasicShapes.h"
#include "Platform/World/LoadingChecks.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CaptureImageWriter.h"
#include "Plugins/PanoramicCaptureExtend/CaptureRenderTarget.h"
#include "Tests/Support/ScratchProjectDir.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class Captures : public testing::Test {
protected:
    Captures()
    {
        World.GetScene().Meshes.Set(
            NewSceneId(), {std::make_shared<UStaticMesh>(BasicShapes::Box({50, 50, 50})),
                           {std::make_shared<UMaterialInterface>(FMaterialModel{.BaseColor = {0.8f, 0.2f, 0.1f}})},
                           FTransform{.Translation = {300, 0, 50}}.ToMatrix()});
        Target.SetTraceSettings(FStillSettings{.Samples = 2, .Bounces = 1});
    }

    // One frame of the application: posted tasks, then the tickers.
    void Frame()
    {
        Tasks::RunPosted();
        CoreTicker().Broadcast(1.0f / 60);
    }

    // Frames until the capture is finished, waiting for the tracer where it works; each frame's state goes to States.
    int FramesUntilFinished(std::vector<ECaptureState>* States = nullptr)
    {
        int Frames = 0;
        bool bFinished = false;
        const DelegateHandle Handle =
            Target.OnCaptureFinished.Add(WeakOwner::None(), [&](UCaptureRenderTarget*) { bFinished = true; });
        for (; !bFinished && Frames < 10'000; ++Frames) {
            Frame();
            if (States)
                States->push_back(Target.GetState());
            if (Target.GetState() == ECaptureState::Renderered)
                QThread::msleep(2);
        }
        Target.OnCaptureFinished.Remove(Handle);
        return Frames;
    }

    // Frames until a file of the target has been written or refused.
    std::optional<QString> WaitForSave()
    {
        std::optional<QString> Written;
        bool bDone = false;
        Target.OnSaveToDiskFinished.Add(WeakOwner::None(), [&](const QString& Path) { Written = Path, bDone = true; });
        Target.OnSaveToDiskFailed.Add(WeakOwner::None(), [&](const QString&) { bDone = true; });
        for (int Frames = 0; !bDone && Frames < 5000; ++Frames) {
            Frame();
            QThread::msleep(1);
        }
        Target.OnSaveToDiskFinished.Clear();
        Target.OnSaveToDiskFailed.Clear();
        return Written;
    }

    ScratchProjectDir Project;
    UWorld World;
    UCaptureRenderTarget Target{&World};
};

TEST_F(Captures, WarmUpThenTraceOneFinishedPictureAndCaptureAgainWithoutWarmingUp)
{
    EXPECT_FALSE(Target.IsInitilized());
    std::vector<ECaptureState> Seen;
    Target.OnWarmupFinished.Add(WeakOwner::None(), [&](UCaptureRenderTarget*) { Seen.push_back(Target.GetState()); });
    Target.Initilize({64, 48}, {0, 0, 60}, {}, 90, 100, false, true);
    EXPECT_TRUE(Target.IsInitilized());
    EXPECT_GE(FramesUntilFinished(), UCaptureRenderTarget::WarmupFrameCount + 2 + 1 + 1);
    EXPECT_EQ(Seen, std::vector{ECaptureState::Warmup});

    const std::vector<FColor> Pixels = Target.ReadPixels();
    ASSERT_EQ(Pixels.size(), 64U * 48);
    const FColor Centre = Pixels[24 * 64 + 32];
    EXPECT_GT(Centre.R, Centre.B) << "the red box ahead";
    EXPECT_TRUE(std::ranges::all_of(Pixels, [](const FColor& Each) { return Each.A == 255; }));

    // The tracer may take any number of frames on a busy machine; what must not come back is the warm-up.
    std::vector<ECaptureState> StatesAgain;
    Target.Capture(15);
    EXPECT_GE(FramesUntilFinished(&StatesAgain), 15 + 1 + 1);
    EXPECT_EQ(std::ranges::count(StatesAgain, ECaptureState::Warmup), 0);
    EXPECT_EQ(Seen.size(), 1U);
}

// A script pauses the world while it films; what is still loading is waited for, so that it is in the picture.
TEST_F(Captures, APausedWorldIsStillPicturedButNotBeforeWhatIsLoadingHasCome)
{
    Target.SetWorldPause(true);
    auto bLoading = std::make_shared<bool>(true);
    LoadingChecks::Add(bLoading, [Flag = bLoading.get()] { return *Flag; });
    Target.Initilize({32, 32}, {0, 0, 60}, {}, 90, 100, false, true);
    for (int Count = 0; Count < 200; ++Count)
        Frame();
    EXPECT_EQ(Target.GetState(), ECaptureState::Renderered);
    *bLoading = false;
    EXPECT_LT(FramesUntilFinished(), 10'000);
    EXPECT_EQ(Target.GetState(), ECaptureState::Finished);
    EXPECT_EQ(Target.ReadPixels().size(), 32U * 32);
    bLoading.reset();
    EXPECT_FALSE(LoadingChecks::IsLoading()) << "a check ends with its owner";
}

TEST_F(Captures, AtOnceEvenWithoutWarmUpFramesAndAfterASecondStart)
{
    Target.Initilize({32, 32}, {0, 0, 60}, {}, 90, 100, false, false);
    Target.Initilize({32, 32}, {0, 0, 60}, {}, 90, 50, false, false);
    EXPECT_LT(FramesUntilFinished(), 1000);
    Target.Capture(0);
    EXPECT_LT(FramesUntilFinished(), 1000);
    EXPECT_EQ(Target.ReadPixels().size(), 32U * 32);
}

TEST_F(Captures, WithoutAPictureNothingIsDrawnResizedOrSaved)
{
    Target.ResizeRenderTarget({100, 100});
    Target.SaveToDisk({}, ECaptureCubeFace::CubeFace_MAX, EImageFormatEx::PNG, 100);
    EXPECT_EQ(Target.GetSize(), FIntPoint(0, 0));
    for (const FIntPoint& Size : {FIntPoint(0, 100), FIntPoint(100000, 100000)}) {
        Target.Initilize(Size, {}, {}, 90, 100, false, true);
        for (int Count = 0; Count < 50; ++Count)
            Frame();
        EXPECT_NE(Target.GetState(), ECaptureState::Finished);
        EXPECT_TRUE(Target.ReadPixels().empty());
    }
    Target.Initilize({40, 20}, {}, {}, 0, 100, false, true);
    EXPECT_TRUE(Math::IsFinite(Target.GetProjection()[0]));
    Target.ResizeRenderTarget({20, 20});
    EXPECT_DOUBLE_EQ(Target.GetProjection()[1][1], Target.GetProjection()[0][0]);
}

TEST_F(Captures, SavesInTheChosenFormatAndNeverLeavesABrokenFile)
{
    Target.Initilize({48, 32}, {0, 0, 60}, {}, 90, 100, false, true);
    FramesUntilFinished();
    const QTemporaryDir Folder;

    struct FCase {
        EImageFormatEx Format;
        const char* Name;
        QByteArray Reads;
    };
    for (const FCase& Case :
         {FCase{EImageFormatEx::PNG, "shot.png", "png"}, FCase{EImageFormatEx::JPEG, "new/folder/shot.jpg", "jpeg"},
          FCase{EImageFormatEx::WebP, "shot.webp", "webp"}}) {
        const QString Path = Folder.filePath(Case.Name);
        Target.SaveToDiskAsync(Path, ECaptureCubeFace::CubeFace_MAX, Case.Format, 80);
        EXPECT_EQ(WaitForSave(), Path);
        QImageReader Reader(Path);
        EXPECT_EQ(Reader.format(), Case.Reads) << Case.Name;
        EXPECT_EQ(Reader.size(), QSize(48, 32)) << Case.Name;
    }

    // The default file takes the extension of its format.
    Target.SaveToDisk({}, ECaptureCubeFace::CubeFace_MAX, EImageFormatEx::JPEG, 90);
    const std::optional<QString> Default = WaitForSave();
    ASSERT_TRUE(Default);
    EXPECT_TRUE(Default->endsWith(".jpg")) << Default->toStdString();
    EXPECT_TRUE(QFile::exists(*Default));

    // A format without an encoder leaves the older picture alone, and says so.
    const QString Old = Folder.filePath("shot.png");
    const qint64 OldSize = QFile(Old).size();
    Target.SaveToDisk(Old, ECaptureCubeFace::CubeFace_MAX, EImageFormatEx::Invalid, 100);
    EXPECT_FALSE(WaitForSave());
    EXPECT_EQ(QFile(Old).size(), OldSize);

    QFile Blocker(Folder.filePath("file"));
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    Target.SaveToDisk(Folder.filePath("file/under/a/file.png"), ECaptureCubeFace::CubeFace_MAX, EImageFormatEx::PNG,
                      100);
    EXPECT_FALSE(WaitForSave());
}

} // namespace
