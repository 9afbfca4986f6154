#include "Content/Starter/Materials.h"

namespace {

using namespace Textures::Patterns;

const QString LibraryFolder = "/Game/Data/MAT_INST基础材质库";

// Plain white ceramic, lacquer and the like: a surface with a gloss but no pattern to speak of.
Textures::FPattern Smooth(std::uint32_t Color, float Roughness)
{
    return [Linear = Textures::FromHex(Color), Roughness](FVector2f UV) {
        const float Wave = Textures::Noise(UV * 6.0F, FVector2f(6));
        return Textures::FSurfacePoint{Linear * (1 + 0.01F * Wave), 0.5F + 0.02F * Wave, Roughness};
    };
}

// The starter library's materials, a row each: one table, which reads best whole.
std::vector<FStarterMaterial> MakeAll()
{
    constexpr auto Glass = EBlendMode::Translucent;
    return {
        {"木纹", 1, "橡木地板", Planks(0xC9A175, 0x8E6440, 6, true, 0.42F), 1.2F, 6},
        {"木纹", 2, "胡桃木饰面", Planks(0x7B5337, 0x3F2819, 1, false, 0.38F), 0.8F, 3},
        {"木纹", 3, "白橡木饰面", Planks(0xDCC6A4, 0xAD9069, 1, false, 0.5F), 0.8F, 3},
        {"木纹", 4, "柚木地板", Planks(0xA96F3D, 0x6C401F, 5, true, 0.4F), 1.5F, 6},
        {"石材", 1, "卡拉拉白大理石", Marble(0xEEEEEA, 0x8B9096, 0.12F), 1.2F, 1},
        {"石材", 2, "黑金花大理石", Marble(0x2B2725, 0xCDAA6B, 0.1F), 1.2F, 1},
        {"石材", 3, "芝麻灰花岗岩", Speckled(0x9A9A97, 0x2C2C2C, 0.5F, 0.3F), 0.8F, 2},
        {"石材", 4, "水磨石", Speckled(0xE7E2D9, 0x6F7B86, 0.35F, 0.22F), 1.0F, 2},
        {"石材", 5, "青灰板岩", Slate(0x4B5055), 0.8F, 8},
        {"瓷砖", 79, "米白地砖", Tiles(0xDED5C7, 0x9C968E, 1, 1, 0.008F, false, 0.28F, 0.05F), 0.8F, 10},
        {"瓷砖", 1, "白色釉面砖", Tiles(0xF4F4F0, 0xC5C5C1, 2, 6, 0.05F, true, 0.08F, 0.01F), 0.6F, 10},
        {"瓷砖", 2, "灰色哑光砖", Tiles(0x8F8F8B, 0x696965, 2, 2, 0.012F, false, 0.55F, 0.04F), 1.2F, 10},
        {"瓷砖", 3, "赤陶仿古砖", Tiles(0xB5663F, 0xD6CDBE, 4, 4, 0.06F, false, 0.7F, 0.08F), 0.8F, 10},
        {"瓷砖", 4, "墨绿方砖", Tiles(0x2F5E51, 0xDAD6CE, 6, 6, 0.07F, false, 0.12F, 0.06F), 0.6F, 10},
        {"瓷砖", 5, "白色陶瓷", Smooth(0xF6F6F3, 0.06F), 1, 0},
        {"布料", 1, "亚麻布", Weave(0xCEC0A9, 0xBFB097, 72, 0.8F), 0.3F, 3},
        {"布料", 2, "烟灰绒布", Velvet(0x6F7276), 0.5F, 2},
        {"布料", 3, "藏青棉布", Weave(0x2F3B57, 0x3B4969, 64, 0.5F), 0.3F, 3},
        {"布料", 4, "燕麦色粗花呢", Weave(0xD9CDB9, 0xB7A78D, 36, 1), 0.3F, 5},
        {"皮革", 1, "棕色牛皮", Leather(0x7B4B2B, 0.42F), 0.5F, 4},
        {"皮革", 2, "黑色皮革", Leather(0x201D1C, 0.38F), 0.5F, 4},
        {"皮革", 3, "米白皮革", Leather(0xE4DACA, 0.48F), 0.5F, 4},
        {"乳胶漆", 1, "暖白乳胶漆", Paint(0xF2EEE6), 2, 1},
        {"乳胶漆", 2, "浅灰乳胶漆", Paint(0xC9C9C6), 2, 1},
        {"乳胶漆", 3, "雾霾蓝乳胶漆", Paint(0x8FA3B4), 2, 1},
        {"乳胶漆", 4, "奶茶色乳胶漆", Paint(0xCEB9A1), 2, 1},
        {"乳胶漆", 5, "橄榄绿乳胶漆", Paint(0x7E8562), 2, 1},
        {"金属", 1, "拉丝不锈钢", Brushed(0xC9CACB, 0.3F), 0.4F, 1, 1},
        {"金属", 2, "拉丝黄铜", Brushed(0xD7B46B, 0.28F), 0.4F, 1, 1},
        {"金属", 3, "哑光黑金属", Brushed(0x232425, 0.5F), 0.4F, 1, 0.6F},
        {"金属", 4, "镜面铬", Brushed(0xE9EAEB, 0.06F), 0.4F, 0, 1},
        {"玻璃", 1, "透明玻璃", Smooth(0xE8F0F0, 0.03F), 1, 0, 0, Glass, 0.18F},
        {"玻璃", 2, "磨砂玻璃", Frosted(0xF3F5F6), 0.3F, 1, 0, Glass, 0.55F},
        {"玻璃", 3, "茶色玻璃", Smooth(0x8A6E55, 0.03F), 1, 0, 0, Glass, 0.35F},

        // Worn only by the models.
        {.Class = "模型",
         .Number = 1,
         .Name = "白色烤漆",
         .Pattern = Smooth(0xF1F1EF, 0.25F),
         .Relief = 0,
         .bListed = false},
        {.Class = "模型",
         .Number = 2,
         .Name = "叶片",
         .Pattern = Velvet(0x3D6A2C),
         .RepeatMetres = 0.2F,
         .bTwoSided = true,
         .bListed = false},
        {.Class = "模型",
         .Number = 3,
         .Name = "泥土",
         .Pattern = Speckled(0x3A2A1E, 0x5A4634, 0.5F, 0.9F),
         .RepeatMetres = 0.3F,
         .bListed = false},
        {.Class = "模型",
         .Number = 4,
         .Name = "灯罩",
         .Pattern = Weave(0xF0E8DA, 0xE8DFCE, 60, 0.5F),
         .RepeatMetres = 0.3F,
         .Emissive = {0.9F, 0.75F, 0.5F},
         .bTwoSided = true,
         .bListed = false},
        {.Class = "模型",
         .Number = 5,
         .Name = "灯泡",
         .Pattern = Smooth(0xFFF6E6, 0.2F),
         .Relief = 0,
         .Emissive = {6, 5, 3.5F},
         .bListed = false},
        {.Class = "模型",
         .Number = 6,
         .Name = "镜面",
         .Pattern = Smooth(0xF4F4F4, 0.02F),
         .Relief = 0,
         .Metallic = 1,
         .bListed = false},
        {.Class = "模型",
         .Number = 7,
         .Name = "黑色橡胶",
         .Pattern = Smooth(0x1B1B1B, 0.7F),
         .Relief = 0,
         .bListed = false},
        {.Class = "模型",
         .Number = 8,
         .Name = "树皮",
         .Pattern = Slate(0x5A4636),
         .RepeatMetres = 0.3F,
         .bListed = false},
        {.Class = "模型", .Number = 9, .Name = "陶土花盆", .Pattern = Paint(0xB56B47), .Relief = 2, .bListed = false},
        {.Class = "模型",
         .Number = 10,
         .Name = "书脊",
         .Pattern = Tiles(0x8A3B32, 0x2E4A63, 9, 1, 0.04F, false, 0.6F, 0.3F),
         .RepeatMetres = 0.3F,
         .Relief = 2,
         .bListed = false},
    };
}

} // namespace

QString FStarterMaterial::GetRef() const
{
    return QString("/%1/Inst_%1_%2").arg(Class).arg(Number);
}

QString FStarterMaterial::GetPackagePath() const
{
    return LibraryFolder + GetRef();
}

QString FStarterMaterial::GetTexturePath(QStringView Map) const
{
    return QString("%1/%2/T_%2_%3_%4").arg(LibraryFolder, Class).arg(Number).arg(Map);
}

namespace StarterMaterials {

const std::vector<FStarterMaterial>& GetAll()
{
    static const std::vector<FStarterMaterial> All = MakeAll();
    return All;
}

const FStarterMaterial* Find(QStringView Ref)
{
    for (const FStarterMaterial& Material : GetAll())
        if (Material.GetRef() == Ref)
            return &Material;
    return nullptr;
}

FBakedMaterial Bake(const FStarterMaterial& Material, int Size)
{
    FBakedMaterial Baked{&Material, Textures::Bake(Material.Pattern, Size, Material.Relief)};
    Baked.Model = {.Blend = Material.Blend,
                   .BaseColor = Colors::White,
                   .Metallic = Material.Metallic,
                   .Roughness = Baked.Maps.PeakRoughness,
                   .Opacity = Material.Opacity,
                   .Emissive = Material.Emissive,
                   .BaseColorTexture = Baked.Maps.Color,
                   .NormalTexture = Material.Relief > 0 ? Baked.Maps.Normal : nullptr,
                   .RoughnessTexture = Baked.Maps.Roughness,
                   .UVScale = FVector2f(1 / Material.RepeatMetres),
                   .bTwoSided = Material.bTwoSided};
    return Baked;
}

} // namespace StarterMaterials
