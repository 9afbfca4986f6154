#include "Platform/MeshUtilities/FieldConsoleVariables.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Strings.h"

namespace FieldConsoleVariables {

FReadOnlyConsoleVariable MaxPerMeshResolution("r.DistanceFields.MaxPerMeshResolution", 256,
                                              "Highest resolution, in samples, of one mesh's distance field.");
FReadOnlyConsoleVariable DefaultVoxelDensity("r.DistanceFields.DefaultVoxelDensity", 0.2,
                                             "Distance field samples per unit at a resolution scale of 1.");
ConsoleVariable SurfelDirection("r.MeshCardRepresentation.Debug.SurfelDirection_H", -1,
                                "Generate cards for only surfels pointing in a specific direction.");
FReadOnlyConsoleVariable MinDensity("r.MeshCardRepresentation.MinDensity_H", 0.2,
                                    "How much of filled area needs to be there to spawn a card, [0;1] range.");
FReadOnlyConsoleVariable NormalThreshold("r.MeshCardRepresentation.NormalTreshold_H", 0.25,
                                         "Normal treshold when surface elements should be clustered together.");
ConsoleVariable ParallelBuild("r.MeshCardRepresentation.ParallelBuild", 1,
                              "Whether to use task for mesh card building.");

void ApplyConfiguration(std::span<ConsoleVariable* const> Variables)
{
    for (ConsoleVariable* Variable : Variables)
        if (const std::optional<double> Value = Strings::ParseNumber(Config::GetValue(Variable->Name)))
            Variable->Set(*Value);
}

} // namespace FieldConsoleVariables
