#pragma once

#include "Platform/Raster/Gl/GlDevice.h"
#include "Platform/Raster/SurfaceList.h"

#include <functional>

// Each channel as the screen shows it; alpha stays.
FVector4f ToStored(const FVector4f& Linear);

// Draws surfaces into the framebuffer in use, with one call for each run of equal ones.
class MeshDrawer {
public:
    // Puts a program to use for a surface, given the defines that its material needs.
    using ProgramChoice = std::function<GlProgram&(const FSurface&, const std::string& Defines)>;

    explicit MeshDrawer(GlDevice& InDevice) : Device(InDevice) {}

    void Draw(const FSurfaceRefs& Surfaces, const FMatrix& ToClip, const ProgramChoice& Choose);
    // Both sides, without materials but for their cut-outs.
    void DrawSilhouettes(FSurfaceRefs Surfaces, const FMatrix& ToClip);

    // Puts equal surfaces next to each other, and otherwise keeps the order.
    static void GroupInstances(FSurfaceRefs& Surfaces);

private:
    void DrawRuns(const FSurfaceRefs& Surfaces, const std::function<void(const FSurface&)>& Prepare);
    void SetMaterial(GlProgram& Program, const FMaterialModel& Material);

    GlDevice& Device;
    GlBuffer Placements;
};
