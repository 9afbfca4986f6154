#include "ModuleBase/Element/Material/BaseMaterials.h"

#include "ModuleBase/Element/ElementMaterialInfo.h"
#include "Platform/Core/Assets.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/Texture2D.h"

#include <glm/gtc/noise.hpp>

namespace {

const QString TypeFolder = "/Game/Data/INST/";
const QString LibraryFolder = "/Game/Data/MAT_INST基础材质库";

std::shared_ptr<UMaterialInterface> Make(FMaterialModel Model)
{
    return std::make_shared<UMaterialInterface>(std::move(Model));
}

// One tile of pale, clouded stone with half a joint around it.
std::shared_ptr<const UTexture2D> MakeTileTexture()
{
    constexpr int Size = 256;
    constexpr FVector3f Stone(0.74F, 0.70F, 0.64F);
    constexpr float JointShade = 0.62F;
    std::vector<FColor> Pixels;
    Pixels.reserve(Size * Size);
    for (int Y = 0; Y < Size; ++Y) {
        for (int X = 0; X < Size; ++X) {
            const FVector2f At = FVector2f(X, Y) / static_cast<float>(Size);
            const float Clouds = 0.03F * glm::simplex(At * FVector2f(2, 5)) + 0.015F * glm::simplex(At * 19.0F);
            const FVector3f Color = Stone * (X == 0 || Y == 0 ? JointShade : 1 + Clouds);
            Pixels.push_back(FLinearColor{Color.r, Color.g, Color.b}.ToSrgb());
        }
    }
    return std::make_shared<UTexture2D>(QSize(Size, Size), Pixels);
}

std::shared_ptr<UMaterialInterface> MakeDefaultTile()
{
    constexpr float TileMetres = 0.8F;
    // Every floor of a home asks for the tile, so its picture is drawn once and shared.
    static const std::shared_ptr<const UTexture2D> Texture = MakeTileTexture();
    return Make({.BaseColor = Colors::White,
                 .Roughness = 0.3F,
                 .BaseColorTexture = Texture,
                 .UVScale = FVector2f(1 / TileMetres)});
}

} // namespace

QString BaseMaterials::GetAssetPath(const FElementMaterialInfo& Info)
{
    const QString Package = Info.Ref.isEmpty() ? TypeFolder + Info.Type : LibraryFolder + Info.Ref;
    return Package + '.' + Package.section('/', -1).section('.', 0, 0);
}

void BaseMaterials::RegisterAssets()
{
    // They are white, so that the colour or the picture that a solution gives them shows as it is.
    const auto Finish = [](float Roughness, float Metallic = 0) {
        return FMaterialModel{.BaseColor = Colors::White, .Metallic = Metallic, .Roughness = Roughness};
    };
    const std::pair<QString, FMaterialModel> Types[] = {
        {WallPaintType, Finish(0.8F)},
        {GlassType,
         {.Blend = EBlendMode::Translucent, .BaseColor = {0.85F, 0.93F, 0.95F}, .Roughness = 0.03F, .Opacity = 0.2F}},
        {"瓷砖", Finish(0.25F)},
        {"石材", Finish(0.3F)},
        {"木纹", Finish(0.5F)},
        {"墙纸", Finish(0.85F)},
        {"布料", Finish(0.95F)},
        {"皮革", Finish(0.5F)},
        {"塑料", Finish(0.4F)},
        {"金属", Finish(0.3F, 1)},
    };
    for (const auto& Type : Types)
        RegisterAsset<UMaterialInterface>(TypeFolder + Type.first, [Model = Type.second] { return Make(Model); });
    RegisterAsset<UMaterialInterface>(LibraryFolder + DefaultTileRef, MakeDefaultTile);
}

std::shared_ptr<UMaterialInterface> BaseMaterials::MakeThrough()
{
    return Make({.Shading = EShadingModel::Unlit,
                 .Blend = EBlendMode::Translucent,
                 .BaseColor = {0.35F, 0.55F, 0.9F},
                 .Opacity = 0.3F});
}

std::shared_ptr<UMaterialInterface> BaseMaterials::MakeHomeDefault()
{
    return Make({.BaseColor = {0.82F, 0.81F, 0.79F}, .Roughness = 0.8F});
}

// It closes the cut tops of walls, which read as in a drawing.
std::shared_ptr<UMaterialInterface> BaseMaterials::MakeUnlit()
{
    return Make({.Shading = EShadingModel::Unlit, .BaseColor = {0.06F, 0.065F, 0.075F}});
}

std::shared_ptr<UMaterialInterface> BaseMaterials::MakeImport()
{
    return Make({.BaseColor = {0.8F, 0.8F, 0.8F}, .bTwoSided = true});
}
