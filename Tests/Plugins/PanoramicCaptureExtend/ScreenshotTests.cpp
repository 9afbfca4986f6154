#include "Platform/Core/Tasks.h"
#include "Platform/Scene/BasicShapes.h"
#include "Platform/Scene/Scene.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/CaptureExtensionMethods.h"
#include "Plugins/PanoramicCaptureExtend/ScreenshotHelper.h"
#include "Plugins/PanoramicCaptureExtend/ScreenshotUserSettings.h"
#include "Tests/Support/FileDialogAnswer.h"
#include "Tests/Support/ScratchProjectDir.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

class Screenshots : public testing::Test {
protected:
    Screenshots()
    {
        World.GetScene().Meshes.Set(NewSceneId(), {std::make_shared<UStaticMesh>(BasicShapes::Box({50, 50, 50})),
                                                   {},
                                                   FTransform{.Translation = {300, 0, 50}}.ToMatrix()});
        World.GetScene().Settings.LightQuality = 1;
        Settings.OnHasScreenshotCompleted.Add(WeakOwner::None(),
                                              [this](const QString& Path) { Completed.push_back(Path); });
        Settings.OnHasScreenshotFailed.Add(WeakOwner::None(), [this](const QString& Path) { Failed.push_back(Path); });
    }

    ~Screenshots() override
    {
        Settings.OnHasScreenshotCompleted.Clear();
        Settings.OnHasScreenshotFailed.Clear();
    }

    void RunUntil(const std::function<bool()>& Done)
    {
        for (int Frame = 0; Frame < 20'000 && !Done(); ++Frame) {
            Tasks::RunPosted();
            CoreTicker().Broadcast(1.0f / 60);
            QThread::usleep(500);
        }
        Tasks::RunPosted();
    }

    ScratchProjectDir Project;
    UWorld World;
    UScreenshotUserSettings& Settings = GetScreenshotUserSettings();
    std::vector<QString> Completed;
    std::vector<QString> Failed;
};

TEST_F(Screenshots, SettingsNameTheirSizesAndFormats)
{
    UScreenshotUserSettings Fresh;
    EXPECT_EQ(Fresh.QualityType, "1080P");
    EXPECT_EQ(Fresh.Width, 1280);
    for (const auto& [Name, Width, Height] :
         {std::tuple{"2K", 2560, 1440}, {"8K", 7680, 4320}, {"1080P", 1920, 1080}, {"6K", 1920, 1080}}) {
        Fresh.SetQualityType(Name);
        EXPECT_EQ(std::pair(Fresh.Width, Fresh.Height), std::pair(Width, Height)) << Name;
    }
    Fresh.SetImageType("webp");
    EXPECT_EQ(Fresh.GetImageType(), "WEBP");
    Fresh.SetImageType("BMP");
    EXPECT_EQ(Fresh.ImageType, EImageFormatEx::WebP);
    Fresh.ImageType = EImageFormatEx::BMP;
    EXPECT_EQ(Fresh.GetImageType(), "JPG");
}

TEST_F(Screenshots, AShotAtAViewIsWrittenWhereTheSettingsSayWhenItIsReady)
{
    const QTemporaryDir Folder;
    Settings.Width = 64;
    Settings.Height = 36;
    Settings.ImageType = EImageFormatEx::JPEG;
    Settings.SavePath = Folder.filePath("early.jpg");
    UCaptureExtensionMethods::HighScreenShotAtView(&World, EImageFormatEx::WebP, {0, 0, 50}, {}, 90);
    // Read when the picture is ready, not when it was asked for.
    Settings.ImageType = EImageFormatEx::PNG;
    Settings.SavePath = Folder.filePath("shot.png");
    RunUntil([&] { return !Completed.empty(); });

    ASSERT_EQ(Completed, std::vector{Folder.filePath("shot.png")});
    QImageReader Reader(Completed.front());
    EXPECT_EQ(Reader.format(), "png");
    EXPECT_EQ(Reader.size(), QSize(64, 36));
    RunUntil([] { return UCaptureExtensionMethods::GetRunningCount() == 0; });
    EXPECT_EQ(UCaptureExtensionMethods::GetRunningCount(), 0);
}

TEST_F(Screenshots, AShotThatCannotBeWrittenOrMadeIsReportedAsAFailure)
{
    const QTemporaryDir Folder;
    QFile Blocker(Folder.filePath("file"));
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    Settings.Width = 32;
    Settings.Height = 32;
    Settings.SavePath = Folder.filePath("file/shot.png");
    UCaptureExtensionMethods::HighScreenShotAtView(&World, EImageFormatEx::PNG, {0, 0, 50}, {}, 90);
    RunUntil([&] { return !Failed.empty(); });
    EXPECT_EQ(Failed, std::vector{Settings.SavePath});

    Settings.Width = 0;
    UCaptureExtensionMethods::HighScreenShotAtView(&World, EImageFormatEx::PNG, {0, 0, 50}, {}, 90);
    RunUntil([&] { return Failed.size() == 2; });
    EXPECT_EQ(Failed.size(), 2U);
    EXPECT_TRUE(Completed.empty());
}

} // namespace

namespace {

// The script's screenshot queue, answered by a dialog that always gives the next of Paths.
class ScreenshotQueue : public Screenshots {
protected:
    ScreenshotQueue()
    {
        Helper.Init(&World);
        Helper.OnScreenshotCallback.Add(WeakOwner::None(), [this](FScreenshotTask& Task, bool bStart) {
            Seen.push_back(
                QString("%1 %2%3").arg(bStart ? "start" : "end").arg(Task.SetFOV).arg(Task.bFailed ? " failed" : ""));
            if (!bStart)
                Ended.push_back(Task);
        });
    }

    bool Ask(EScreenshotSaveType Type, float FOV)
    {
        return Helper.Screenshot(Type, {0, 0, 50}, {}, 100, FOV, {32.7, 18.2}, 0);
    }

    UScreenshotHelper Helper;
    std::vector<QString> Seen;
    std::vector<FScreenshotTask> Ended;
};

} // namespace

TEST_F(ScreenshotQueue, TasksAreTakenNewestFirstOneAfterAnotherAndAFailureEndsItsTask)
{
    UWorld Other;
    EXPECT_FALSE(Helper.Init(&Other));
    EXPECT_FALSE(UScreenshotHelper().Screenshot(EScreenshotSaveType::No, {}, {}, 100, 90, {8, 8}, 0));
    ASSERT_TRUE(Ask(EScreenshotSaveType::No, 80));
    ASSERT_TRUE(Ask(EScreenshotSaveType::No, 90));
    RunUntil([&] { return Ended.size() == 2; });
    EXPECT_EQ(Seen, (std::vector<QString>{"start 90", "end 90", "start 80", "end 80"}));
    ASSERT_EQ(Ended.size(), 2u);
    EXPECT_EQ(QImage::fromData(QByteArray(reinterpret_cast<const char*>(Ended[1].BitmapData.data()),
                                          static_cast<qsizetype>(Ended[1].BitmapData.size())))
                  .size(),
              QSize(32, 18));
    // The queue rests a while after a picture, by its width.
    EXPECT_DOUBLE_EQ(UScreenshotHelper::RestAfter(1920), 0.9375);

    // A picture too large for memory ends at once as a failure, and the queue goes on.
    Seen.clear();
    ASSERT_TRUE(Helper.Screenshot(EScreenshotSaveType::No, {}, {}, 100, 70, {100000, 100000}, 0));
    RunUntil([&] { return Ended.size() == 3; });
    EXPECT_EQ(Seen, (std::vector<QString>{"start 70", "end 70 failed"}));
    EXPECT_TRUE(Ended[2].BitmapData.empty());
    EXPECT_EQ(Helper.GetPendingCount(), 0);
}

TEST_F(ScreenshotQueue, AFileTaskEndsWithItsPathOnlyWhenTheFileWasWritten)
{
    const QTemporaryDir Folder;
    QFile Blocker(Folder.filePath("file"));
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    for (const QString& Chosen : {Folder.filePath("shot.png"), Folder.filePath("file/shot.png")}) {
        {
            const FileDialogAnswer Choice({Chosen});
            ASSERT_TRUE(Ask(EScreenshotSaveType::PNG, 90));
        }
        const std::size_t Before = Ended.size();
        RunUntil([&] { return Ended.size() == Before + 1; });
        ASSERT_EQ(Ended.size(), Before + 1);
        const bool bWritten = QFileInfo::exists(Chosen);
        EXPECT_EQ(Ended.back().bFailed, !bWritten) << Chosen.toStdString();
        EXPECT_EQ(Ended.back().SaveFilePath, bWritten ? Chosen : QString()) << Chosen.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(Folder.filePath("shot.png")));
}
