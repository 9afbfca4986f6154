#include "Platform/Import/ModelTransfer.h"

#include "Platform/Core/Fields.h"
#include "Platform/Scene/TexturePicture.h"

#include <cmath>

namespace ModelTransfer {
namespace {

constexpr std::uint32_t Magic = 0x4C444F4D; // "MODL"
constexpr std::uint8_t ModelKind = 1;
constexpr std::uint8_t ErrorKind = 2;
constexpr std::size_t VertexSize = 12 * sizeof(float);
// The colour, and two empty pictures.
constexpr std::size_t MaterialSize = 3 * sizeof(float) + 2 * 3 * sizeof(std::uint32_t);
// The reader reduces every picture to fit a texture: a larger one is not its answer.
constexpr std::uint32_t MostPictureSide = TexturePicture::MostSide;

template <glm::length_t Length>
void Put(FieldWriter& Writer, const glm::vec<Length, float>& Vector)
{
    for (glm::length_t Index = 0; Index < Length; ++Index)
        Writer.Put(Vector[Index]);
}

void Put(FieldWriter& Writer, const FMeshVertex& Vertex)
{
    Put(Writer, Vertex.Position);
    Put(Writer, Vertex.Normal);
    Put(Writer, Vertex.UV);
    Put(Writer, Vertex.Color);
}

void Put(FieldWriter& Writer, std::uint32_t Index)
{
    Writer.Put(Index);
}

void Put(FieldWriter& Writer, const FMeshSection& Section)
{
    for (const int Field : {Section.FirstTriangle, Section.NumTriangles, Section.MaterialIndex})
        Writer.Put(static_cast<std::int32_t>(Field));
}

template <class T>
void PutList(FieldWriter& Writer, const std::vector<T>& Items)
{
    Writer.Put(static_cast<std::uint32_t>(Items.size()));
    for (const T& Item : Items)
        Put(Writer, Item);
}

template <glm::length_t Length>
void Get(FieldReader& Reader, glm::vec<Length, float>& Vector)
{
    for (glm::length_t Index = 0; Index < Length; ++Index)
        Vector[Index] = Reader.Get<float>();
}

void Get(FieldReader& Reader, FMeshVertex& Vertex)
{
    Get(Reader, Vertex.Position);
    Get(Reader, Vertex.Normal);
    Get(Reader, Vertex.UV);
    Get(Reader, Vertex.Color);
}

void Get(FieldReader& Reader, std::uint32_t& Index)
{
    Index = Reader.Get<std::uint32_t>();
}

void Get(FieldReader& Reader, FMeshSection& Section)
{
    for (int* Field : {&Section.FirstTriangle, &Section.NumTriangles, &Section.MaterialIndex})
        *Field = Reader.Get<std::int32_t>();
}

// The items that follow their count, each at least ItemSize bytes; empty and a failure when the rest cannot hold them.
template <class T>
std::vector<T> GetList(FieldReader& Reader, std::size_t ItemSize)
{
    std::vector<T> Items(Reader.GetCount(ItemSize));
    for (T& Item : Items)
        Get(Reader, Item);
    return Items;
}

// Its size, and its pixels in Format_ARGB32 row by row; a null picture is 0 by 0.
void PutPicture(FieldWriter& Writer, const QImage& Picture)
{
    const QImage Pixels = Picture.isNull() ? QImage() : Picture.convertToFormat(QImage::Format_ARGB32);
    QByteArray Rows;
    for (int Row = 0; Row < Pixels.height(); ++Row)
        Rows.append(reinterpret_cast<const char*>(Pixels.constScanLine(Row)), qsizetype{Pixels.width()} * 4);
    Writer.Put(static_cast<std::uint32_t>(Pixels.width()));
    Writer.Put(static_cast<std::uint32_t>(Pixels.height()));
    Writer.PutBytes(Rows);
}

std::optional<QImage> GetPicture(FieldReader& Reader)
{
    const auto Width = Reader.Get<std::uint32_t>();
    const auto Height = Reader.Get<std::uint32_t>();
    const QByteArrayView Rows = Reader.GetBytes();
    if (!Reader.Ok() || Width > MostPictureSide || Height > MostPictureSide ||
        static_cast<std::size_t>(Rows.size()) != std::size_t{Width} * Height * 4 || (Width == 0) != (Height == 0))
        return std::nullopt;
    if (Width == 0)
        return QImage();
    QImage Picture(static_cast<int>(Width), static_cast<int>(Height), QImage::Format_ARGB32);
    if (Picture.isNull())
        return std::nullopt;
    const std::size_t RowSize = std::size_t{Width} * 4;
    for (int Row = 0; Row < Picture.height(); ++Row)
        std::memcpy(Picture.scanLine(Row), Rows.data() + RowSize * static_cast<std::size_t>(Row), RowSize);
    return Picture;
}

template <glm::length_t Length>
bool IsFinite(const glm::vec<Length, float>& Vector)
{
    for (glm::length_t Index = 0; Index < Length; ++Index)
        if (!std::isfinite(Vector[Index]))
            return false;
    return true;
}

bool IsFinite(const FMeshVertex& Vertex)
{
    return IsFinite(Vertex.Position) && IsFinite(Vertex.Normal) && IsFinite(Vertex.UV) && IsFinite(Vertex.Color);
}

bool KeepsTheRules(const FMeshData& Data)
{
    const std::size_t Vertices = Data.Vertices.size();
    if (Data.Indices.size() % 3 != 0 || Data.Indices.size() / 3 > std::size_t{std::numeric_limits<int>::max()} ||
        !std::ranges::all_of(Data.Indices, [&](std::uint32_t Index) { return Index < Vertices; }))
        return false;
    std::int64_t Next = 0; // counts of any size add up without overflow
    for (const FMeshSection& Section : Data.Sections) {
        if (Section.FirstTriangle != Next || Section.NumTriangles < 0 || Section.MaterialIndex < 0)
            return false;
        Next += Section.NumTriangles;
    }
    if (!Data.Sections.empty() && Next != Data.GetNumTriangles())
        return false;
    for (const std::vector<FVector2f>& Channel : Data.ExtraUVs)
        if (Channel.size() != Vertices ||
            !std::ranges::all_of(Channel, [](const FVector2f& UV) { return IsFinite(UV); }))
            return false;
    return std::ranges::all_of(Data.Vertices, [](const FMeshVertex& Vertex) { return IsFinite(Vertex); });
}

} // namespace

QByteArray Encode(const std::variant<FImportedModel, FImportError>& Result)
{
    FieldWriter Writer;
    Writer.Put(Magic);
    if (const auto* Error = std::get_if<FImportError>(&Result)) {
        Writer.Put(ErrorKind);
        Writer.PutText(Error->Text);
        return Writer.Bytes;
    }
    const FImportedModel& Model = std::get<FImportedModel>(Result);
    Writer.Put(ModelKind);
    PutList(Writer, Model.Data.Vertices);
    PutList(Writer, Model.Data.Indices);
    PutList(Writer, Model.Data.Sections);
    Writer.Put(static_cast<std::uint32_t>(Model.Data.ExtraUVs.size()));
    for (const std::vector<FVector2f>& Channel : Model.Data.ExtraUVs)
        PutList(Writer, Channel);
    Writer.Put(static_cast<std::uint32_t>(Model.Materials.size()));
    for (const FImportedMaterial& Material : Model.Materials) {
        for (const float Channel : {Material.BaseColor.R, Material.BaseColor.G, Material.BaseColor.B})
            Writer.Put(Channel);
        PutPicture(Writer, Material.Diffuse);
        PutPicture(Writer, Material.Normal);
    }
    return Writer.Bytes;
}

std::optional<std::variant<FImportedModel, FImportError>> Decode(QByteArrayView Bytes)
{
    FieldReader Reader(Bytes);
    if (Reader.Get<std::uint32_t>() != Magic)
        return std::nullopt;
    const auto Kind = Reader.Get<std::uint8_t>();
    if (Kind == ErrorKind) {
        FImportError Error{Reader.GetText()};
        return Reader.AtEnd() && !Error.Text.isEmpty() ? std::optional(std::move(Error)) : std::nullopt;
    }
    if (Kind != ModelKind)
        return std::nullopt;
    FImportedModel Model;
    Model.Data.Vertices = GetList<FMeshVertex>(Reader, VertexSize);
    Model.Data.Indices = GetList<std::uint32_t>(Reader, sizeof(std::uint32_t));
    Model.Data.Sections = GetList<FMeshSection>(Reader, 3 * sizeof(std::int32_t));
    const std::uint32_t Channels = Reader.GetCount(sizeof(std::uint32_t));
    if (Channels >= FMeshData::MaxUVChannels)
        return std::nullopt;
    Model.Data.ExtraUVs.resize(Channels);
    for (std::vector<FVector2f>& Channel : Model.Data.ExtraUVs)
        Channel = GetList<FVector2f>(Reader, 2 * sizeof(float));
    Model.Materials.resize(Reader.GetCount(MaterialSize));
    for (FImportedMaterial& Material : Model.Materials) {
        for (float* Channel : {&Material.BaseColor.R, &Material.BaseColor.G, &Material.BaseColor.B})
            *Channel = Reader.Get<float>();
        const std::optional<QImage> Diffuse = GetPicture(Reader);
        const std::optional<QImage> Normal = GetPicture(Reader);
        if (!Diffuse || !Normal ||
            !IsFinite(FVector3f(Material.BaseColor.R, Material.BaseColor.G, Material.BaseColor.B)))
            return std::nullopt;
        Material.Diffuse = *Diffuse;
        Material.Normal = *Normal;
    }
    if (!Reader.AtEnd() || !KeepsTheRules(Model.Data))
        return std::nullopt;
    return Model;
}

} // namespace ModelTransfer
