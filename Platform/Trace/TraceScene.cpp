#include "Platform/Trace/TraceScene.h"

#include "Platform/Rays/EmbreeDevice.h"
#include "Platform/Scene/LightingBounds.h"

#include <embree3/rtcore.h>

namespace {

// Beyond 10 km floats cannot place a surface; beyond 80 m a mesh is a terrain or a backdrop and not the home.
constexpr double WorldLimit = 1e6;
// A glossy surface smoother than this shows one sharp point for a lamp, which no number of samples finds.
constexpr float Smoothest = 0.06f;

// Solid things that cast shadows; glass, cut-outs and things without shadows; things that only the eye sees.
enum ELayer { SolidLayer, SpecialLayer, UnlitLayer, LayerCount };

using ScenePointer = std::unique_ptr<RTCSceneTy, decltype(&rtcReleaseScene)>;

ScenePointer NewScene()
{
    return {rtcNewScene(EmbreeDevice()), rtcReleaseScene};
}

ELayer LayerOf(const FTraceMaterial& Material)
{
    if (Material.Model.Shading != EShadingModel::Lit)
        return UnlitLayer;
    return Material.bCastShadow && Material.Model.Blend == EBlendMode::Opaque && !Material.bGlows ? SolidLayer
                                                                                                  : SpecialLayer;
}

FVector4f Sound(const FLinearColor& Color)
{
    const FVector4f Value = ToRgba(Color);
    return Math::IsFinite(Value) ? glm::max(Value, 0.0f) : FVector4f(1);
}

FVector3f ToLinear(const FVector3f& Stored)
{
    return {Colors::SrgbToLinear(Stored.r), Colors::SrgbToLinear(Stored.g), Colors::SrgbToLinear(Stored.b)};
}

FVector3f ToStored(const FVector3f& Linear)
{
    return {Colors::LinearToSrgb(Linear.r), Colors::LinearToSrgb(Linear.g), Colors::LinearToSrgb(Linear.b)};
}

std::atomic<std::uint64_t> Serials = 1;

} // namespace

struct TraceScene::FTree {
    ScenePointer Scene = NewScene();
    // The section of each of the tree's geometries.
    std::vector<int> Sections;
};

struct TraceScene::FLayer {
    struct FPlacement {
        int Instance;
        const FTree* Tree;
    };
    ScenePointer Top = NewScene();
    std::vector<FPlacement> Placements;
};

struct TraceScene::FInstance {
    std::shared_ptr<const UStaticMesh> Mesh;
    glm::mat4x3 ToWorld;
    glm::mat3 NormalToWorld;
    std::vector<const FTraceMaterial*> Materials;
};

struct TraceScene::FRawHit {
    const FLayer::FPlacement* Placement;
    int Section;
    int Face;
    FVector2f Barycentric;
    float Distance;
};

FVector3f FSurfacePoint::GetDiffuse() const
{
    const float Strength = std::max({Glow.r, Glow.g, Glow.b});
    return Albedo * ((1 - Metallic) * (1 - Math::Saturate(std::sqrt(Strength / 16) * 4)));
}

TraceScene::TraceScene(const FScene& Scene)
    : Lit(std::make_unique<FLayer>()),
      Solid(std::make_unique<FLayer>()),
      Unlit(std::make_unique<FLayer>()),
      Serial(Serials++)
{
    std::vector<FBox3f> Meshes;
    for (const auto& [Id, Instance] : Scene.Meshes.GetEntries()) {
        const FMaterialModel& First = Instance.GetMaterial(0).GetModel();
        if (First.Shading == EShadingModel::Sky) {
            if (First.BaseColorTexture && !First.BaseColorTexture->IsEmpty())
                SkyTexture = std::make_unique<TraceTexture>(*First.BaseColorTexture);
            SkyTint = FVector3f(Sound(First.BaseColor));
            continue;
        }
        const FBox Box = TransformBox(Instance.ToWorld, Instance.Mesh->GetBounds());
        if (!Box.bIsValid || !Math::IsNearlyZero(Box.GetCenter(), WorldLimit) ||
            !Math::IsFinite(FVector3f(Box.GetSize())) || !std::isnormal(glm::determinant(glm::dmat3(Instance.ToWorld))))
            continue;
        Meshes.emplace_back(Box.Min, Box.Max);
        AddInstance(Instance);
    }
    const FLightingBounds Fitted = FLightingBounds::Fit(Meshes);
    Bounds = Fitted.Bounds;
    GroundHeight = Fitted.GroundHeight;
    for (FLayer* Layer : {Lit.get(), Solid.get(), Unlit.get()})
        rtcCommitScene(Layer->Top.get());

    for (const auto& [Id, Light] : Scene.Lights.GetEntries())
        if (const FLampBeam Beam(Light); Lamps.size() < MostLamps &&
                                         Math::IsFinite(Beam.Position + Beam.Strength + Beam.Reach) &&
                                         Luminance(Beam.Strength) > 0) {
            Lamps.push_back(Beam);
            LampSpecular.push_back(std::max(Light.Emission.SpecularScale, 0.0f));
        }
}

TraceScene::~TraceScene() = default;

const TraceTexture* TraceScene::TextureOf(const std::shared_ptr<const UTexture2D>& Texture)
{
    if (!Texture || Texture->IsEmpty())
        return nullptr;
    auto& Found = Textures[Texture.get()];
    if (!Found)
        Found = std::make_unique<TraceTexture>(*Texture);
    return Found.get();
}

const FTraceMaterial& TraceScene::MaterialOf(const UMaterialInterface& Material, bool bCastShadow)
{
    auto& Found = Materials[{&Material, bCastShadow}];
    if (Found)
        return *Found;
    FMaterialModel Model = Material.GetModel();
    const FVector4f Base = Sound(Model.BaseColor);
    const FVector4f Glow = Sound(Model.Emissive);
    Model.BaseColor = {Base.r, Base.g, Base.b, Base.a};
    Model.Emissive = {Glow.r, Glow.g, Glow.b, Glow.a};
    Model.Metallic = std::isfinite(Model.Metallic) ? Math::Saturate(Model.Metallic) : 0;
    Model.Roughness = std::isfinite(Model.Roughness) ? std::clamp(Model.Roughness, Smoothest, 1.0f) : 1;
    Model.Opacity = std::isfinite(Model.Opacity) ? Math::Saturate(Model.Opacity) : 1;
    Found = std::make_unique<FTraceMaterial>(FTraceMaterial{
        .Model = Model,
        .BaseColor = TextureOf(Model.BaseColorTexture),
        .Normal = TextureOf(Model.NormalTexture),
        .Roughness = TextureOf(Model.RoughnessTexture),
        .UVTransform = Model.GetUVTransform(),
        .StoredBaseColor = ToStored(ToRgb(Model.BaseColor)),
        .bCastShadow = bCastShadow,
        .bGlows = Model.Shading == EShadingModel::Lit && std::max({Glow.r, Glow.g, Glow.b}) > 0,
        .PlainAlpha = Math::Saturate(Model.BaseColor.A * Model.Opacity),
    });
    return *Found;
}

void TraceScene::AddInstance(const FMeshInstance& Mesh)
{
    auto Instance = std::make_unique<FInstance>();
    Instance->Mesh = Mesh.Mesh;
    Instance->ToWorld = glm::mat4x3(Mesh.ToWorld);
    Instance->NormalToWorld = glm::transpose(glm::inverse(glm::mat3(Instance->ToWorld)));
    const std::vector<FMeshSection>& Sections = Mesh.Mesh->GetSections();

    std::array<std::vector<int>, LayerCount> SectionsOfLayer;
    for (int Index = 0; Index < std::ssize(Sections); ++Index) {
        const FTraceMaterial& Material = MaterialOf(Mesh.GetMaterial(Sections[Index].MaterialIndex), Mesh.bCastShadow);
        Instance->Materials.push_back(&Material);
        if (Sections[Index].NumTriangles <= 0)
            continue;
        SectionsOfLayer[LayerOf(Material)].push_back(Index);
        if (Material.IsGlass() && Material.Model.Shading == EShadingModel::Lit)
            AddWindow(Mesh, Sections[Index]);
    }

    const int InstanceIndex = static_cast<int>(Instances.size());
    // Glass, cut-outs and what casts no shadow are met only among all that light meets.
    const std::array<FLayer*, LayerCount> Layers{Solid.get(), nullptr, Unlit.get()};
    for (int Layer = 0; Layer < LayerCount; ++Layer) {
        if (SectionsOfLayer[Layer].empty())
            continue;
        std::shared_ptr<FTree>& Tree = Trees[{Mesh.Mesh.get(), Layer}];
        if (!Tree) {
            Tree = std::make_shared<FTree>();
            constexpr std::size_t TriangleBytes = 3 * sizeof(std::uint32_t);
            const UStaticMesh& Shape = *Mesh.Mesh;
            for (const int Index : SectionsOfLayer[Layer]) {
                const FMeshSection& Section = Sections[Index];
                RTCGeometry Geometry = rtcNewGeometry(EmbreeDevice(), RTC_GEOMETRY_TYPE_TRIANGLE);
                rtcSetSharedGeometryBuffer(Geometry, RTC_BUFFER_TYPE_VERTEX, 0, RTC_FORMAT_FLOAT3,
                                           Shape.GetVertices().data(), offsetof(FMeshVertex, Position),
                                           sizeof(FMeshVertex), Shape.GetVertices().size());
                rtcSetSharedGeometryBuffer(Geometry, RTC_BUFFER_TYPE_INDEX, 0, RTC_FORMAT_UINT3,
                                           Shape.GetIndices().data(), Section.FirstTriangle * TriangleBytes,
                                           TriangleBytes, Section.NumTriangles);
                // What is not solid lets some light by, or all of it: shadow rays weigh it as they meet it.
                if (Layer == SpecialLayer)
                    rtcSetGeometryOccludedFilterFunction(Geometry, &TraceScene::PassingFilter);
                rtcCommitGeometry(Geometry);
                rtcAttachGeometry(Tree->Scene.get(), Geometry);
                rtcReleaseGeometry(Geometry);
                Tree->Sections.push_back(Index);
            }
            rtcCommitScene(Tree->Scene.get());
        }
        // Rays between surfaces meet the solid and the special things alike.
        for (FLayer* Top : {Layers[Layer], Layer == UnlitLayer ? nullptr : Lit.get()}) {
            if (!Top)
                continue;
            RTCGeometry Geometry = rtcNewGeometry(EmbreeDevice(), RTC_GEOMETRY_TYPE_INSTANCE);
            rtcSetGeometryInstancedScene(Geometry, Tree->Scene.get());
            rtcSetGeometryTransform(Geometry, 0, RTC_FORMAT_FLOAT3X4_COLUMN_MAJOR, &Instance->ToWorld[0].x);
            rtcCommitGeometry(Geometry);
            rtcAttachGeometry(Top->Top.get(), Geometry);
            rtcReleaseGeometry(Geometry);
            Top->Placements.push_back({InstanceIndex, Tree.get()});
        }
    }
    Instances.push_back(std::move(Instance));
}

void TraceScene::AddWindow(const FMeshInstance& Instance, const FMeshSection& Section)
{
    const std::vector<FMeshVertex>& Vertices = Instance.Mesh->GetVertices();
    const std::vector<std::uint32_t>& Indices = Instance.Mesh->GetIndices();
    const glm::mat4x3 ToWorld(Instance.ToWorld);
    std::vector<FVector3f> Corners;
    for (int Face = Section.FirstTriangle; Face < Section.FirstTriangle + Section.NumTriangles; ++Face)
        for (int Corner = 0; Corner < 3; ++Corner)
            Corners.push_back(ToWorld * FVector4f(Vertices[Indices[3 * Face + Corner]].Position, 1));
    if (const std::optional<WindowSampler::FPane> Pane = WindowSampler::Fit(Corners))
        Windows.Add(*Pane);
}

FVector3f TraceScene::Offset(const FVector3f& Position, const FVector3f& Normal)
{
    // Floats grow coarser far from the origin; the step grows with them.
    const float Largest = std::max({std::abs(Position.x), std::abs(Position.y), std::abs(Position.z)});
    return Position + Normal * (0.01f + Largest * 4e-6f);
}

std::optional<TraceScene::FRawHit> TraceScene::IntersectLayer(const FLayer& Layer, const FVector3f& Origin,
                                                              const FVector3f& Direction, float Length) const
{
    if (Layer.Placements.empty())
        return std::nullopt;
    RTCRayHit Query{.ray = {Origin.x, Origin.y, Origin.z, 0, Direction.x, Direction.y, Direction.z, 0, Length, ~0U},
                    .hit = {.geomID = RTC_INVALID_GEOMETRY_ID}};
    RTCIntersectContext Context;
    rtcInitIntersectContext(&Context);
    rtcIntersect1(Layer.Top.get(), &Context, &Query);
    CountRay();
    if (Query.hit.geomID == RTC_INVALID_GEOMETRY_ID)
        return std::nullopt;
    const FLayer::FPlacement& Placement = Layer.Placements[Query.hit.instID[0]];
    const int Section = Placement.Tree->Sections[Query.hit.geomID];
    const int Face =
        Instances[Placement.Instance]->Mesh->GetSections()[Section].FirstTriangle + static_cast<int>(Query.hit.primID);
    return FRawHit{&Placement, Section, Face, {Query.hit.u, Query.hit.v}, Query.ray.tfar};
}

std::optional<FSurfacePoint> TraceScene::Intersect(FVector3f Origin, const FVector3f& Direction, float Length, ERay Use,
                                                   float Spread, float Travelled) const
{
    // Cut-outs and the backs of one-sided faces are passed by starting again just beyond them.
    constexpr int MostPasses = 64;
    float Passed = 0;
    for (int Pass = 0; Pass < MostPasses && Length > 0; ++Pass) {
        std::optional<FRawHit> Nearest;
        for (const FLayer* Layer : {Lit.get(), Use == ERay::Drawing ? Unlit.get() : nullptr})
            if (Layer)
                if (auto Hit = IntersectLayer(*Layer, Origin, Direction, Nearest ? Nearest->Distance : Length))
                    Nearest = Hit;
        if (!Nearest)
            return std::nullopt;

        const FInstance& Instance = *Instances[Nearest->Placement->Instance];
        const float Footprint = Spread * (Travelled + Passed + Nearest->Distance);
        FSurfacePoint Point = Describe(Instance, Nearest->Section, Nearest->Face, Nearest->Barycentric, Direction,
                                       Passed + Nearest->Distance, Footprint);
        const bool bCut = Point.Material->IsMasked() && Point.Alpha < 0.5f;
        const bool bSeenThrough = Use != ERay::Bounce && Point.bBackFace;
        if (!bCut && !bSeenThrough)
            return Point;
        const float Step = Nearest->Distance + 0.01f + Nearest->Distance * 1e-5f;
        Origin += Direction * Step;
        Passed += Step;
        Length -= Step;
    }
    return std::nullopt;
}

std::optional<float> TraceScene::Reach(const FVector3f& Origin, const FVector3f& Direction) const
{
    const auto Hit = IntersectLayer(*Solid, Origin, Direction, std::numeric_limits<float>::infinity());
    return Hit ? std::optional(Hit->Distance) : std::nullopt;
}

void TraceScene::CountRay() const
{
    // A thread keeps the counter that it used last, so that counting a ray asks for no look-up; scenes are told
    // apart by a number that no other scene is given, as another may come to stand where one was.
    thread_local std::uint64_t LastScene = 0;
    thread_local std::uint64_t* Counter = nullptr;
    if (LastScene != Serial) {
        Counter = &RayCounts.local();
        LastScene = Serial;
    }
    ++*Counter;
}

std::uint64_t TraceScene::GetRayCount() const
{
    return RayCounts.combine(std::plus<>());
}

float TraceScene::Transmittance(FVector3f Origin, const FVector3f& Direction, float Length) const
{
    return Passing(Origin, Direction, Length, false);
}

float TraceScene::TransmittanceToLamp(const FVector3f& Origin, const FVector3f& Direction, float Length) const
{
    return Passing(Origin, Direction, Length, true);
}

namespace {

// A query for the light that passes along a ray, which panes dim and anything solid stops: the hits of glass and of
// what casts no shadow are weighed and passed over as the traversal finds them, in any order, so that one traversal
// answers for all of them.
struct FPassingContext {
    RTCIntersectContext Context;
    const TraceScene* Scene;
    FVector3f Direction;
    bool bPastGlow;
    float Through = 1;
    // How far along the ray each pane weighed lies: a pane that a traversal reports again, or the second of two
    // triangles whose shared edge the ray meets, is weighed once.
    std::array<float, 16> Panes;
    int PaneCount = 0;
};

} // namespace

void TraceScene::PassingFilter(const RTCFilterFunctionNArguments* Arguments)
{
    auto& Query = *reinterpret_cast<FPassingContext*>(Arguments->context);
    const TraceScene& Scene = *Query.Scene;
    // Passed over unless it stops the light.
    Arguments->valid[0] = 0;
    const FLayer::FPlacement& Placement = Scene.Lit->Placements[RTCHitN_instID(Arguments->hit, Arguments->N, 0, 0)];
    const FInstance& Instance = *Scene.Instances[Placement.Instance];
    const int Section = Placement.Tree->Sections[RTCHitN_geomID(Arguments->hit, Arguments->N, 0)];
    const FTraceMaterial& Material = *Instance.Materials[Section];
    if (!Material.bCastShadow || (Query.bPastGlow && Material.bGlows && !Material.IsGlass()))
        return;
    const float Distance = RTCRayN_tfar(Arguments->ray, Arguments->N, 0);
    const auto Panes = std::span(Query.Panes).first(static_cast<std::size_t>(Query.PaneCount));
    if (Material.IsGlass() &&
        (Query.PaneCount == std::ssize(Query.Panes) || std::ranges::any_of(Panes, [&](float Pane) {
             return std::abs(Pane - Distance) < 0.01f + std::max(Pane, Distance) * 1e-5f;
         })))
        return;
    const int Face = Instance.Mesh->GetSections()[Section].FirstTriangle +
                     static_cast<int>(RTCHitN_primID(Arguments->hit, Arguments->N, 0));
    // Only the cover and the plane of what the ray meets matter here. A plain material's cover is the same all over,
    // so only a textured or coloured one needs the surface described.
    float Alpha = Material.PlainAlpha;
    if (!Material.IsPlain()) {
        const FVector2f Barycentric(RTCHitN_u(Arguments->hit, Arguments->N, 0),
                                    RTCHitN_v(Arguments->hit, Arguments->N, 0));
        Alpha = Scene.Describe(Instance, Section, Face, Barycentric, Query.Direction, Distance, 0).Alpha;
    }
    if (Material.IsGlass()) {
        Query.Panes[static_cast<std::size_t>(Query.PaneCount++)] = Distance;
        // A thin pane: what it does not reflect, nor hold back by its cover, passes straight on.
        const float Cosine = std::abs(glm::dot(FaceNormal(Instance, Face), Query.Direction));
        const float Grazing = (1 - Cosine) * (1 - Cosine);
        const float Reflected = 0.04f + 0.96f * Grazing * Grazing * (1 - Cosine);
        Query.Through *= (1 - Alpha) * (1 - Reflected);
        if (Query.Through > 0)
            return;
    } else if (Alpha < 0.5f) {
        return;
    }
    Query.Through = 0;
    Arguments->valid[0] = -1;
}

float TraceScene::Passing(FVector3f Origin, const FVector3f& Direction, float Length, bool bPastGlow) const
{
    if (Lit->Placements.empty() || !(Length > 0))
        return 1;
    // Solid things stop the ray at their first hit, which ends the traversal; the rest is weighed as it is met.
    FPassingContext Query{.Scene = this, .Direction = Direction, .bPastGlow = bPastGlow};
    rtcInitIntersectContext(&Query.Context);
    RTCRay Ray{Origin.x, Origin.y, Origin.z, 0, Direction.x, Direction.y, Direction.z, 0, Length, ~0U};
    rtcOccluded1(Lit->Top.get(), &Query.Context, &Ray);
    CountRay();
    return Ray.tfar < 0 ? 0 : Query.Through;
}

namespace {

// Texture coordinates at a hit, their steps along the triangle's two edges from its first corner, and how large the
// ray's footprint is in them.
struct FTextureSpot {
    FVector2f UV{0};
    FVector2f EdgeB{0};
    FVector2f EdgeC{0};
    float Footprint = 0;
    // Twice the triangle's area in the world, and in texture coordinates.
    float WorldArea = 0;
    float UVArea = 0;
};

// The colour, cover, metal, roughness and glow of the material at the spot. VertexColor is the mesh's colour there.
void ShadeSurface(FSurfacePoint& Point, const FTraceMaterial& Material, const FVector4f& VertexColor,
                  const FTextureSpot& Spot)
{
    const FMaterialModel& Model = Material.Model;
    // The viewport multiplies colours as they are stored; a plain colour needs no conversion at all.
    FVector4f Color(ToRgb(Model.BaseColor), Model.BaseColor.A * Model.Opacity);
    if (Model.bUseVertexColor || Material.BaseColor) {
        Color = FVector4f(Material.StoredBaseColor, Color.a);
        if (Model.bUseVertexColor)
            Color *= VertexColor;
        if (Material.BaseColor)
            Color *= Material.BaseColor->Sample(Spot.UV, Spot.Footprint);
        Color = FVector4f(ToLinear(glm::min(FVector3f(Color), 1.0f)), Color.a);
    }
    Point.Albedo = glm::min(FVector3f(Color), 1.0f);
    Point.Alpha = Math::Saturate(Color.a);
    Point.Metallic = Model.Metallic;
    Point.Roughness = Model.Roughness;
    if (Material.Roughness)
        Point.Roughness = std::max(
            Smoothest, Model.Roughness * std::max(Material.Roughness->Sample(Spot.UV, Spot.Footprint).g, 0.1f));

    const FVector3f Emissive = ToRgb(Model.Emissive);
    if (const float Strength = std::max({Emissive.r, Emissive.g, Emissive.b}); Strength > 0) {
        // As in the viewport, a strong glow takes over the colour of an opaque surface.
        const FVector3f Tint = Material.IsGlass()
                                   ? Point.Albedo
                                   : glm::mix(Point.Albedo, Emissive / Strength, std::min(std::sqrt(Strength), 1.0f));
        Point.Glow = Tint * Strength;
    }
}

// The smooth normal bent by the material's normal map, in a tangent frame that follows the texture coordinates across
// the triangle; EdgeB and EdgeC are its edges in the world. The smooth normal itself where the map bends it to
// nothing.
FVector3f BumpedNormal(const TraceTexture& NormalMap, const FTextureSpot& Spot, const FVector3f& EdgeB,
                       const FVector3f& EdgeC, const FVector3f& Smooth)
{
    const FVector2f& UVB = Spot.EdgeB;
    const FVector2f& UVC = Spot.EdgeC;
    const float Inverse = 1 / (UVB.x * UVC.y - UVB.y * UVC.x);
    const FVector3f TowardsU = (EdgeB * UVC.y - EdgeC * UVB.y) * Inverse;
    const FVector3f TowardsV = (EdgeC * UVB.x - EdgeB * UVC.x) * Inverse;
    const FVector3f Tangent = Math::SafeNormal(TowardsU - Smooth * glm::dot(Smooth, TowardsU), 0);
    FVector3f Bitangent = glm::cross(Smooth, Tangent);
    if (glm::dot(Bitangent, TowardsV) < 0)
        Bitangent = -Bitangent;
    const FVector3f Bump = FVector3f(NormalMap.Sample(Spot.UV, Spot.Footprint)) * 2.0f - 1.0f;
    const FVector3f Bumped =
        Math::SafeNormal(Tangent * Bump.x + Bitangent * Bump.y + Smooth * std::max(Bump.z, 0.1f), 0);
    return glm::dot(Bumped, Bumped) > 0 ? Bumped : Smooth;
}

} // namespace

FVector3f TraceScene::FaceNormal(const FInstance& Instance, int Face)
{
    const std::vector<FMeshVertex>& Vertices = Instance.Mesh->GetVertices();
    const std::vector<std::uint32_t>& Indices = Instance.Mesh->GetIndices();
    const FVector3f& A = Vertices[Indices[3 * Face]].Position;
    const FVector3f& B = Vertices[Indices[3 * Face + 1]].Position;
    const FVector3f& C = Vertices[Indices[3 * Face + 2]].Position;
    return Math::SafeNormal(Instance.NormalToWorld * glm::cross(C - A, B - A), 0);
}

FSurfacePoint TraceScene::Describe(const FInstance& Instance, int Section, int Face, FVector2f Barycentric,
                                   const FVector3f& Direction, float Distance, float Footprint) const
{
    const std::vector<FMeshVertex>& Vertices = Instance.Mesh->GetVertices();
    const std::vector<std::uint32_t>& Indices = Instance.Mesh->GetIndices();
    const FMeshVertex& A = Vertices[Indices[3 * Face]];
    const FMeshVertex& B = Vertices[Indices[3 * Face + 1]];
    const FMeshVertex& C = Vertices[Indices[3 * Face + 2]];
    const float U = Barycentric.x;
    const float V = Barycentric.y;
    const float W = 1 - U - V;
    const FTraceMaterial& Material = *Instance.Materials[Section];

    FSurfacePoint Point;
    Point.Distance = Distance;
    Point.Material = &Material;
    const FVector3f PositionA = Instance.ToWorld * FVector4f(A.Position, 1);
    const FVector3f EdgeB = glm::mat3(Instance.ToWorld) * (B.Position - A.Position);
    const FVector3f EdgeC = glm::mat3(Instance.ToWorld) * (C.Position - A.Position);
    Point.Position = PositionA + EdgeB * U + EdgeC * V;
    FVector3f Front = FaceNormal(Instance, Face);
    FVector3f Smooth = Math::SafeNormal(Instance.NormalToWorld * (A.Normal * W + B.Normal * U + C.Normal * V), 0);
    if (glm::dot(Smooth, Smooth) == 0)
        Smooth = Front;
    if (glm::dot(Front, Direction) > 0) {
        Point.bBackFace = !Material.Model.bTwoSided && !Material.IsGlass();
        Front = -Front;
        Smooth = -Smooth;
    }
    Point.GeometricNormal = Front;

    // Only textures read the texture coordinates.
    FTextureSpot Spot;
    if (Material.BaseColor || Material.Normal || Material.Roughness) {
        Spot.UV = Material.UVTransform * FVector3f(A.UV * W + B.UV * U + C.UV * V, 1);
        Spot.EdgeB = Material.UVTransform * FVector3f(B.UV - A.UV, 0);
        Spot.EdgeC = Material.UVTransform * FVector3f(C.UV - A.UV, 0);
        Spot.WorldArea = glm::length(glm::cross(EdgeB, EdgeC));
        Spot.UVArea = std::abs(Spot.EdgeB.x * Spot.EdgeC.y - Spot.EdgeB.y * Spot.EdgeC.x);
        const float Facing = std::max(std::abs(glm::dot(Front, Direction)), 0.2f);
        Spot.Footprint = Spot.WorldArea > 0 ? Footprint * std::sqrt(Spot.UVArea / Spot.WorldArea) / Facing : 0;
    }

    ShadeSurface(Point, Material, A.Color * W + B.Color * U + C.Color * V, Spot);
    if (Material.Normal && Spot.WorldArea > 0 && Spot.UVArea > 0)
        Smooth = BumpedNormal(*Material.Normal, Spot, EdgeB, EdgeC, Smooth);
    // A shading normal may not turn away from the eye, or the surface would be lit from behind.
    if (const float Towards = -glm::dot(Smooth, Direction); Towards < 0.02f)
        Smooth = glm::normalize(Smooth - Direction * (0.02f - Towards));
    Point.Normal = Smooth;
    return Point;
}
