#include "Module/Script/ScriptClasses.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Script/ScriptHost.h"
#include "Platform/World/Engine.h"
#include "Plugins/PanoramicCaptureExtend/MediaUserSettings.h"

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
    const QString Root = Paths::ProjectDir() + "/Scripts";
    ASSERT_TRUE(Files::Write(Root + "/main.js", RecordScript));
    std::string Logged;
    ScriptHost Host(ListScriptClasses(), Root,
                    [&](EScriptLogLevel, const QString& Line) { Logged += Line.toStdString() + "\n"; });
    EXPECT_TRUE(Host.Start("main", {})) << Logged;
    EXPECT_EQ(Logged, "");
}

} // namespace
