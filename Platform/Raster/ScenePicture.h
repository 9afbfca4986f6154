#pragma once

#include "Platform/Raster/Passes/ScenePasses.h"

// The picture of a scene without overlays: quick and coarse after a change, then refined in slices.
class ScenePicture {
public:
    ScenePicture(GlDevice& InDevice, MeshDrawer& InDrawer) : Device(InDevice), Drawer(InDrawer) {}

    // Takes in what is to be shown. True when that differs from before.
    bool Accept(const FScene& Scene, const FSceneView& NewView, const FRenderSettings& NewSettings, QSize NewSize);
    void DrawQuickly();
    // One slice; with bWait it first waits for the bounced light. True when there is a better picture to present.
    bool Refine(bool bWait);
    bool IsSettled() const;

    // Both need a picture to have been drawn.
    void Present(const GlFramebuffer& Target) const;
    const GlTexture& GetDepth() const { return Shown->Depth; }

private:
    // What of a scene, beside its meshes, the picture depends on.
    struct FLightState {
        std::uint64_t LampRevision = 0;
        FSunLight Sun;
        FLightEmission Sky;

        bool operator==(const FLightState&) const = default;
    };

    int GetSampleCount() const;
    QSize GetFineSize() const;
    QSize GetQuickSize() const;
    FFrameTargets& GetTargets(QSize TargetSize);
    void BeginPasses(QSize TargetSize, bool bFine);
    void AddToMean(FFrameTargets& Targets, int Sample);

    GlDevice& Device;
    MeshDrawer& Drawer;
    SurfaceList Surfaces;
    std::optional<SceneLighting> Lighting;
    bool bLightingStale = true;

    FSceneView View;
    FRenderSettings Settings;
    FLightState Lights;
    QSize Size;

    std::unique_ptr<FFrameTargets> QuickTargets;
    std::unique_ptr<FFrameTargets> FineTargets;
    std::optional<ScenePasses> Passes;
    int SamplesDone = 0;
    const FFrameTargets* Shown = nullptr;
    bool bShowsMean = false;
    bool bShowsFine = false;
};
