#include "Common/Image/ImageDecoding.h"

#include "Platform/Core/Color.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Strings.h"
#include "Platform/Scene/TexturePicture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <ImfChannelList.h>
#include <ImfHeader.h>
#include <ImfIO.h>
#include <ImfRgbaFile.h>
#include <ImfTileDescription.h>

#include <array>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace ImageDecoding {
namespace {

using TexturePicture::EKind;

// The bytes that tell a file's kind.
constexpr qint64 HeadBytes = 4096;

// The whole file when it is no larger than a picture's file may be.
std::optional<QByteArray> ReadBounded(const QString& Path, qint64 Most)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly) || File.size() > Most)
        return std::nullopt;
    // A read of at most so many bytes would set aside that many first.
    QByteArray Bytes = File.read(File.size());
    return File.error() == QFile::NoError && Bytes.size() <= Most ? std::optional(std::move(Bytes)) : std::nullopt;
}

qint64 BytesPerPixel(const Imf::ChannelList& Channels)
{
    qint64 Bytes = 0;
    for (auto Channel = Channels.begin(); Channel != Channels.end(); ++Channel)
        Bytes += Channel.channel().type == Imf::HALF ? 2 : 4;
    return Bytes;
}

// The rows that the decoder holds at once: a block of the file's compression, or a row of its tiles.
qint64 RowsHeldAtOnce(const Imf::Header& Header)
{
    if (Header.hasTileDescription())
        return Header.tileDescription().ySize;
    switch (Header.compression()) {
    case Imf::ZIP_COMPRESSION:
    case Imf::PXR24_COMPRESSION:
        return 16;
    case Imf::PIZ_COMPRESSION:
    case Imf::B44_COMPRESSION:
    case Imf::B44A_COMPRESSION:
    case Imf::DWAA_COMPRESSION:
        return 32;
    case Imf::DWAB_COMPRESSION:
        return 256;
    default:
        return 1;
    }
}

// What the decoder holds of the file's own channels, all of them, and not only those read: no more than a picture.
constexpr qint64 MostExrBufferBytes = TexturePicture::MostWholePixels * 4;

// The bytes that the library reads of an attribute of a known type of a fixed size, whatever size the file gives.
std::optional<qsizetype> ExrFixedSize(QByteArrayView Type)
{
    static const std::pair<const char*, qsizetype> Sizes[] = {
        {"box2i", 16},      {"box2f", 16},   {"chromaticities", 32},
        {"compression", 1}, {"double", 8},   {"envmap", 1},
        {"float", 4},       {"int", 4},      {"keycode", 28},
        {"lineOrder", 1},   {"m33f", 36},    {"m33d", 72},
        {"m44f", 64},       {"m44d", 128},   {"rational", 8},
        {"tiledesc", 9},    {"timecode", 8}, {"v2i", 8},
        {"v2f", 8},         {"v2d", 16},     {"v3i", 12},
        {"v3f", 12},        {"v3d", 24},     {"deepImageState", 1}};
    for (const auto& [Name, Size] : Sizes)
        if (Type == Name)
            return Size;
    return std::nullopt;
}

// The library sets aside what a header says it holds before it reads it: the attributes are walked as it walks them,
// and each must lie within the file. Headers follow one another in a file of several parts, and an empty one ends them.
bool ExrAttributesFit(QByteArrayView Bytes)
{
    constexpr int MultiPart = 1 << 12;
    const bool bMultiPart = Bytes.size() >= 8 && (static_cast<std::uint8_t>(Bytes[5]) << 8 & MultiPart) != 0;
    qsizetype At = 8;
    const auto Word = [&]() -> std::optional<QByteArrayView> {
        const qsizetype End = Bytes.indexOf('\0', At);
        if (End < 0)
            return std::nullopt;
        const QByteArrayView Text = Bytes.sliced(At, End - At);
        At = End + 1;
        return Text;
    };
    const auto Number = [&](qsizetype From) {
        std::uint32_t Value = 0;
        for (int Index = 3; Index >= 0; --Index)
            Value = Value << 8 | static_cast<std::uint8_t>(Bytes[From + Index]);
        return Value;
    };
    for (bool bHeaderEmpty = true;; bHeaderEmpty = false) {
        const std::optional<QByteArrayView> Name = Word();
        if (!Name)
            return false;
        if (Name->isEmpty()) {
            if (!bMultiPart || bHeaderEmpty)
                return true;
            bHeaderEmpty = true;
            continue;
        }
        const std::optional<QByteArrayView> Type = Word();
        if (!Type || At + 4 > Bytes.size())
            return false;
        const std::uint32_t Size = Number(At);
        At += 4;
        if (*Type == "chlist") {
            // Channels until an empty name, each with sixteen bytes after it.
            for (std::optional<QByteArrayView> Channel = Word(); Channel && !Channel->isEmpty(); Channel = Word()) {
                if (At + 16 > Bytes.size())
                    return false;
                At += 16;
            }
            if (At > Bytes.size())
                return false;
            continue;
        }
        if (*Type == "idmanifest")
            return false;
        qsizetype Length = static_cast<qsizetype>(Size);
        if (const std::optional<qsizetype> Fixed = ExrFixedSize(*Type))
            Length = *Fixed;
        else if (*Type == "preview") {
            // Its sides come before its pixels, four bytes each.
            if (At + 8 > Bytes.size() || Number(At) > 0xFFFF || Number(At + 4) > 0xFFFF)
                return false;
            Length = 8 + qsizetype{Number(At)} * Number(At + 4) * 4;
        }
        if (Length > Bytes.size() - At)
            return false;
        At += Length;
    }
}

// The file's bytes, held already, as the library reads them.
class FExrBytes final : public Imf::IStream {
public:
    explicit FExrBytes(const QByteArray& InBytes) : Imf::IStream("picture"), Bytes(InBytes) {}

    bool read(char Into[], int Count) override
    {
        if (Count < 0 || Count > Bytes.size() - At)
            throw std::runtime_error("the file ends early");
        std::memcpy(Into, Bytes.constData() + At, static_cast<std::size_t>(Count));
        At += Count;
        return At < Bytes.size();
    }
    std::uint64_t tellg() override { return static_cast<std::uint64_t>(At); }
    void seekg(std::uint64_t Position) override
    {
        At = static_cast<qsizetype>(std::min<std::uint64_t>(Position, static_cast<std::uint64_t>(Bytes.size())));
    }

private:
    const QByteArray& Bytes;
    qsizetype At = 0;
};

// Each block of Factor x Factor pixels is averaged into one, in linear light, as the rows come.
QImage DecodeExr(const QByteArray& Bytes)
try {
    [[maybe_unused]] static const bool bLimitsSet =
        (Imf::Header::setMaxImageSize(16384, 16384), Imf::Header::setMaxTileSize(4096, 4096), true);
    if (!ExrAttributesFit(Bytes))
        return {};
    FExrBytes Stream(Bytes);
    Imf::RgbaInputFile File(Stream);
    const Imath::Box2i Window = File.dataWindow();
    // The corners are the file's own: their difference may not fit an int.
    const qint64 Width = qint64{Window.max.x} - Window.min.x + 1;
    const qint64 Height = qint64{Window.max.y} - Window.min.y + 1;
    if (Width <= 0 || Height <= 0)
        return {};
    if (Width > TexturePicture::MostClaimedPixels / Height) {
        TexturePicture::LogRefusal({static_cast<int>(Width), static_cast<int>(Height)},
                                   TexturePicture::MostClaimedPixels);
        return {};
    }
    const Imf::Header& Header = File.header();
    if (BytesPerPixel(Header.channels()) * Width * RowsHeldAtOnce(Header) > MostExrBufferBytes)
        return {};
    const QSize Whole(static_cast<int>(Width), static_cast<int>(Height));
    const int Factor = TexturePicture::Reduction(Whole);
    QImage Image(TexturePicture::ReducedSize(Whole), QImage::Format_ARGB32);
    if (Image.isNull())
        return {};
    std::vector<Imf::Rgba> Row(static_cast<std::size_t>(Width));
    std::vector<std::array<float, 4>> Sums(static_cast<std::size_t>(Image.width()));
    // Without a stride between rows, each is read into the same buffer.
    File.setFrameBuffer(Row.data() - Window.min.x, 1, 0);
    for (int Y = 0; Y < Whole.height(); ++Y) {
        File.readPixels(Window.min.y + Y);
        for (int X = 0; X < Whole.width(); ++X) {
            const Imf::Rgba& Pixel = Row[static_cast<std::size_t>(X)];
            std::array<float, 4>& Sum = Sums[static_cast<std::size_t>(X / Factor)];
            Sum[0] += Pixel.r;
            Sum[1] += Pixel.g;
            Sum[2] += Pixel.b;
            Sum[3] += Pixel.a;
        }
        if ((Y + 1) % Factor != 0 && Y + 1 != Whole.height())
            continue;
        const int Rows = Y % Factor + 1;
        auto* Out = reinterpret_cast<FColor*>(Image.scanLine(Y / Factor));
        for (int X = 0; X < Image.width(); ++X) {
            const int Columns = std::min(Factor, Whole.width() - X * Factor);
            std::array<float, 4>& Sum = Sums[static_cast<std::size_t>(X)];
            const float Share = 1.0f / static_cast<float>(Rows * Columns);
            Out[X] = FLinearColor{Sum[0] * Share, Sum[1] * Share, Sum[2] * Share, Sum[3] * Share}.ToSrgb();
            Sum = {};
        }
    }
    return Image;
} catch (const std::exception&) {
    return {};
}

// Nothing for a length that is missing or relative.
std::optional<double> LengthInPixels(QStringView Length)
{
    constexpr double Inch = 96;
    constexpr std::pair<const char16_t*, double> Units[] = {
        {u"px", 1}, {u"in", Inch}, {u"cm", Inch / 2.54}, {u"mm", Inch / 25.4}, {u"pt", Inch / 72}, {u"pc", Inch / 6}};
    for (const auto& [Unit, Pixels] : Units)
        if (Length.endsWith(Unit))
            return Strings::LeadingNumber(Length) * Pixels;
    return Strings::ParseNumber(Length);
}

// Qt's own reading takes 90 dots to the inch.
QSize DeclaredSize(const QByteArray& Document, const QSize& Default)
{
    QXmlStreamReader Xml(Document);
    Xml.readNextStartElement();
    const QXmlStreamAttributes Root = Xml.attributes();
    return {Math::RoundToInt(LengthInPixels(Root.value("width")).value_or(Default.width())),
            Math::RoundToInt(LengthInPixels(Root.value("height")).value_or(Default.height()))};
}

} // namespace

QImage DecodeFile(const QString& Path, bool bDrawings)
{
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    const EKind Kind = TexturePicture::KindOf(File.read(HeadBytes));
    File.close();
    if (Kind == EKind::Unknown || (Kind == EKind::SVG && !bDrawings))
        return {};
    const std::optional<QByteArray> Bytes = ReadBounded(Path, TexturePicture::MostFileBytes);
    if (!Bytes)
        return {};
    if (Kind == EKind::EXR)
        return DecodeExr(*Bytes);
    return Kind == EKind::SVG ? RasterizeSvg(*Bytes) : TexturePicture::Decode(*Bytes);
}

QImage RasterizeSvg(const QByteArray& Document)
{
    QSvgRenderer Renderer(Document);
    if (!Renderer.isValid())
        return {};
    const QSize Declared = DeclaredSize(Document, Renderer.defaultSize());
    if (Declared.isEmpty())
        return {};
    if (qint64{Declared.width()} * Declared.height() > TexturePicture::MostClaimedPixels) {
        TexturePicture::LogRefusal(Declared, TexturePicture::MostClaimedPixels);
        return {};
    }
    // A drawing is drawn at the size that a texture is given, however large it says it is.
    QImage Image(TexturePicture::ReducedSize(Declared), QImage::Format_ARGB32);
    if (Image.isNull())
        return {};
    Image.fill(Qt::transparent);
    QPainter Painter(&Image);
    Renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    Renderer.render(&Painter);
    Painter.end();
    return Image;
}

} // namespace ImageDecoding
