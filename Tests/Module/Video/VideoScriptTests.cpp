#include "Module/Script/ScriptClasses.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Scene/BasicShapes.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/Scene.h"
#include "Platform/World/Engine.h"
#include "Platform/World/World.h"
#include "Plugins/PanoramicCaptureExtend/MediaUserSettings.h"
#include "Plugins/PanoramicCaptureExtend/VideoCaptureRecord.h"
#include "Plugins/QXShader/QXShaderModule.h"
#include "Tests/Support/FileDialogAnswer.h"
#include "Tests/Support/MainScript.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// A script records by name: options with keys, the refusals of a second start and of a pause while stopped, the
// events, and a save after the stop.
constexpr char RecordScript[] = R"(const native = require('native');
const check = (good, what) => { if (!good) throw new Error(what); };
const recorder = native.VideoCaptureRecord.New();
const keys = [{time: 0, location: {X: 0, Y: 0, Z: 120}, rotation: {Pitch: 0, Yaw: 0, Roll: 0}},
              {time: 2, location: {X: 100, Y: 0, Z: 120}, rotation: {Pitch: 0, Yaw: 30, Roll: 0}}];
const token = recorder.OnVideoFinished.Add(() => {});
recorder.OnVideoStarting.Add(() => {});
check(recorder.Start({RingBufferDurationSecs: 10, keysInfo: keys, bTrackPawn: false}), 'start');
check(!recorder.Start({}), 'second start');
check(recorder.Pause(true) && recorder.Pause(false), 'pause and resume');
recorder.Stop();
check(!recorder.Pause(true), 'pause while stopped');
check(recorder.Save(5), 'save');
recorder.OnVideoFinished.Remove(token);
recorder.Destroy();
)";

TEST(VideoScript, AScriptRecordsByName)
{
    const Engine App;
    GetMediaUserSettings().SetQualityType("720P");
    EXPECT_EQ(RunMainScript(ListScriptClasses(), RecordScript), "");
}

// What the system's probe reads of a film, "key=value" a line, and what it complained of under "errors".
QMap<QString, QString> Probe(const QString& Path)
{
    QProcess Process;
    Process.start("ffprobe", {"-v", "error", "-select_streams", "v", "-show_entries",
                              "stream=width,height,r_frame_rate,nb_read_frames:format=duration", "-count_frames", "-of",
                              "default=nw=1", Path});
    Process.waitForFinished(30000);
    QMap<QString, QString> Values;
    for (const QString& Line : QString::fromUtf8(Process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
        Values[Line.section('=', 0, 0)] = Line.section('=', 1);
    Values["errors"] = QString::fromUtf8(Process.readAllStandardError()).trimmed();
    return Values;
}

// The whole application's level, with a red box before the camera, and a script that is driven step by step.
class ScriptedCapture : public testing::Test {
protected:
    ScriptedCapture()
    {
        FQXShaderModule::StartupModule();
        App.GetWorld()->GetScene().Meshes.Set(
            NewSceneId(), {std::make_shared<UStaticMesh>(BasicShapes::Box({50, 50, 50})),
                           {std::make_shared<UMaterialInterface>(FMaterialModel{.BaseColor = {0.8f, 0.2f, 0.1f}})},
                           FTransform{.Translation = {300, 0, 50}}.ToMatrix()});
        Settings.SavePath.clear();
        QFile::remove(UVideoCaptureRecord::SaveTarget());
    }
    ~ScriptedCapture() override
    {
        Settings.SetQualityType(SavedQuality);
        Settings.SetFrameRate(SavedRate);
        Settings.SavePath = SavedPath;
    }

    void Run(const QByteArray& Source)
    {
        ASSERT_TRUE(Script.Start(ListScriptClasses(), "const native = require('native');\n"
                                                      "const steps = native.Arguments.Steps;\n" +
                                                          Source))
            << Script.Logged;
    }

    QString Step() { return Script.Step(); }

    void Frames(int Count)
    {
        for (int Frame = 0; Frame < Count; ++Frame)
            App.StepFrame(1.0f / 60);
    }

    // Frames until the script has seen Text; pictures are traced meanwhile on other threads. A film's frames are
    // drawn one a step, and under load a step may take a second, so only a few thousand steps or four minutes end
    // the wait.
    bool FramesUntil(const QString& Text)
    {
        QElapsedTimer Clock;
        Clock.start();
        for (int Frame = 0; Frame < 3000 && Clock.elapsed() < 240'000; ++Frame) {
            if (Step().contains(Text))
                return true;
            Frames(1);
            QThread::msleep(1);
        }
        return false;
    }

    Engine App;
    UMediaUserSettings& Settings = GetMediaUserSettings();
    const QString SavedQuality = Settings.QualityType;
    const int SavedRate = Settings.FrameRate;
    const QString SavedPath = Settings.SavePath;
    SteppedScript Script;
};

} // namespace

// The script sets the quality through the shared media settings and records two paths one after the other.
TEST_F(ScriptedCapture, AScriptFilmsAPathAt720PAndASecondRecordingFollowsItsOwnPath)
{
    Run(R"(const settings = native.CaptureExtensionMethods.GetMediaUserSettings();
        settings.SetQualityType('720P');
        settings.SetFrameRate(30);
        const size = settings.GetSize();
        const key = (time, x) => ({time, location: {X: x, Y: 0, Z: 120}, rotation: {Pitch: 0, Yaw: x / 10, Roll: 0}});
        const recorder = native.VideoCaptureRecord.New();
        const seen = [size.X + 'x' + size.Y];
        const record = (from) => recorder.Start({keysInfo: [key(0, from), key(2, from + 100)], bTrackPawn: false});
        recorder.OnVideoStarting.Add(() => seen.push('starting'));
        recorder.OnVideoFinished.Add(() => {
            seen.push('finished at ' + recorder.GetVideoCapture().mEyeLocation.X);
            if (seen.length == 4)
                seen.push(record(-300) ? 'again' : 'refused');
        });
        seen.push(record(0) ? 'recording' : 'refused');
        steps.OnStep = (out) => { out.value = seen.join(); };)");
    EXPECT_EQ(Step(), "1280x720,recording");
    ASSERT_TRUE(FramesUntil("finished at 100")) << Script.Logged;
    EXPECT_EQ(Step(), "1280x720,recording,starting,finished at 100,again");
    const QString First = Paths::ProjectDir() + "/first.mp4";
    ASSERT_TRUE(QFile::copy(UVideoCaptureRecord::SaveTarget(), First));

    ASSERT_TRUE(FramesUntil("finished at -200")) << Script.Logged;
    EXPECT_EQ(Step(), "1280x720,recording,starting,finished at 100,again,starting,finished at -200");
    for (const QString& Film : {First, UVideoCaptureRecord::SaveTarget()}) {
        const auto Read = Probe(Film);
        EXPECT_EQ(Read["width"], "1280");
        EXPECT_EQ(Read["height"], "720");
        EXPECT_EQ(Read["r_frame_rate"], "30/1");
        EXPECT_NEAR(Read["duration"].toDouble(), 2.3, 0.05);
        EXPECT_EQ(Read["nb_read_frames"].toInt(), 69);
        EXPECT_EQ(Read["errors"], "");
    }
    EXPECT_EQ(Script.Logged, "");
}

// Start without keys, pause, resume, stop, wait and save, each a step of the script.
TEST_F(ScriptedCapture, AScriptsPauseLeavesNoGapAndTheFramesAfterItDecode)
{
    Run(R"(native.CaptureExtensionMethods.GetMediaUserSettings().SetQualityType('720P');
        const recorder = native.VideoCaptureRecord.New();
        let started = false;
        recorder.OnVideoStarting.Add(() => { started = true; });
        // Asked again until the camera has settled.
        const untilStarted = () => { if (!started) journey.unshift(untilStarted); return started; };
        const journey = [() => recorder.Start({bTrackPawn: false}), untilStarted, () => recorder.Pause(true),
                         () => recorder.Pause(false), () => { recorder.Stop(); return true; },
                         () => recorder.Save(60)];
        steps.OnStep = (out) => { out.value = String(journey.shift()()); };)");
    ASSERT_EQ(Step(), "true");
    QString Started;
    for (int Frame = 0; Frame < 600 && (Started = Step()) == "false"; ++Frame)
        Frames(1);
    ASSERT_EQ(Started, "true");
    // Pause after 45 frames, resume 30 later, stop after 30 more and save after another 30.
    for (const int Wait : {45, 30, 30, 30}) {
        Frames(Wait);
        ASSERT_EQ(Step(), "true");
    }
    const QString Film = UVideoCaptureRecord::SaveTarget();
    // The film is written on a thread of its own.
    QElapsedTimer Clock;
    Clock.start();
    while (!QFile::exists(Film) && Clock.elapsed() < 60'000) {
        Frames(1);
        QThread::msleep(5);
    }
    const auto Read = Probe(Film);
    EXPECT_EQ(Read["errors"], "");
    EXPECT_EQ(Read["nb_read_frames"].toInt(), 75);
    EXPECT_NEAR(Read["duration"].toDouble(), 75.0 / 30, 0.05);
}

// A script queues a picture kept in memory and one saved where the dialog says; the newest is taken first.
TEST_F(ScriptedCapture, AScriptsScreenshotsAreAnnouncedNewestFirstAndEndWithTheirPicture)
{
    QTemporaryDir Folder;
    const QString Saved = Folder.filePath("shot.png");
    Run(R"(const shots = native.ScreenshotHelper.New();
        const seen = [String(shots.Init()), String(shots.Init())];
        let picture;
        shots.OnScreenshotCallback.Add((task, start) => {
            seen.push((start ? 'start ' : 'end ') + task.value.SaveType);
            if (!start && task.value.SaveType == 0)
                picture = task.value.BitmapData;
        });
        const ask = (type) => shots.Screenshot(type, {X: 0, Y: 0, Z: 120}, {Pitch: 0, Yaw: 0, Roll: 0}, 100, 90,
                                               {X: 64, Y: 36}, 0);
        steps.OnStep = (out) => {
            if (seen.length == 2)
                seen.push(String(ask(0)), String(ask(1)), shots.PreviousOpenDirectory);
            out.value = seen.join() + (picture ? ' ' + picture.length : '');
        };)");
    {
        const FileDialogAnswer Choice({Saved});
        EXPECT_EQ(Step(), "true,false,true,true," + Saved);
    }
    ASSERT_TRUE(FramesUntil("end 0")) << Script.Logged << Step().toStdString();
    const QString Seen = Step();
    EXPECT_TRUE(Seen.startsWith("true,false,true,true," + Saved + ",start 1,end 1,start 0,end 0 "))
        << Seen.toStdString();
    EXPECT_GT(Seen.section(' ', -1).toInt(), 100);
    EXPECT_EQ(QImage(Saved).size(), QSize(64, 36));
}
