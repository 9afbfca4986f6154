#include "Platform/Pak/PakAssets.h"

#include "Platform/Core/Assets.h"
#include "Platform/Core/Fields.h"
#include "Platform/Scene/TexturePicture.h"

namespace PakAssets {
namespace {

constexpr std::uint32_t MeshVersion = 1;
constexpr std::uint32_t MaterialVersion = 1;
constexpr std::uint32_t TextureVersion = 1;
constexpr std::size_t VertexSize = sizeof(FVector3f) * 2 + sizeof(FVector2f) + sizeof(FVector4f);

template <class Enum>
std::optional<Enum> GetEnum(FieldReader& Reader, Enum Last)
{
    const auto Value = Reader.Get<std::uint8_t>();
    return Value <= static_cast<std::uint8_t>(Last) ? std::optional(static_cast<Enum>(Value)) : std::nullopt;
}

void AddUnique(std::vector<QString>& List, const QString& Path)
{
    if (!Path.isEmpty() && std::ranges::find(List, Path) == List.end())
        List.push_back(Path);
}

std::shared_ptr<const UTexture2D> LoadTexture(const QString& Path)
{
    return Path.isEmpty() ? nullptr : LoadAsset<UTexture2D>(Path);
}

void PutColor(FieldWriter& Writer, const FLinearColor& Color)
{
    for (const float Channel : {Color.R, Color.G, Color.B, Color.A})
        Writer.Put(Channel);
}

FLinearColor GetColor(FieldReader& Reader)
{
    FLinearColor Color;
    for (float* Channel : {&Color.R, &Color.G, &Color.B, &Color.A})
        *Channel = Reader.Get<float>();
    return Color;
}

template <glm::length_t Length>
void PutVector(FieldWriter& Writer, const glm::vec<Length, float>& Vector)
{
    for (glm::length_t Index = 0; Index < Length; ++Index)
        Writer.Put(Vector[Index]);
}

template <class Vector>
Vector GetVector(FieldReader& Reader)
{
    Vector Result;
    for (glm::length_t Index = 0; Index < Result.length(); ++Index)
        Result[Index] = Reader.Get<float>();
    return Result;
}

} // namespace

QByteArray Encode(const FPakMesh& Mesh)
{
    FieldWriter Writer;
    Writer.Put(MeshVersion);
    Writer.Put(static_cast<std::uint32_t>(Mesh.Data.Vertices.size()));
    for (const FMeshVertex& Vertex : Mesh.Data.Vertices) {
        PutVector(Writer, Vertex.Position);
        PutVector(Writer, Vertex.Normal);
        PutVector(Writer, Vertex.UV);
        PutVector(Writer, Vertex.Color);
    }
    Writer.Put(static_cast<std::uint32_t>(Mesh.Data.Indices.size()));
    Writer.Bytes.append(reinterpret_cast<const char*>(Mesh.Data.Indices.data()),
                        static_cast<qsizetype>(Mesh.Data.Indices.size()) * qsizetype{sizeof(std::uint32_t)});
    Writer.Put(static_cast<std::uint32_t>(Mesh.Data.Sections.size()));
    for (const FMeshSection& Section : Mesh.Data.Sections) {
        Writer.Put(static_cast<std::int32_t>(Section.FirstTriangle));
        Writer.Put(static_cast<std::int32_t>(Section.NumTriangles));
        Writer.Put(static_cast<std::int32_t>(Section.MaterialIndex));
    }
    Writer.Put(static_cast<std::uint32_t>(Mesh.MaterialPaths.size()));
    for (const QString& Path : Mesh.MaterialPaths)
        Writer.PutText(Path);
    return Writer.Bytes;
}

std::optional<FPakMesh> DecodeMesh(QByteArrayView Data)
{
    FieldReader Reader(Data);
    if (Reader.Get<std::uint32_t>() != MeshVersion)
        return std::nullopt;
    FPakMesh Mesh;
    Mesh.Data.Vertices.resize(Reader.GetCount(VertexSize));
    for (FMeshVertex& Vertex : Mesh.Data.Vertices) {
        Vertex.Position = GetVector<FVector3f>(Reader);
        Vertex.Normal = GetVector<FVector3f>(Reader);
        Vertex.UV = GetVector<FVector2f>(Reader);
        Vertex.Color = GetVector<FVector4f>(Reader);
    }
    Mesh.Data.Indices.resize(Reader.GetCount(sizeof(std::uint32_t)));
    for (std::uint32_t& Index : Mesh.Data.Indices)
        Index = Reader.Get<std::uint32_t>();
    Mesh.Data.Sections.resize(Reader.GetCount(3 * sizeof(std::int32_t)));
    for (FMeshSection& Section : Mesh.Data.Sections) {
        Section.FirstTriangle = Reader.Get<std::int32_t>();
        Section.NumTriangles = Reader.Get<std::int32_t>();
        Section.MaterialIndex = Reader.Get<std::int32_t>();
    }
    Mesh.MaterialPaths.resize(Reader.GetCount(sizeof(std::uint32_t)));
    for (QString& Path : Mesh.MaterialPaths)
        Path = Reader.GetText();
    if (!Reader.AtEnd() || Mesh.Data.Indices.size() % 3 != 0)
        return std::nullopt;

    const auto IsVertex = [&](std::uint32_t Index) { return Index < Mesh.Data.Vertices.size(); };
    std::int64_t Next = 0; // counts of any size add up without overflow
    for (const FMeshSection& Section : Mesh.Data.Sections) {
        if (Section.FirstTriangle != Next || Section.NumTriangles < 0 || Section.MaterialIndex < 0)
            return std::nullopt;
        Next += Section.NumTriangles;
    }
    if (!std::ranges::all_of(Mesh.Data.Indices, IsVertex) ||
        (!Mesh.Data.Sections.empty() && Next != Mesh.Data.GetNumTriangles()))
        return std::nullopt;
    return Mesh;
}

QByteArray Encode(const FPakMaterial& Material)
{
    const FMaterialModel& Model = Material.Model;
    FieldWriter Writer;
    Writer.Put(MaterialVersion);
    Writer.Put(static_cast<std::uint8_t>(Model.Shading));
    Writer.Put(static_cast<std::uint8_t>(Model.Blend));
    PutColor(Writer, Model.BaseColor);
    Writer.Put(Model.Metallic);
    Writer.Put(Model.Roughness);
    Writer.Put(Model.Opacity);
    PutColor(Writer, Model.Emissive);
    PutVector(Writer, Model.UVScale);
    Writer.Put(Model.UVRotation);
    PutVector(Writer, Model.UVOffset);
    Writer.Put(static_cast<std::uint8_t>(Model.bTwoSided));
    Writer.Put(static_cast<std::uint8_t>(Model.bUseVertexColor));
    Writer.Put(static_cast<std::int32_t>(Model.SortPriority));
    Writer.PutText(Material.BaseColorTexture);
    Writer.PutText(Material.NormalTexture);
    Writer.PutText(Material.RoughnessTexture);
    return Writer.Bytes;
}

std::optional<FPakMaterial> DecodeMaterial(QByteArrayView Data)
{
    FieldReader Reader(Data);
    if (Reader.Get<std::uint32_t>() != MaterialVersion)
        return std::nullopt;
    FPakMaterial Material;
    FMaterialModel& Model = Material.Model;
    const std::optional<EShadingModel> Shading = GetEnum(Reader, EShadingModel::Sky);
    const std::optional<EBlendMode> Blend = GetEnum(Reader, EBlendMode::Translucent);
    Model.BaseColor = GetColor(Reader);
    Model.Metallic = Reader.Get<float>();
    Model.Roughness = Reader.Get<float>();
    Model.Opacity = Reader.Get<float>();
    Model.Emissive = GetColor(Reader);
    Model.UVScale = GetVector<FVector2f>(Reader);
    Model.UVRotation = Reader.Get<float>();
    Model.UVOffset = GetVector<FVector2f>(Reader);
    Model.bTwoSided = Reader.Get<std::uint8_t>() != 0;
    Model.bUseVertexColor = Reader.Get<std::uint8_t>() != 0;
    Model.SortPriority = Reader.Get<std::int32_t>();
    Material.BaseColorTexture = Reader.GetText();
    Material.NormalTexture = Reader.GetText();
    Material.RoughnessTexture = Reader.GetText();
    if (!Reader.AtEnd() || !Shading || !Blend)
        return std::nullopt;
    Model.Shading = *Shading;
    Model.Blend = *Blend;
    return Material;
}

QByteArray Encode(const FPakTexture& Texture)
{
    FieldWriter Writer;
    Writer.Put(TextureVersion);
    Writer.Put(static_cast<std::uint8_t>(Texture.Settings.bSrgb));
    Writer.Put(static_cast<std::uint8_t>(Texture.Settings.AddressX));
    Writer.Put(static_cast<std::uint8_t>(Texture.Settings.AddressY));
    Writer.PutBytes(Texture.ImageFile);
    return Writer.Bytes;
}

std::optional<FPakTexture> DecodeTexture(QByteArrayView Data)
{
    FieldReader Reader(Data);
    if (Reader.Get<std::uint32_t>() != TextureVersion)
        return std::nullopt;
    FPakTexture Texture;
    Texture.Settings.bSrgb = Reader.Get<std::uint8_t>() != 0;
    const std::optional<ETextureAddress> AddressX = GetEnum(Reader, ETextureAddress::Mirror);
    const std::optional<ETextureAddress> AddressY = GetEnum(Reader, ETextureAddress::Mirror);
    Texture.ImageFile = Reader.GetBytes().toByteArray();
    if (!Reader.AtEnd() || !AddressX || !AddressY)
        return std::nullopt;
    Texture.Settings.AddressX = *AddressX;
    Texture.Settings.AddressY = *AddressY;
    return Texture;
}

std::vector<QString> GetReferences(const FPakMesh& Mesh)
{
    std::vector<QString> List;
    for (const QString& Path : Mesh.MaterialPaths)
        AddUnique(List, Path);
    return List;
}

std::vector<QString> GetReferences(const FPakMaterial& Material)
{
    std::vector<QString> List;
    for (const QString* Path : {&Material.BaseColorTexture, &Material.NormalTexture, &Material.RoughnessTexture})
        AddUnique(List, *Path);
    return List;
}

std::shared_ptr<UStaticMesh> MakeMesh(const FPakMesh& Mesh)
{
    FMaterialList Materials;
    for (const QString& Path : Mesh.MaterialPaths)
        Materials.push_back(Path.isEmpty() ? nullptr : LoadAsset<UMaterialInterface>(Path));
    return std::make_shared<UStaticMesh>(Mesh.Data, std::move(Materials));
}

std::shared_ptr<UMaterialInterface> MakeMaterial(const FPakMaterial& Material)
{
    FMaterialModel Model = Material.Model;
    Model.BaseColorTexture = LoadTexture(Material.BaseColorTexture);
    Model.NormalTexture = LoadTexture(Material.NormalTexture);
    Model.RoughnessTexture = LoadTexture(Material.RoughnessTexture);
    return std::make_shared<UMaterialInterface>(std::move(Model));
}

std::shared_ptr<UTexture2D> MakeTexture(const FPakTexture& Texture)
{
    const QImage Image = TexturePicture::Decode(Texture.ImageFile);
    return Image.isNull() ? nullptr : std::make_shared<UTexture2D>(Image, Texture.Settings);
}

} // namespace PakAssets
