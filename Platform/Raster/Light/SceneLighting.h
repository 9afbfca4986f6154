#pragma once

#include "Platform/Raster/Light/BouncedLight.h"
#include "Platform/Raster/Light/FieldOcclusion.h"
#include "Platform/Raster/Light/SunShadow.h"

// All of a scene's light, which but for the sun's shadow does not depend on the view. Each piece is kept until
// something that it shows changes.
class SceneLighting {
public:
    explicit SceneLighting(MeshDrawer& InDrawer) : Drawer(InDrawer) {}

    // After a change of the scene. Does what the next picture cannot do without, and leaves the rest to Refine.
    void Update(const FScene& Scene, const SurfaceList& Surfaces);
    // Before a refined picture of the scene from that view: the sun's shadow is fitted to what the view sees.
    void FollowView(const FSceneView& View);
    // A slice of the rest; with bWait all of it. True when the light has changed.
    bool Refine(bool bWait);
    bool IsSettled() const { return StaleLamps.empty() && !bBounceStale && !Bounced.IsBaking() && !AreFieldsStale(); }

    const std::vector<FLamp>& GetLamps() const { return Lamps; }
    // One layer for each lamp, in order. Only while there are lamps.
    const GlTexture& GetLampShadows() const { return *LampShadows; }
    const BouncedLight& GetBounced() const { return Bounced; }
    // Only once the meshes' distance fields are merged, and while the occlusion from them is switched on.
    const FieldOcclusion* GetFields() const;
    void SetDaylightUniforms(GlProgram& Program) const;
    // In cm: the ground, which is drawn where no mesh is.
    float GetGroundHeight() const { return GroundHeight; }
    // Bounced light and lamps, averaged over all directions.
    FVector3f GetLightAround(const FVector3f& Point) const;

private:
    // Returns the places where something came, went or moved, and whether anything looks different at all.
    std::pair<std::vector<FBox3f>, bool> UpdateBlockers(const SurfaceList& Surfaces);
    bool UpdateLamps(const SceneSet<FLocalLight>& Lights);
    void MarkLampsStale(const std::vector<FBox3f>& Moved);
    void RefreshLamps(std::size_t MostLamps);
    void TraceShadow(std::size_t Index);
    const std::shared_ptr<const RayScene>& GetRayScene();

    MeshDrawer& Drawer;
    std::vector<FSurface> Blockers;
    FBox3f Bounds;
    // Of every caster of the sun's shadow, wherever it stands; they hold the bounds.
    FBox3f Casters;
    float GroundHeight = 0;
    std::shared_ptr<const RayScene> Rays;
    bool bRaysStale = true;

    std::optional<FSunLight> Sun;
    FLightEmission Sky;
    SunShadow SunMap;

    std::vector<FLamp> Lamps;
    std::uint64_t LampRevision = 0;
    // Indices, the longest waiting first.
    std::vector<std::size_t> StaleLamps;
    std::optional<GlTexture> LampShadows;

    bool AreFieldsStale() const;

    BouncedLight Bounced;
    FieldOcclusion Fields;
    float Quality = 0;
    bool bBounceStale = false;
};
