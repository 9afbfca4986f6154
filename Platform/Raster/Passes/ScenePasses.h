#pragma once

#include "Platform/Raster/Light/SceneLighting.h"
#include "Platform/Raster/Passes/FrameTargets.h"
#include "Platform/Raster/Passes/LampTiles.h"

// What one picture of the scene is made from. All of it outlives the passes.
struct FScenePassInputs {
    GlDevice& Device;
    MeshDrawer& Drawer;
    const SurfaceList& Surfaces;
    // Null for an unlit picture.
    const SceneLighting* Lighting;
    FFrameTargets& Targets;
    FRenderSettings Settings;
    FLinearColor Background;
    FVector3f SkyTint;
};

// One picture of the scene, as a list of steps that are short enough to be spread over frames.
class ScenePasses {
public:
    // A fine picture takes more care over shadows. Each sample of it is shifted differently within the pixel.
    ScenePasses(FScenePassInputs InInputs, const FSceneView& SceneView, bool bInFine, int InSample);
    ScenePasses(const ScenePasses&) = delete;

    bool IsDone() const { return NextStep == Steps.size(); }
    void RunStep() { Steps[NextStep++](); }
    const GlTexture& GetColor() const;

private:
    void AddInBands(void (ScenePasses::*Pass)(const QRect&));
    GlProgram& UseSurfaceProgram(const char* FragmentFile, const std::string& Defines = {});
    GlProgram& UseShadeProgram(std::string Defines);

    void DrawOpaque();
    void DrawOcclusion();
    void DrawAmbient(const QRect& Band);
    void FindLamps();
    void DrawLamps(const QRect& Band);
    void Meter();
    void Shade(const QRect& Band);
    void DrawSketch();
    void DrawTranslucent();

    FScenePassInputs Inputs;
    FFrameTargets& Targets;
    const FFrameView View;
    const bool bFine;
    const int Sample;
    FSurfaceRefs Opaque;
    FSurfaceRefs Translucent;
    std::vector<FLampTile> LampTiles;
    float Exposure;
    std::vector<std::function<void()>> Steps;
    std::size_t NextStep = 0;
};
