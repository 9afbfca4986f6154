#include "Platform/Raster/Light/SceneLighting.h"

#include "Platform/Core/Console.h"
#include "Platform/Scene/LightingBounds.h"

namespace {

ConsoleVariable DistanceFieldOcclusion("r.DistanceFieldAO", 1,
                                       "1 darkens sky light and corners by the meshes' distance fields once the "
                                       "picture has settled.");

// The layers that every OpenGL 3.3 has.
constexpr std::size_t MostLamps = 256;
constexpr std::size_t LampsPerMovingFrame = 1;
constexpr std::size_t LampsPerSlice = 6;

bool CastsSameShadow(FLocalLight A, const FLocalLight& B)
{
    const bool bSameSwitch = A.Emission.bCastShadows == B.Emission.bCastShadows;
    A.Emission = B.Emission;
    return bSameSwitch && A == B;
}

} // namespace

void SceneLighting::Update(const FScene& Scene, const SurfaceList& Surfaces)
{
    const auto [Moved, bLooksDifferent] = UpdateBlockers(Surfaces);
    const bool bSunChanged = std::exchange(Sun, Scene.Sun) != Scene.Sun;
    if (bSunChanged || !Moved.empty())
        SunMap.Draw(Drawer, Blockers, Bounds.bIsValid ? Bounds : FBox3f({}, {}), Casters, *Sun);

    MarkLampsStale(Moved);
    const bool bLampsChanged = UpdateLamps(Scene.Lights);
    if (!Moved.empty())
        RefreshLamps(LampsPerMovingFrame);

    const bool bSkyChanged = std::exchange(Sky, Scene.Sky) != Scene.Sky;
    const bool bQualityChanged = std::exchange(Quality, Scene.Settings.LightQuality) != Scene.Settings.LightQuality;
    if (!bLooksDifferent && !bSunChanged && !bLampsChanged && !bSkyChanged && !bQualityChanged)
        return;
    Bounced.StopBaking();
    bBounceStale = !Blockers.empty();
    if (!Bounced.HasField() || Blockers.empty())
        Bounced.ShowOpenAir(*Sun, Sky);
}

void SceneLighting::FollowView(const FSceneView& View)
{
    if (Sun)
        SunMap.FollowView(Drawer, Blockers, *Sun, View);
}

bool SceneLighting::Refine(bool bWait)
{
    const bool bHadStaleLamps = !StaleLamps.empty();
    RefreshLamps(bWait ? StaleLamps.size() : LampsPerSlice);
    if (StaleLamps.empty() && std::exchange(bBounceStale, false))
        Bounced.StartBaking({GetRayScene(), Bounds, Lamps, *Sun, Sky}, Quality);
    bool bChanged = Bounced.TakeResult(bWait) || bHadStaleLamps;
    if (StaleLamps.empty() && AreFieldsStale()) {
        Fields.Build(DistanceFieldOcclusion.GetBool() ? Blockers : std::vector<FSurface>{}, Bounds);
        bChanged = true;
    }
    return bChanged;
}

bool SceneLighting::AreFieldsStale() const
{
    return DistanceFieldOcclusion.GetBool() ? Fields.IsStale(Blockers) : Fields.IsReady();
}

const FieldOcclusion* SceneLighting::GetFields() const
{
    return Fields.IsReady() && DistanceFieldOcclusion.GetBool() ? &Fields : nullptr;
}

void SceneLighting::SetDaylightUniforms(GlProgram& Program) const
{
    SunMap.SetUniforms(Program, *Sun);
    Program.Set("SkyLight", Photometry::SkyLight(Sky));
    Program.Set("GroundAlbedo", Photometry::GroundAlbedo);
    Program.Set("GroundHeight", GroundHeight);
}

FVector3f SceneLighting::GetLightAround(const FVector3f& Point) const
{
    // A sphere catches a quarter of the light that a surface facing the lamp does.
    FVector3f Light = Bounced.GetLightAround(Point);
    for (const FLamp& Lamp : Lamps)
        if (Lamp.Shadow->Reaches(Point))
            Light += Lamp.Beam.GetLightAt(Point) / 4.0f;
    return Light;
}

std::pair<std::vector<FBox3f>, bool> SceneLighting::UpdateBlockers(const SurfaceList& Surfaces)
{
    std::vector<FSurface> Current;
    std::ranges::copy_if(Surfaces.GetAll(), std::back_inserter(Current), &FSurface::BlocksLight);

    std::vector<FBox3f> Moved;
    bool bRepainted = false;
    const auto KeyOf = [](const FSurface& Surface) { return std::pair(Surface.Id, Surface.Section); };
    auto Old = Blockers.cbegin();
    for (const FSurface& New : Current) {
        for (; Old != Blockers.end() && KeyOf(*Old) < KeyOf(New); ++Old)
            Moved.push_back(Old->Bounds);
        if (Old == Blockers.end() || KeyOf(*Old) != KeyOf(New) || Old->Mesh != New.Mesh ||
            Old->ToWorld != New.ToWorld || Old->Material->Blend != New.Material->Blend ||
            Old->Material->Emissive != New.Material->Emissive)
            Moved.push_back(New.Bounds);
        else
            bRepainted |= *(Old++)->Material != *New.Material;
    }
    for (; Old != Blockers.end(); ++Old)
        Moved.push_back(Old->Bounds);

    Blockers = std::move(Current);
    std::vector<FBox3f> Meshes;
    Meshes.reserve(Blockers.size());
    for (const FSurface& Blocker : Blockers)
        Meshes.push_back(Blocker.Bounds);
    const FLightingBounds Fitted = FLightingBounds::Fit(Meshes);
    Bounds = Fitted.Bounds;
    Casters = Fitted.Casters;
    GroundHeight = Fitted.GroundHeight;
    const bool bLooksDifferent = bRepainted || !Moved.empty();
    bRaysStale |= bLooksDifferent;
    return {std::move(Moved), bLooksDifferent};
}

bool SceneLighting::UpdateLamps(const SceneSet<FLocalLight>& Lights)
{
    if (std::exchange(LampRevision, Lights.GetRevision()) == Lights.GetRevision())
        return false;
    const std::vector<FLamp> Before = std::exchange(Lamps, {});
    const std::vector<std::size_t> StaleBefore = std::exchange(StaleLamps, {});
    for (const auto& [Id, Light] : Lights.GetEntries())
        if (const FLampBeam Beam(Light);
            Lamps.size() < MostLamps && Math::IsFinite(Beam.Position + Beam.Strength + Beam.Reach))
            Lamps.push_back({Light, Beam});

    const bool bNewTexture = !Lamps.empty() && Lamps.size() != Before.size();
    if (bNewTexture)
        LampShadows.emplace(GL_TEXTURE_2D_ARRAY, GlFormats::Shorts,
                            FIntVector(LampShadow::Size, LampShadow::Size, Lamps.size()), GL_LINEAR);
    for (std::size_t Index = 0; Index < Lamps.size(); ++Index) {
        const auto Same = std::ranges::find_if(
            Before, [&](const FLamp& Old) { return CastsSameShadow(Old.Light, Lamps[Index].Light); });
        if (Same == Before.end()) {
            TraceShadow(Index);
            continue;
        }
        const std::size_t OldIndex = Same - Before.begin();
        Lamps[Index].Shadow = Same->Shadow;
        if (bNewTexture || OldIndex != Index)
            LampShadows->FillLayer(static_cast<int>(Index), Same->Shadow->GetTexels().data());
        if (std::ranges::count(StaleBefore, OldIndex) > 0)
            StaleLamps.push_back(Index);
    }
    return true;
}

void SceneLighting::MarkLampsStale(const std::vector<FBox3f>& Moved)
{
    for (std::size_t Index = 0; Index < Lamps.size(); ++Index) {
        const FLamp& Lamp = Lamps[Index];
        const auto IsLit = [&](const FBox3f& Box) { return Box.Intersects(Lamp.Shadow->GetLitBounds()); };
        if (Lamp.Light.Emission.bCastShadows && std::ranges::count(StaleLamps, Index) == 0 &&
            std::ranges::any_of(Moved, IsLit))
            StaleLamps.push_back(Index);
    }
}

void SceneLighting::RefreshLamps(std::size_t Count)
{
    for (; Count > 0 && !StaleLamps.empty(); --Count) {
        TraceShadow(StaleLamps.front());
        StaleLamps.erase(StaleLamps.begin());
    }
}

void SceneLighting::TraceShadow(std::size_t Index)
{
    FLamp& Lamp = Lamps[Index];
    Lamp.Shadow =
        std::make_shared<LampShadow>(Lamp.Beam, Lamp.Light.Emission.bCastShadows ? GetRayScene().get() : nullptr);
    LampShadows->FillLayer(static_cast<int>(Index), Lamp.Shadow->GetTexels().data());
}

const std::shared_ptr<const RayScene>& SceneLighting::GetRayScene()
{
    if (std::exchange(bRaysStale, false))
        Rays = std::make_shared<const RayScene>(Blockers, Rays.get());
    return Rays;
}
