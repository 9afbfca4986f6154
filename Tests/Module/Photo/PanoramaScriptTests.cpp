#include "Module/Script/ScriptClasses.h"
#include "Platform/World/Engine.h"
#include "Tests/Support/MainScript.h"

#include <gtest/gtest.h>

namespace {

// A script makes a panorama gallery by name: cuts, a hot spot, the refusals, the file and the events.
constexpr char GalleryScript[] = R"(const native = require('native');
const check = (good, what) => { if (!good) throw new Error(what); };
const executor = native.PanoramaExecutor.New();
check(executor.mPanoramaGallery.panid === '0' && executor.mPanoramaGallery.version === 'v1', 'defaults');
check(executor.AddCut(3, '客厅', {X: 1, Y: 2, Z: 3}, {Pitch: 0, Yaw: 90, Roll: 0}) === 3, 'cut');
check(executor.AddTipPoint(3, {relateId: 4, location: {X: 0, Y: 0, Z: 0}}), 'first hot spot');
check(!executor.AddTipPoint(9, {relateId: 4}), 'no such cut');
const cut = executor.mPanoramaGallery.childen[0];
check(cut.name === '客厅' && cut.rotation.Yaw === 90 && cut.tipPoints[0].relateId === 4, 'read back');
check(!executor.CaptureCuts([]) && !executor.CaptureCuts([7]) && !executor.HasExecutingTask(), 'refusals');
executor.SetPanoramaCubemapFaceSize(1440);
check(executor.GetPanoramaCubemapFaceSize() === 1440, 'face size');
check(executor.UpdateGallery({panid: 'P2', name: 'n', comments: '', version: 'v1', childen: [cut]}), 'gallery');
check(/\/textures\/panorama\/P2\/gallery\.json$/.test(executor.Convert2JsonFilePath()), 'file');
const token = executor.OnPanoramaCutProgressing.Add(() => {});
executor.OnPanoramaCutProgressing.Remove(token);
executor.Destroy();
)";

TEST(PanoramaScript, AScriptMakesAGalleryByName)
{
    const Engine App;
    EXPECT_EQ(RunMainScript(ListScriptClasses(), GalleryScript), "");
}

} // namespace
