#include "Platform/Core/Console.h"
#include "Platform/Core/Tasks.h"
#include "Platform/Scene/BasicShapes.h"
#include "Platform/Scene/Scene.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/MediaEncoder.h"
#include "Plugins/PanoramicCaptureExtend/MediaUserSettings.h"
#include "Plugins/PanoramicCaptureExtend/VideoCaptureRecord.h"
#include "Plugins/QXShader/QXShaderModule.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// What the system's probe reads of a file, "key=value" a line.
QMap<QString, QString> Probe(const QString& Path)
{
    QProcess Process;
    Process.start("ffprobe", {"-v", "error", "-show_entries",
                              "stream=codec_name,width,height,r_frame_rate,nb_read_frames:format=duration",
                              "-count_frames", "-of", "default=nw=1", Path});
    Process.waitForFinished(30000);
    QMap<QString, QString> Values;
    for (const QString& Line : QString::fromUtf8(Process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        const QString Key = Line.section('=', 0, 0);
        Values[Values.contains(Key) ? Key + "2" : Key] = Line.section('=', 1);
    }
    Values["errors"] = QString::fromUtf8(Process.readAllStandardError()).trimmed();
    return Values;
}

// A picture that changes from frame to frame, so that the encoder has something to do.
QImage MovingPicture(int Frame, QSize Size)
{
    QImage Picture(Size, QImage::Format_ARGB32);
    Picture.fill(QColor(20, 40, 60));
    for (int Y = 0; Y < Size.height(); ++Y)
        for (int X = (Frame * 4) % Size.width(); X < std::min(Size.width(), (Frame * 4) % Size.width() + 16); ++X)
            Picture.setPixel(X, Y, qRgb(230, 200, 40));
    return Picture;
}

std::vector<FMediaPacket> Encode(MediaEncoder& Encoder, QSize Size, int FrameRate, int Frames)
{
    std::vector<FMediaPacket> Packets;
    EXPECT_TRUE(Encoder.Open(Size.width(), Size.height(), FrameRate, 2'000'000,
                             [&](FMediaPacket&& Packet) { Packets.push_back(std::move(Packet)); }));
    for (int Frame = 0; Frame < Frames; ++Frame) {
        const std::int64_t Time = Frame * MediaTicksPerSecond / FrameRate;
        const QImage Picture = MovingPicture(Frame, Size);
        EXPECT_TRUE(Encoder.EncodeFrame(Picture.constBits(), Picture.width(), Picture.height(),
                                        static_cast<int>(Picture.bytesPerLine()), Time));
        EXPECT_TRUE(Encoder.EncodeSilenceUntil(Time + MediaTicksPerSecond / FrameRate));
    }
    Encoder.Drain();
    // As a recording keeps them: in time, from the first picture on.
    std::ranges::stable_sort(Packets, {},
                             [](const FMediaPacket& Packet) { return std::pair(Packet.Time, !Packet.IsVideo()); });
    std::erase_if(Packets, [](const FMediaPacket& Packet) { return Packet.Time < 0; });
    return Packets;
}

} // namespace

TEST(VideoFiles, ProbeReadsTheSizeRateAndLengthThatWereSet)
{
    if (QStandardPaths::findExecutable("ffprobe").isEmpty())
        GTEST_FAIL() << "ffprobe is needed";
    struct FCase {
        QSize Size;
        int FrameRate;
        int Frames;
    };
    for (const FCase& Case : {FCase{{320, 240}, 30, 69}, FCase{{256, 144}, 24, 48}}) {
        QTemporaryDir Folder;
        const QString Path = Folder.filePath("take.mp4");
        MediaEncoder Encoder;
        const std::vector<FMediaPacket> Packets = Encode(Encoder, Case.Size, Case.FrameRate, Case.Frames);
        ASSERT_TRUE(WriteMp4(Path, Encoder.GetSettings(), Packets));

        const auto Read = Probe(Path);
        EXPECT_EQ(Read["codec_name"], "h264");
        EXPECT_EQ(Read["codec_name2"], "aac");
        EXPECT_EQ(Read["width"].toInt(), Case.Size.width());
        EXPECT_EQ(Read["height"].toInt(), Case.Size.height());
        EXPECT_EQ(Read["r_frame_rate"], QString("%1/1").arg(Case.FrameRate));
        EXPECT_EQ(Read["nb_read_frames"].toInt(), Case.Frames);
        EXPECT_NEAR(Read["duration"].toDouble(), double(Case.Frames) / Case.FrameRate, 0.05);
        EXPECT_EQ(Read["errors"], "");
        EXPECT_FALSE(QFile::exists(Path + ".part"));
    }
}

TEST(VideoFiles, OddSizesAreMadeEvenAndNoSizeIsRefused)
{
    MediaEncoder Encoder;
    EXPECT_FALSE(Encoder.Open(0, 0, 30, 1000, {}));
    EXPECT_FALSE(Encoder.Open(320, 240, 0, 1000, {}));
    EXPECT_FALSE(Encoder.IsOpen());
    ASSERT_TRUE(Encoder.Open(321, 239, 30, 1000, {}));
    EXPECT_EQ(Encoder.GetSettings().Width, 322);
    EXPECT_EQ(Encoder.GetSettings().Height, 240);
}

TEST(VideoFiles, AFailedOrAbandonedWriteLeavesTheOldFileAlone)
{
    QTemporaryDir Folder;
    const QString Path = Folder.filePath("take.mp4");
    QFile Old(Path);
    ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
    Old.write("old");
    Old.close();
    QString Error;
    EXPECT_FALSE(WriteMp4(Path, {}, {}, &Error));
    EXPECT_FALSE(Error.isEmpty());
    EXPECT_FALSE(WriteMp4(Folder.filePath("missing/take.mp4"), FMediaStreamSettings{.Width = 2, .Height = 2},
                          {FMediaPacket{.Data = "x", .bKeyFrame = true}}, &Error));
    EXPECT_EQ(QFileInfo(Path).size(), 3);

    // A film let go of while it is written is neither put in place nor left half written beside it.
    MediaEncoder Encoder;
    const std::vector<FMediaPacket> Packets = Encode(Encoder, {160, 96}, 30, 30);
    const std::atomic<bool> Abandoned = true;
    Error.clear();
    EXPECT_FALSE(WriteMp4(Path, Encoder.GetSettings(), Packets, &Error, &Abandoned));
    EXPECT_FALSE(Error.isEmpty());
    EXPECT_EQ(QFileInfo(Path).size(), 3);
    EXPECT_FALSE(QFile::exists(Path + ".part"));
}

namespace {

class Recordings : public testing::Test {
protected:
    Recordings()
    {
        FQXShaderModule::StartupModule();
        World.GetScene().Meshes.Set(
            NewSceneId(), {std::make_shared<UStaticMesh>(BasicShapes::Box({50, 50, 50})),
                           {std::make_shared<UMaterialInterface>(FMaterialModel{.BaseColor = {0.8f, 0.2f, 0.1f}})},
                           FTransform{.Translation = {300, 0, 50}}.ToMatrix()});
        Settings.SetQualityType("720P");
        Settings.SetFrameRate(30);
        Settings.SavePath = Folder.filePath("film.mp4");
        Recorder.OnVideoStarting.Add(&Recorder, [this] { ++Starts; });
        Recorder.OnVideoFinished.Add(&Recorder, [this] { ++Finishes; });
    }
    ~Recordings() override
    {
        Settings.SetQualityType(SavedQuality);
        Settings.SetFrameRate(SavedRate);
        Settings.SavePath = SavedPath;
    }

    void Frames(int Count)
    {
        for (int Frame = 0; Frame < Count; ++Frame)
            CoreTicker().Broadcast(1.0f / 60);
    }

    // Frames until the camera has settled and packets flow; the next frame is the film's first.
    void UntilStarted()
    {
        const int Before = Starts;
        for (int Frame = 0; Frame < 600 && Starts == Before; ++Frame)
            Frames(1);
        ASSERT_GT(Starts, Before);
    }

    // Frames until the path has ended and its file is written on the saving thread, at most a minute of frames.
    void UntilFinished()
    {
        QElapsedTimer Clock;
        Clock.start();
        for (int Frame = 0; Frame < 1800 && Finishes == 0 && Clock.elapsed() < 120'000;) {
            Frames(1);
            if (Recorder.GetVideoCapture()->IsActive())
                ++Frame;
            else
                QThread::msleep(1);
        }
    }

    static FVideoTimelineKeys Key(float Time, double X) { return {Time, {X, 0, 120}, FRotator{}}; }

    UMediaUserSettings& Settings = GetMediaUserSettings();
    const QString SavedQuality = Settings.QualityType;
    const int SavedRate = Settings.FrameRate;
    const QString SavedPath = Settings.SavePath;
    QTemporaryDir Folder;
    UWorld World;
    UVideoCaptureRecord Recorder{&World};
    int Starts = 0;
    int Finishes = 0;
};

} // namespace

TEST_F(Recordings, APathIsFilmedAtTheSetSizeAndRateAndASecondFollowsItsOwnPath)
{
    const std::vector<double> Centres = {0, 200};
    for (int Take = 0; Take < 2; ++Take) {
        Finishes = 0;
        Settings.SavePath = Folder.filePath(QString("take%1.mp4").arg(Take));
        const double From = Take == 0 ? 0 : -300;
        ASSERT_TRUE(Recorder.Start({.keysInfo = {Key(0, From), Key(2, From + 100)}, .bTrackPawn = false}));
        EXPECT_FALSE(Recorder.Start({}));
        UntilFinished();
        ASSERT_EQ(Finishes, 1);
        EXPECT_EQ(Starts, Take + 1);
        EXPECT_EQ(Recorder.GetState(), UVideoCaptureRecord::EState::Stopped);
        ASSERT_TRUE(Recorder.GetLastSave().bSaved) << Recorder.GetLastSave().Error.toStdString();
        EXPECT_EQ(Recorder.GetVideoCapture()->mEyeLocation, FVector(From + 100, 0, 120));

        const auto Read = Probe(Settings.SavePath);
        EXPECT_EQ(Read["width"].toInt(), 1280);
        EXPECT_EQ(Read["height"].toInt(), 720);
        EXPECT_EQ(Read["r_frame_rate"], "30/1");
        EXPECT_NEAR(Read["duration"].toDouble(), 2.3, 0.05);
        EXPECT_EQ(Read["errors"], "");
    }
}

TEST_F(Recordings, APauseLeavesNoGapAndTheFilmGoesOnFromAKeyFrame)
{
    ASSERT_TRUE(Recorder.Start({.bTrackPawn = false}));
    // A pause before anything was recorded is still a pause.
    EXPECT_TRUE(Recorder.Pause(true));
    EXPECT_TRUE(Recorder.Pause(false));
    EXPECT_EQ(Recorder.GetState(), UVideoCaptureRecord::EState::Recording);
    UntilStarted();
    Frames(45);
    EXPECT_TRUE(Recorder.Pause(true));
    EXPECT_TRUE(Recorder.Pause(true));
    Frames(30);
    EXPECT_TRUE(Recorder.Pause(false));
    Frames(30);
    Recorder.Stop();
    EXPECT_FALSE(Recorder.Pause(true));

    const std::vector<FMediaPacket> Kept = Recorder.CopyBuffer();
    std::int64_t Expected = 0;
    std::vector<bool> KeyFrames;
    for (const FMediaPacket& Packet : Kept) {
        if (!Packet.IsVideo())
            continue;
        if (std::abs(Packet.Time - Expected) > 1) {
            ADD_FAILURE() << "a gap at " << Expected << " to " << Packet.Time;
            break;
        }
        KeyFrames.push_back(Packet.bKeyFrame);
        Expected = Packet.Time + Packet.Duration;
    }
    // 45 frames before the pause, 30 after it.
    ASSERT_EQ(KeyFrames.size(), 75u);
    const bool bAfterPause = KeyFrames[45];
    EXPECT_TRUE(bAfterPause);
    ASSERT_TRUE(Recorder.Save(60));
    Recorder.WaitForSave();
    ASSERT_TRUE(Recorder.GetLastSave().bSaved);
    const auto Read = Probe(Settings.SavePath);
    EXPECT_EQ(Read["errors"], "");
    EXPECT_NEAR(Read["duration"].toDouble(), 75.0 / 30, 0.05);
}

TEST_F(Recordings, TheBufferKeepsItsLengthAndSaveCutsBackFromItsEnd)
{
    ASSERT_TRUE(Recorder.Start({.RingBufferDurationSecs = 2, .bTrackPawn = false}));
    UntilStarted();
    Frames(150);
    // The frames drawn last may still be being encoded.
    Recorder.GetVideoCapture()->Flush();
    const std::vector<FMediaPacket> Kept = Recorder.CopyBuffer();
    ASSERT_FALSE(Kept.empty());
    EXPECT_TRUE(Kept.front().IsVideo() && Kept.front().bKeyFrame);
    const double Span = double(Kept.back().Time + Kept.back().Duration - Kept.front().Time) / MediaTicksPerSecond;
    EXPECT_GE(Span, 2.0);
    EXPECT_LE(Span, 3.0);
    Recorder.Stop();

    // Long after the stop, a save still takes the last second of the recording.
    Frames(60);
    ASSERT_TRUE(Recorder.Save(1));
    Recorder.WaitForSave();
    ASSERT_TRUE(Recorder.GetLastSave().bSaved);
    EXPECT_NEAR(Probe(Settings.SavePath)["duration"].toDouble(), 1.0, 0.05);
    ASSERT_TRUE(Recorder.Save(0));
    Recorder.WaitForSave();
    EXPECT_FALSE(Recorder.GetLastSave().bSaved);
}

TEST_F(Recordings, AQualityWithoutASizeIsRefusedAndTheFrameRateCapIsRestored)
{
    // The engine declares the cap; a test without the engine declares its own.
    static std::optional<ConsoleVariable> Declared;
    if (!Console::FindVariable("t.MaxFPS"))
        Declared.emplace("t.MaxFPS", 0, "The most frames a second.");
    ConsoleVariable* Cap = Console::FindVariable("t.MaxFPS");
    ASSERT_TRUE(Cap);
    Cap->Set(45);
    Settings.QualityType = "8K";
    EXPECT_FALSE(Recorder.Start({.bTrackPawn = false}));
    EXPECT_EQ(Recorder.GetState(), UVideoCaptureRecord::EState::Stopped);
    Settings.SetQualityType("720P");
    ASSERT_TRUE(Recorder.Start({.bTrackPawn = false}));
    EXPECT_EQ(Cap->GetNumber(), 30);
    Frames(5);
    Recorder.Stop();
    EXPECT_EQ(Cap->GetNumber(), 45);
    Cap->Set(0);
}
