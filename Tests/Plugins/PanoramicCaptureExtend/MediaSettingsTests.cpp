#include "Plugins/PanoramicCaptureExtend/MediaUserSettings.h"
#include "Tests/Support/ScratchProjectDir.h"

#include <gtest/gtest.h>

namespace {

TEST(MediaSettings, TheQualityGivesTheSizeAndTheBitRateForTheFrameRate)
{
    struct FCase {
        const char* Quality;
        int FrameRate;
        FIntPoint Size;
        float BitRate;
    };
    const FCase Cases[] = {{"1080p", 30, {1920, 1080}, 8e6f}, {"1080P", 31, {1920, 1080}, 12e6f},
                           {"2k", 60, {2880, 1660}, 24e6f},   {"720P", 30, {1280, 720}, 5e6f},
                           {"4K", 25, {3840, 2160}, 40e6f},   {"6K", 30, {0, 0}, 1234}};
    for (const FCase& Case : Cases) {
        UMediaUserSettings Settings;
        Settings.SetFrameRate(Case.FrameRate);
        // A name without a rate keeps the rate there was.
        Settings.BitRate = 1234;
        Settings.SetQualityType(Case.Quality);
        EXPECT_EQ(Settings.GetSize(), Case.Size) << Case.Quality;
        EXPECT_EQ(Settings.BitRate, Case.BitRate) << Case.Quality << " " << Case.FrameRate;
    }
}

// The command line may give a recording its height; the width stays the quality's.
TEST(MediaSettings, TheCommandLineReplacesTheHeightOfARecording)
{
    struct FCase {
        QStringList Arguments;
        FIntPoint Size;
    };
    const FCase Cases[] = {
        {{}, {1920, 1080}},
        {{"velora-canvas", "GameplayMediaEncoder.ResY=720"}, {1920, 720}},
        {{"-gameplaymediaencoder.resy=600", "-windowed"}, {1920, 600}},
        {{"-GameplayMediaEncoder.ResX=800"}, {1920, 1080}},
        {{"-GameplayMediaEncoder.ResY="}, {1920, 1080}},
        {{"-GameplayMediaEncoder.ResY=-4"}, {1920, 1080}},
        {{"-GameplayMediaEncoder.ResY=7.5"}, {1920, 1080}},
        {{"-GameplayMediaEncoder.ResY=tall"}, {1920, 1080}},
    };
    UMediaUserSettings Settings;
    Settings.SetQualityType("1080P");
    for (const FCase& Case : Cases)
        EXPECT_EQ(Settings.GetRecordingSize(Case.Arguments), Case.Size) << Case.Arguments.join(' ').toStdString();
}

TEST(MediaSettings, OnlyWhatWasSavedComesBack)
{
    const ScratchProjectDir Project;
    UMediaUserSettings& Settings = GetMediaUserSettings();
    Settings.SetQualityType("1080P");
    Settings.SavePath = "/films/a.mp4";
    ASSERT_TRUE(SaveMediaUserSettings());
    Settings.SetQualityType("4K");
    Settings.SetFrameRate(60);

    UMediaUserSettings Restarted;
    Restarted.LoadSaved();
    EXPECT_EQ(Restarted.QualityType, "1080P");
    EXPECT_EQ(Restarted.SavePath, "/films/a.mp4");
    EXPECT_EQ(Restarted.BitRate, 8e6f);
    EXPECT_EQ(Restarted.FrameRate, 30);
}

} // namespace
