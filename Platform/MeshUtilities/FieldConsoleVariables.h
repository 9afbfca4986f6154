#pragma once

#include "Platform/Core/Console.h"

// A variable that the configuration sets at start-up and the console cannot change while the application runs.
class FReadOnlyConsoleVariable : public ConsoleVariable {
public:
    using ConsoleVariable::ConsoleVariable;

    bool Run(const QStringList&) override { return false; }
};

// The variables that the builders of distance fields and cards read at every build.
namespace FieldConsoleVariables {

extern FReadOnlyConsoleVariable MaxPerMeshResolution;
extern FReadOnlyConsoleVariable DefaultVoxelDensity;
extern ConsoleVariable SurfelDirection;
extern FReadOnlyConsoleVariable MinDensity;
extern FReadOnlyConsoleVariable NormalThreshold;
extern ConsoleVariable ParallelBuild;

// Gives each variable of the builders that the configuration names its value there.
void ApplyConfiguration(std::span<ConsoleVariable* const> Variables);

} // namespace FieldConsoleVariables
