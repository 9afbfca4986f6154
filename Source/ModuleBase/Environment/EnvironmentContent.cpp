#include "ModuleBase/Environment/EnvironmentContent.h"

#include "ModuleBase/Environment/EnvironmentModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Assets.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Json.h"
#include "Platform/Core/Paths.h"
#include "Platform/Scene/BasicShapes.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/World/EnvironmentActors.h"
#include "Platform/World/World.h"

namespace {

// Far enough that a walk through the home never reaches it.
constexpr float DomeRadius = 200000;

struct FSkyLook {
    const char* Name;
    FLinearColor Zenith;
    FLinearColor Horizon;
    FLinearColor Ground;
};

const FSkyLook Skies[] = {
    {"Sky_Clear", {0.10F, 0.28F, 0.75F}, {0.72F, 0.84F, 0.98F}, {0.16F, 0.17F, 0.15F}},
    {"Sky_Dusk", {0.10F, 0.12F, 0.32F}, {1.00F, 0.52F, 0.26F}, {0.10F, 0.08F, 0.08F}},
    {"Sky_Overcast", {0.55F, 0.58F, 0.62F}, {0.82F, 0.84F, 0.86F}, {0.20F, 0.20F, 0.20F}},
};

QString SkyPath(const FSkyLook& Look)
{
    return QString("/Game/Environment/") + Look.Name;
}

// A panorama: from the zenith at the top row to the nadir at the bottom, the same all around.
std::shared_ptr<UMaterialInterface> MakeSky(const FSkyLook& Look)
{
    constexpr int Width = 4;
    constexpr int Height = 256;
    std::vector<FColor> Pixels;
    Pixels.reserve(Width * Height);
    for (int Y = 0; Y < Height; ++Y) {
        const float Elevation = 1 - 2 * (static_cast<float>(Y) + 0.5F) / Height;
        const FLinearColor Color = Elevation >= 0
                                       ? Colors::Mix(Look.Horizon, Look.Zenith, std::pow(Elevation, 0.6F))
                                       : Colors::Mix(Look.Horizon, Look.Ground, std::min(-Elevation * 12, 1.0F));
        for (int X = 0; X < Width; ++X)
            Pixels.push_back(Color.ToSrgb());
    }
    auto Texture = std::make_shared<UTexture2D>(QSize(Width, Height), Pixels);
    return std::make_shared<UMaterialInterface>(FMaterialModel{
        .Shading = EShadingModel::Sky, .BaseColor = Colors::White, .BaseColorTexture = std::move(Texture)});
}

// The renderers show a mesh with a sky material as the sky all around, wherever it is.
std::shared_ptr<UStaticMesh> MakeDome()
{
    return std::make_shared<UStaticMesh>(BasicShapes::Sphere(DomeRadius), FMaterialList{MakeSky(Skies[0])});
}

// The skies of the library that ships with the application. They are downloaded when chosen, so they come after the
// built-in ones, which work without a server.
void AddLibrarySkies(std::vector<FEnvironmentSkyTextureSetting>& Rows)
{
    const QString Catalogue = Paths::ShippedDir() + "/" + EnvironmentContent::LibrarySkyCatalogue;
    const std::optional<QByteArray> Text = Files::Read(Catalogue);
    if (!Text)
        return;
    const std::optional<Json> Library = JsonUtil::ParseUtf8(*Text);
    const Json* Skies = Library ? JsonUtil::FindArray(*Library, "skies") : nullptr;
    if (!Skies) {
        Log(ELogLevel::Error, Catalogue);
        return;
    }
    for (const Json& Sky : *Skies) {
        FEnvironmentSkyTextureSetting Row{JsonUtil::FindString(Sky, "IconPath").value_or(""),
                                          JsonUtil::FindString(Sky, "TexturePath").value_or("")};
        if (Row.IconPath.isEmpty() || Row.TexturePath.isEmpty())
            Log(ELogLevel::Error, Catalogue);
        else
            Rows.push_back(std::move(Row));
    }
}

} // namespace

void EnvironmentContent::RegisterAssets()
{
    RegisterAsset<UStaticMesh>(SkyDomePath, MakeDome);
    for (const FSkyLook& Look : Skies)
        RegisterAsset<UMaterialInterface>(SkyPath(Look), [&Look] { return MakeSky(Look); });
}

void EnvironmentContent::SetDefaults(UEnvironmentModule& Module)
{
    Module.SkyMeshPath = SkyDomePath;
    Module.SkyTextureRows.clear();
    for (const FSkyLook& Look : Skies)
        Module.SkyTextureRows.push_back({SkyPath(Look), SkyPath(Look)});
    AddLibrarySkies(Module.SkyTextureRows);
}

void EnvironmentContent::SpawnLevelLights(UWorld& World)
{
    auto* Volume = World.SpawnActor<APostProcessVolume>();
    Volume->Tags = {"Sky"};
    FPostProcessSettings& Settings = Volume->Settings;
    Settings.bOverride_AutoExposureMinBrightness = Settings.bOverride_AutoExposureMaxBrightness = true;
    Settings.bOverride_AutoExposureBias = true;
    // The sketch look's ink is drawn by the renderer; the entry carries its weight.
    Settings.WeightedBlendables.push_back({0, std::make_shared<UMaterialInterface>(FMaterialModel{})});
    Volume->ApplySettings();

    World.SpawnActor<ASkyLight>()->Tags = {"Sky"};
    auto* Sun = World.SpawnActor<ADirectionalLight>();
    Sun->Tags = {"Sky"};
    Sun->SetActorRotation(FRotator(-41, 180 - 315, 0));
}
