#pragma once

#include "Platform/Scene/Photometry.h"
#include "Platform/Trace/TraceTexture.h"
#include "Platform/Trace/WindowSampler.h"

#include <tbb/enumerable_thread_specific.h>

#include <optional>

struct RTCSceneTy;
struct RTCFilterFunctionNArguments;

// A material ready for the tracer, with its textures filtered.
struct FTraceMaterial {
    FMaterialModel Model;
    const TraceTexture* BaseColor = nullptr;
    const TraceTexture* Normal = nullptr;
    const TraceTexture* Roughness = nullptr;
    glm::mat3x2 UVTransform{1};
    // The base colour as the viewport stores it, which textures multiply.
    FVector3f StoredBaseColor{1};
    bool bCastShadow = true;
    // A lamp's bulb or shade: it casts no shadow of the lamp within it.
    bool bGlows = false;

    // Of one colour and cover all over: neither a texture nor the mesh's colours change them.
    bool IsPlain() const { return !BaseColor && !Model.bUseVertexColor; }
    // The cover of a plain material.
    float PlainAlpha = 1;

    bool IsGlass() const { return Model.Blend == EBlendMode::Translucent; }
    bool IsMasked() const { return Model.Blend == EBlendMode::Masked; }
};

// Where a ray meets a surface, and what the surface is like there. Normals face the side that the ray came from.
struct FSurfacePoint {
    float Distance = 0;
    FVector3f Position;
    FVector3f GeometricNormal;
    FVector3f Normal;
    // The ray met the back of a one-sided face, which nothing lights.
    bool bBackFace = false;
    // Reflects evenly in every direction, without a glossy lobe: the ground outside.
    bool bMatte = false;
    const FTraceMaterial* Material = nullptr;

    // In linear light.
    FVector3f Albedo{0};
    float Alpha = 1;
    float Metallic = 0;
    float Roughness = 1;
    FVector3f Glow{0};

    FVector3f GetDiffuse() const;
    FVector3f GetSpecular() const { return glm::mix(FVector3f(0.04f), Albedo, Metallic); }
};

// Everything in a scene that light meets, taken from a snapshot, for rays from any thread. Built once per picture.
class TraceScene {
public:
    explicit TraceScene(const FScene& Scene);
    TraceScene(const TraceScene&) = delete;
    TraceScene& operator=(const TraceScene&) = delete;
    ~TraceScene();

    enum class ERay {
        // From the eye: passes the backs of one-sided faces. Unlit things are drawings and editing aids, such as
        // handles and the fills of a selection, and no photograph shows them.
        Camera,
        // From the eye, for a drawing: unlit things show as well.
        Drawing,
        // Between surfaces.
        Bounce,
    };

    // The nearest surface that is there, cut-outs of masked materials left out. Spread is the width of the ray's
    // footprint per unit of distance, for filtering textures, and Travelled how far it came before.
    std::optional<FSurfacePoint> Intersect(FVector3f Origin, const FVector3f& Direction, float Length, ERay Use,
                                           float Spread = 0, float Travelled = 0) const;
    // How much light gets through from Origin along the direction over Length: 0 behind anything solid, less behind
    // glass.
    float Transmittance(FVector3f Origin, const FVector3f& Direction, float Length) const;
    // The same towards a lamp, whose light passes the things that glow: its own bulb and shade.
    float TransmittanceToLamp(const FVector3f& Origin, const FVector3f& Direction, float Length) const;

    // The distance to the nearest solid surface, by a bare ray.
    std::optional<float> Reach(const FVector3f& Origin, const FVector3f& Direction) const;
    // Rays cast so far, from all threads.
    std::uint64_t GetRayCount() const;

    // A scene's lamps beyond so many are left out.
    static constexpr std::size_t MostLamps = 256;
    const std::vector<FLampBeam>& GetLamps() const { return Lamps; }
    const std::vector<float>& GetLampSpecular() const { return LampSpecular; }
    // The windows' panes, through which daylight is looked for.
    const WindowSampler& GetWindows() const { return Windows; }

    // The sky's panorama, if there is one, and its tint.
    const TraceTexture* GetSkyTexture() const { return SkyTexture.get(); }
    FVector3f GetSkyTint() const { return SkyTint; }
    // Of the home, leaving out terrain, far backdrops and small things away from it, as the viewport's lighting does.
    const FBox3f& GetBounds() const { return Bounds; }
    float GetGroundHeight() const { return GroundHeight; }

    // Moves a point off its surface, far enough that the ray leaving it does not meet that surface again.
    static FVector3f Offset(const FVector3f& Position, const FVector3f& Normal);

private:
    struct FInstance;
    struct FTree;
    struct FLayer;

    const FTraceMaterial& MaterialOf(const UMaterialInterface& Material, bool bCastShadow);
    const TraceTexture* TextureOf(const std::shared_ptr<const UTexture2D>& Texture);
    void AddInstance(const FMeshInstance& Instance);
    void AddWindow(const FMeshInstance& Instance, const FMeshSection& Section);
    FSurfacePoint Describe(const FInstance& Instance, int Section, int Face, FVector2f Barycentric,
                           const FVector3f& Direction, float Distance, float Footprint) const;
    // The face's own normal in the world, on its front side.
    static FVector3f FaceNormal(const FInstance& Instance, int Face);
    // The nearest hit in one layer: instance index, face and barycentric coordinates.
    struct FRawHit;
    float Passing(FVector3f Origin, const FVector3f& Direction, float Length, bool bPastGlow) const;
    static void PassingFilter(const RTCFilterFunctionNArguments* Arguments);
    std::optional<FRawHit> IntersectLayer(const FLayer& Layer, const FVector3f& Origin, const FVector3f& Direction,
                                          float Length) const;

    std::map<const UTexture2D*, std::unique_ptr<TraceTexture>> Textures;
    std::map<std::pair<const UMaterialInterface*, bool>, std::unique_ptr<FTraceMaterial>> Materials;
    std::vector<std::unique_ptr<FInstance>> Instances;
    std::map<std::pair<const UStaticMesh*, int>, std::shared_ptr<FTree>> Trees;
    // All that light meets, whose glass, cut-outs and things without shadows weigh the shadow rays that meet them;
    // of it, the solid things that cast shadows; and the unlit things that only the eye sees.
    std::unique_ptr<FLayer> Lit;
    std::unique_ptr<FLayer> Solid;
    std::unique_ptr<FLayer> Unlit;

    std::vector<FLampBeam> Lamps;
    std::vector<float> LampSpecular;
    WindowSampler Windows;
    std::unique_ptr<TraceTexture> SkyTexture;
    FVector3f SkyTint{1};
    FBox3f Bounds;
    float GroundHeight = 0;
    // Rays cast, on each thread apart.
    void CountRay() const;
    const std::uint64_t Serial;
    mutable tbb::enumerable_thread_specific<std::uint64_t> RayCounts;
};
