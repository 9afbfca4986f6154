#include "Platform/Raster/Passes/ScenePasses.h"

#include "Platform/Scene/Photometry.h"

namespace {

constexpr int PixelsPerBand = 1'000'000;

// Each pair lies around the pixel's centre, so that the mean of the samples is not shifted.
FVector2D JitterOf(int Sample)
{
    constexpr FVector2D Offsets[] = {{0.22, 0.16}, {-0.16, 0.3}, {0.38, -0.06}, {0.06, 0.41}};
    return Offsets[Sample / 2 % std::size(Offsets)] * (Sample % 2 == 0 ? 1.0 : -1.0);
}

// The albedo's alpha; see Surface.glsl.
float KindOf(const FSurface& Surface)
{
    constexpr float StrongestGlow = 16;
    if (!Surface.IsLit())
        return 1;
    const FLinearColor& Glow = Surface.Material->Emissive;
    if (const float Strength = std::max({Glow.R, Glow.G, Glow.B}); Strength > 0)
        return std::min(0.5f + std::sqrt(Strength / StrongestGlow) / 2, 254.0f / 255);
    return std::clamp(Surface.Material->Metallic, 0.0f, 1.0f) * 127 / 255;
}

std::array<FVector4f, 4> UniformsOf(const FLamp& Lamp, int Layer)
{
    const FLampBeam& Beam = Lamp.Beam;
    return {FVector4f(Beam.Position, 1 / (Beam.Reach * Beam.Reach)), FVector4f(Beam.Strength, Beam.SourceRadius),
            FVector4f(Beam.Axis, Beam.bFlat),
            FVector4f(Beam.ConeScale, Beam.ConeOffset, Lamp.Light.Emission.SpecularScale, Layer)};
}

} // namespace

ScenePasses::ScenePasses(FScenePassInputs InInputs, const FSceneView& SceneView, bool bInFine, int InSample)
    : Inputs(std::move(InInputs)),
      Targets(Inputs.Targets),
      View(SceneView, Targets.Size, bInFine && Inputs.Settings.bAntiAliasing ? JitterOf(InSample) : FVector2D()),
      bFine(bInFine),
      Sample(InSample),
      Exposure(std::exp2(Inputs.Settings.ExposureBias))
{
    for (const FSurface* Surface : Inputs.Surfaces.FindInView(View.ToClip))
        (Surface->IsTranslucent() ? Translucent : Opaque).push_back(Surface);

    Steps.emplace_back([this] { DrawOpaque(); });
    if (Inputs.Lighting) {
        Steps.emplace_back([this] { DrawOcclusion(); });
        AddInBands(&ScenePasses::DrawAmbient);
        if (!Inputs.Lighting->GetLamps().empty()) {
            Steps.emplace_back([this] { FindLamps(); });
            AddInBands(&ScenePasses::DrawLamps);
        }
        if (Inputs.Settings.bAutoExposure)
            Steps.emplace_back([this] { Meter(); });
        AddInBands(&ScenePasses::Shade);
    }
    Steps.emplace_back([this] {
        DrawSketch();
        DrawTranslucent();
    });
}

const GlTexture& ScenePasses::GetColor() const
{
    return Inputs.Lighting ? Targets.GetLit().Color : Targets.Albedo;
}

void ScenePasses::AddInBands(void (ScenePasses::*Pass)(const QRect&))
{
    const int Height = std::max(PixelsPerBand / View.Size.width() / 2 * 2, 2);
    for (int Top = 0; Top < View.Size.height(); Top += Height)
        Steps.emplace_back([=, this] { (this->*Pass)({0, Top, View.Size.width(), Height}); });
}

GlProgram& ScenePasses::UseSurfaceProgram(const char* FragmentFile, const std::string& Defines)
{
    GlProgram& Program = Inputs.Device.UseScreenProgram(FragmentFile, Defines);
    View.SetUniforms(Program);
    Program.Set("AlbedoMap", Targets.Albedo);
    Program.Set("NormalMap", Targets.Normal);
    Program.Set("DepthMap", Targets.Depth);
    return Program;
}

GlProgram& ScenePasses::UseShadeProgram(std::string Defines)
{
    const FMaterialModel* Sky = Inputs.Surfaces.GetSky();
    const bool bPanorama = Sky && Sky->BaseColorTexture;
    Defines += bPanorama ? " PANORAMA" : "";
    Defines += Inputs.Lighting->GetLamps().empty() ? "" : " LAMPS";
    GlProgram& Program = UseSurfaceProgram("Shade.frag", Defines);
    Inputs.Lighting->SetDaylightUniforms(Program);
    Program.Set("DiffuseMap", Targets.GetLit().Diffuse);
    Program.Set("MirroredMap", Targets.GetLit().Mirrored);
    Program.Set("LampMap", Targets.GetLit().Lamps);
    Program.Set("Exposure", Exposure);
    Program.Set("SkyTint", bPanorama ? ToRgb(Sky->BaseColor) : Inputs.SkyTint);
    if (bPanorama)
        Program.Set("Panorama", Inputs.Device.GetTexture(Sky->BaseColorTexture));
    return Program;
}

void ScenePasses::DrawOpaque()
{
    // Near things first, so that what they hide is never shaded. A plan keeps its order: of two shapes at one
    // height, the later one shows.
    if (View.bPerspective) {
        std::ranges::stable_sort(Opaque, {}, [&](const FSurface* Surface) {
            return Math::SizeSquared(glm::abs(Surface->Bounds.GetCenter() - View.Eye) + Surface->Bounds.GetExtent());
        });
        MeshDrawer::GroupInstances(Opaque);
    }
    Targets.SurfaceTarget.Use();
    GlState::ClearColor(0, {FVector3f(ToStored(ToRgba(Inputs.Background))), 1});
    GlState::ClearColor(1, {0.5f, 0.5f, 1, 0});
    GlState::ClearDepth();
    GlState::TestDepth(true);
    Inputs.Drawer.Draw(Opaque, View.ToClip, [&](const FSurface& Surface, const std::string& Defines) -> GlProgram& {
        GlProgram& Program = Inputs.Device.UseProgram("Mesh.vert", "Opaque.frag", Defines);
        Program.Set("Kind", KindOf(Surface));
        return Program;
    });
}

void ScenePasses::DrawOcclusion()
{
    const GlFramebuffer& Target = Targets.GetLit().OcclusionTarget;
    Target.Use();
    constexpr float TurnPerSample = 0.53f;
    UseSurfaceProgram("Occlusion.frag", bFine ? "FINE" : "").Set("Turn", TurnPerSample * static_cast<float>(Sample));
    Inputs.Device.DrawScreen();
}

// The distances of the occlusion pass tell which lamps reach where. They are read while the ambient light is drawn.
void ScenePasses::FindLamps()
{
    glFlush();
    const GlFramebuffer& Target = Targets.GetLit().OcclusionTarget;
    std::vector<FVector2f> Distances(static_cast<std::size_t>(Target.GetRect().width()) * Target.GetRect().height());
    Target.Read(GlFormats::Float2, Distances.data());
    LampTiles = FindLampTiles(View, Distances, Inputs.Lighting->GetLamps(), Inputs.Lighting->GetGroundHeight());
}

void ScenePasses::DrawAmbient(const QRect& Band)
{
    Targets.GetLit().AmbientTarget.Use();
    GlState::Scissor({0, Band.top() / 2, Band.width(), Band.height() / 2});
    const FieldOcclusion* Fields = bFine ? Inputs.Lighting->GetFields() : nullptr;
    GlProgram& Program = UseSurfaceProgram("Ambient.frag", Fields ? "FIELDS" : "");
    Program.Set("OcclusionMap", Targets.GetLit().Occlusion);
    Inputs.Lighting->GetBounced().SetUniforms(Program);
    if (Fields)
        Fields->SetUniforms(Program);
    Inputs.Device.DrawScreen();
}

void ScenePasses::DrawLamps(const QRect& Band)
{
    Targets.GetLit().LampTarget.Use();
    if (Band.top() == 0)
        GlState::ClearColor(0, {});
    GlState::Blend(GL_ONE, GL_ONE);

    // A shader for a fixed number of lamps is several times quicker in software than one that loops over a list.
    std::vector<std::size_t> Drawn(LampTiles.size());
    for (const std::size_t Count : {4, 2, 1}) {
        GlProgram* Program = nullptr;
        for (std::size_t Index = 0; Index < LampTiles.size(); ++Index) {
            const FLampTile& Tile = LampTiles[Index];
            for (; Tile.Rect.intersects(Band) && Drawn[Index] + Count <= Tile.Lamps.size(); Drawn[Index] += Count) {
                if (!Program) {
                    Program = &UseSurfaceProgram("Lamps.frag", "LAMP_COUNT=" + std::to_string(Count));
                    Program->Set("LampShadows", Inputs.Lighting->GetLampShadows());
                    Program->Set("LampShadowScale", LampShadow::Scale);
                    Program->Set("GroundHeight", Inputs.Lighting->GetGroundHeight());
                    Program->Set("GroundAlbedo", Photometry::GroundAlbedo);
                }
                std::vector<FVector4f> Uniforms;
                for (const int Lamp : std::span(Tile.Lamps).subspan(Drawn[Index], Count))
                    std::ranges::copy(UniformsOf(Inputs.Lighting->GetLamps()[Lamp], Lamp),
                                      std::back_inserter(Uniforms));
                Program->Set("Lamps", Uniforms);
                GlState::Scissor(Tile.Rect & Band);
                Inputs.Device.DrawScreen();
            }
        }
    }
}

void ScenePasses::Meter()
{
    constexpr QSize Grid(64, 36);
    constexpr float WellLit = 0.3f;
    constexpr float Darkest = WellLit / 64;
    const GlTexture Samples(GlFormats::Float4, Grid);
    const GlFramebuffer Target{&Samples};
    Target.Use();
    UseShadeProgram("METER").Set("MeterStep", Samples.GetTexelSize() / Targets.Albedo.GetTexelSize());
    Inputs.Device.DrawScreen();

    std::vector<FVector4f> Radiances(Grid.width() * Grid.height());
    Target.Read(GlFormats::Float4, Radiances.data());
    float LogSum = 0;
    for (const FVector4f& Radiance : Radiances)
        LogSum += std::log(std::max(Darkest, Luminance(Radiance)));
    Exposure *= WellLit / std::exp(LogSum / static_cast<float>(Radiances.size()));
}

void ScenePasses::Shade(const QRect& Band)
{
    Targets.GetLit().ColorTarget.Use();
    GlState::Scissor(Band);
    UseShadeProgram(bFine ? "FINE" : "");
    Inputs.Device.DrawScreen();
}

void ScenePasses::DrawSketch()
{
    if ((Inputs.Lighting && Inputs.Settings.SketchWeight <= 0) || std::ranges::none_of(Opaque, &FSurface::IsLit))
        return;
    (Inputs.Lighting ? Targets.GetLit().ColorTarget : Targets.AlbedoTarget).Use();
    GlState::Blend(GL_ZERO, GL_SRC_COLOR);
    GlProgram& Program = UseSurfaceProgram("Sketch.frag");
    Program.Set("Ink", std::clamp(Inputs.Settings.SketchWeight, 0.0f, 1.0f));
    Program.Set("Wash", Inputs.Lighting ? 0.0f : 1.0f);
    Inputs.Device.DrawScreen();
}

void ScenePasses::DrawTranslucent()
{
    std::ranges::stable_sort(Translucent, {}, [&](const FSurface* Surface) {
        const FVector3f Way = Surface->Bounds.GetCenter() - View.Eye;
        return std::pair(Surface->Material->SortPriority,
                         View.bPerspective ? -glm::length(Way) : -glm::dot(Way, View.Ahead));
    });
    (Inputs.Lighting ? Targets.GetLit().ColorWithDepth : Targets.AlbedoWithDepth).Use();
    GlState::TestDepth(false);
    GlState::BlendOver();
    Inputs.Drawer.Draw(
        Translucent, View.ToClip, [&](const FSurface& Surface, const std::string& Defines) -> GlProgram& {
            const bool bLit = Inputs.Lighting && Surface.IsLit();
            GlProgram& Program =
                Inputs.Device.UseProgram("Mesh.vert", "Translucent.frag", bLit ? Defines : Defines + " UNLIT");
            if (bLit) {
                View.SetUniforms(Program);
                Inputs.Lighting->SetDaylightUniforms(Program);
                Program.Set("Ambient", Inputs.Lighting->GetLightAround(Surface.Bounds.GetCenter()));
                Program.Set("Emissive", ToRgb(Surface.Material->Emissive));
                Program.Set("Exposure", Exposure);
            }
            return Program;
        });
}
