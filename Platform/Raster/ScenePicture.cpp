#include "Platform/Raster/ScenePicture.h"

namespace {

// What a software renderer lights at an interactive rate.
constexpr double QuickPixels = 640 * 360;

} // namespace

bool ScenePicture::Accept(const FScene& Scene, const FSceneView& NewView, const FRenderSettings& NewSettings,
                          QSize NewSize)
{
    const FLightState NewLights{Scene.Lights.GetRevision(), Scene.Sun, Scene.Sky};
    const bool bSurfacesChanged = Surfaces.Update(Scene.Meshes);
    const bool bSceneChanged = bSurfacesChanged || NewLights != Lights || NewSettings != Settings;
    if (!bSceneChanged && NewView == View && NewSize == Size)
        return false;

    std::tie(View, Settings, Lights, Size) = std::tie(NewView, NewSettings, NewLights, NewSize);
    Passes.reset();
    SamplesDone = 0;
    if (bSurfacesChanged)
        Device.CollectUnused();
    bLightingStale |= bSceneChanged;
    if (Settings.bLit && std::exchange(bLightingStale, false))
        (Lighting ? *Lighting : Lighting.emplace(Drawer)).Update(Scene, Surfaces);
    return true;
}

void ScenePicture::DrawQuickly()
{
    for (BeginPasses(GetQuickSize(), false); !Passes->IsDone();)
        Passes->RunStep();
    FFrameTargets& Targets = GetTargets(GetQuickSize());
    Shown = &Targets;
    bShowsFine = false;
    bShowsMean = Settings.bLit;
    if (bShowsMean)
        AddToMean(Targets, 0);
    Passes.reset();
}

bool ScenePicture::Refine(bool bWait)
{
    if (Settings.bLit && !Lighting->IsSettled() && Lighting->Refine(bWait)) {
        Passes.reset();
        SamplesDone = 0;
        return false;
    }
    if (SamplesDone == GetSampleCount())
        return false;
    if (!Passes) {
        // Quick pictures read the sun's shadow as it was fitted last; a refined one fits it to its view first.
        if (Settings.bLit && SamplesDone == 0)
            Lighting->FollowView(View);
        BeginPasses(GetFineSize(), true);
    }
    if (!Passes->IsDone()) {
        Passes->RunStep();
        return false;
    }
    AddToMean(*FineTargets, SamplesDone++);
    Passes.reset();
    Shown = FineTargets.get();
    bShowsMean = bShowsFine = true;
    return true;
}

bool ScenePicture::IsSettled() const
{
    return SamplesDone == GetSampleCount() && (!Settings.bLit || Lighting->IsSettled());
}

void ScenePicture::Present(const GlFramebuffer& Target) const
{
    constexpr float SharpenPerUnit = 0.25f;
    const bool bSharpen = bShowsFine && Settings.bLit && Settings.Sharpen > 0;
    if (!bSharpen && Shown->Size == Size) {
        (bShowsMean ? Shown->MeanTarget : Shown->AlbedoTarget).CopyTo(Target);
        return;
    }
    Target.Use();
    GlProgram& Program = Device.UseScreenProgram("Present.frag", bSharpen ? "SHARPEN" : "");
    Program.Set("Picture", bShowsMean ? Shown->Mean : Shown->Albedo);
    Program.Set("PixelSize", 1.0f / FVector2f(Size.width(), Size.height()));
    Program.Set("TexelSize", Shown->Mean.GetTexelSize());
    Program.Set("Sharpen", Settings.Sharpen * SharpenPerUnit);
    Device.DrawScreen();
}

int ScenePicture::GetSampleCount() const
{
    constexpr float BestQualityWithTwo = 6;
    if (!Settings.bAntiAliasing)
        return 1;
    return Device.IsSoftware() && Settings.LightQuality <= BestQualityWithTwo ? 2 : 4;
}

QSize ScenePicture::GetFineSize() const
{
    const double Scale = Settings.bLit ? std::clamp(Math::RoundToInt(Settings.ScreenPercentage), 25, 200) / 100.0 : 1;
    return (Size * Scale).expandedTo({1, 1}).boundedTo({Device.GetMaxTextureSize(), Device.GetMaxTextureSize()});
}

QSize ScenePicture::GetQuickSize() const
{
    const QSize Fine = GetFineSize();
    if (!Settings.bLit || !Device.IsSoftware())
        return Fine;
    return (Fine * std::min(std::sqrt(QuickPixels / Fine.width() / Fine.height()), 1.0)).expandedTo({1, 1});
}

FFrameTargets& ScenePicture::GetTargets(QSize TargetSize)
{
    std::unique_ptr<FFrameTargets>& Targets = TargetSize == GetFineSize() ? FineTargets : QuickTargets;
    if (!Targets || Targets->Size != TargetSize)
        Targets = std::make_unique<FFrameTargets>(TargetSize);
    return *Targets;
}

void ScenePicture::BeginPasses(QSize TargetSize, bool bFine)
{
    // The sky that is seen follows its light, but never quite goes out: a night has a horizon too.
    constexpr FVector3f NightSky{0.01f, 0.014f, 0.03f};
    // Without light a room is a drawing, and its windows look out onto the paper it is drawn on.
    constexpr FLinearColor Paper{0.82f, 0.83f, 0.84f};
    const FLinearColor Background = Settings.bLit || !View.IsPerspective() ? View.BackgroundColor : Paper;
    Passes.emplace(FScenePassInputs{Device, Drawer, Surfaces, Settings.bLit ? &*Lighting : nullptr,
                                    GetTargets(TargetSize), Settings, Background,
                                    glm::max(Lights.Sky.GetColoredIntensity(), NightSky)},
                   View, bFine, SamplesDone);
}

void ScenePicture::AddToMean(FFrameTargets& Targets, int Sample)
{
    Targets.MeanTarget.Use();
    if (Sample > 0) {
        glBlendColor(0, 0, 0, 1.0f / static_cast<float>(Sample + 1));
        GlState::Blend(GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA);
    }
    GlProgram& Program = Device.UseScreenProgram(Settings.bAntiAliasing ? "Smooth.frag" : "Present.frag");
    Program.Set("Picture", Passes->GetColor());
    Program.Set("PixelSize", Targets.Mean.GetTexelSize());
    Device.DrawScreen();
}
