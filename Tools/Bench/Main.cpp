#include "Tests/Support/PrivateDisplay.h"
#include "Tests/Support/ScratchProjectDir.h"

#include <QApplication>

#include <benchmark/benchmark.h>

int main(int ArgumentCount, char** Arguments)
{
    benchmark::Initialize(&ArgumentCount, Arguments);
    const ScratchProjectDir Folder;
    const PrivateDisplay Display;
    const QApplication Application(ArgumentCount, Arguments);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
