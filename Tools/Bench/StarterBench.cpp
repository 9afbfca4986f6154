#include "Platform/Core/Paths.h"
#include "Service/Store/StarterLibrary.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// What a new service does before it first answers: the starter library into a fresh data folder.
void Seed(benchmark::State& State)
{
    const QString Library = Paths::ShippedDir() + "/Content/Starter";
    const FPakKey Key = FPakKey::Generate();
    for (auto _ : State) {
        State.PauseTiming();
        const QTemporaryDir DataDir;
        const std::unique_ptr<Database> Records = Database::Open(DataDir.path());
        State.ResumeTiming();
        if (!StarterLibrary::SeedIfEmpty(*Records, DataDir.path(), Library, Key))
            State.SkipWithError("The starter library could not be seeded");
    }
}

} // namespace

BENCHMARK(Seed)->Name("Library/SeedStarter")->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
