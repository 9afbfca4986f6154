#include "Module/Home/HomeModule.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Script/ScriptServices.h"
#include "Module/Script/TypeScriptChannelSolution.h"
#include "Tests/Fuzz/FuzzTarget.h"
#include "Tests/Journeys/Harness/AppDriver.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

// Solution files as the running application opens them: the document, packed as a file holds it, or the file's text
// as it stands. A refused file must leave the scene as it was, and an accepted one must be built and saved again.
// Opening one is all that the application does before the designer sees it: reading the document, the plan of its
// first storey with the rooms' outlines, and the first picture of the 3D home, whose rest is built while frames go on.
// That must take the game thread well under a second: longer is a finding, as a hang would be.
namespace {

AppDriver* App = nullptr;

// What the product may take. Under the address sanitizer the script runs two to three times slower: a crossing grid
// near the bound of pieces, found all its rooms on opening, takes 0.9 s in the release build and 1.5 to 2.6 s there.
// Its limit is multiplied as the asan preset multiplies every test's time-out; the release build's run of the kept
// cases, and velora-bench's Solution/OpenLargest, judge the product's own time.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELORA_FUZZ_SLOWER 3
#endif
#endif
#ifndef VELORA_FUZZ_SLOWER
#define VELORA_FUZZ_SLOWER 1
#endif
constexpr double MostOpeningSeconds = 2 * VELORA_FUZZ_SLOWER;

// This thread's processor time, which other programs on the machine do not lengthen.
double ThreadSeconds()
{
    timespec Now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
    return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}

} // namespace

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The time limit judges the game thread's own work. The address sanitizer records a stack for every allocation and
// every free, the script engine's too, and reading a large document makes millions of them: that bookkeeping had
// doubled the time of refusing a document at the bound of its text. A use after free is still caught, only without the
// stacks of where the memory was allocated and freed; replay its input with ASAN_OPTIONS=malloc_context_size=30.
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=0";
}
#endif
#endif

void FuzzSetUp()
{
    // Kept to the end of the process: ending the application after Qt's own state has gone at exit would crash.
    App = new AppDriver;
    App->Start();
    // Signed in, the works are ready and an empty solution is open, as for a designer.
    App->SignIn();
}

void FuzzOne(QByteArrayView Data)
{
    const auto [Reader, Rest] = ChooseReader(Data, 2);
    QString File = QString::fromUtf8(Rest);
    if (Reader == 0)
        UScriptServices::PackText(QString::fromUtf8(Rest), File);
    UTypeScriptChannelSolution& Solution = *UTypeScriptChannelSolution::Get();
    const double Start = ThreadSeconds();
    const bool bOpened = Solution.OnInitSolution.ExecuteIfBound(File);
    if (bOpened) {
        // The plan drops the last 3D home, and the scene builds this one until a frame shows its first part.
        UHomeModule::Get()->ActivateWork();
        USceneModule::Get()->ActivateWork();
        const HomeLayerManager& Layers = *UHomeModule::Get()->LayerManager;
        while (Layers.ElementActors.empty() && Layers.IsBuilding())
            App->Step(1);
        App->Step(1);
    }
    if (const double Took = ThreadSeconds() - Start; Took > MostOpeningSeconds) {
        std::fprintf(stderr, "Opening the solution took %.1f s\n", Took);
        std::abort();
    }
    if (bOpened) {
        QString Saved;
        Solution.OnSerializeSolution.ExecuteIfBound(Saved);
    }
}
