#include "Tests/Support/ScratchProjectDir.h"
#include "Tests/Support/TestDisplay.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <optional>

namespace {

// Each benchmark starts in an empty project directory, so that the accounts, files and caches one of them
// leaves behind never change what the next one measures.
class FreshFolderForEachBenchmark : public benchmark::ConsoleReporter {
public:
    FreshFolderForEachBenchmark() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) { Folder.emplace(); }

    void ReportRuns(const std::vector<Run>& Runs) override
    {
        ConsoleReporter::ReportRuns(Runs);
        Folder.reset();
        Folder.emplace();
    }

private:
    std::optional<ScratchProjectDir> Folder;
};

} // namespace

int main(int ArgumentCount, char** Arguments)
{
    benchmark::Initialize(&ArgumentCount, Arguments);
    const TestDisplay Display;
    const QApplication Application(ArgumentCount, Arguments);
    FreshFolderForEachBenchmark Reporter;
    benchmark::RunSpecifiedBenchmarks(&Reporter);
    benchmark::Shutdown();
}
