#include "Common/Image/ImageDecoding.h"

#include "Platform/Core/Color.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Strings.h"
#include "Platform/Scene/TexturePicture.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <ImfRgbaFile.h>

namespace ImageDecoding {
namespace {

// 16384 by 16384 pixels. A file that claims more is refused before anything is allocated.
constexpr int MaxMegabytes = 1024;
constexpr qint64 MaxPixels = (qint64{MaxMegabytes} << 20) / sizeof(FColor);

QImage Allocate(const QSize& Size)
{
    return qint64{Size.width()} * Size.height() <= MaxPixels ? QImage(Size, QImage::Format_ARGB32) : QImage();
}

QImage DecodeWithQt(const QString& Path, const QByteArray& FormatName)
{
    [[maybe_unused]] static const bool bLimitSet = (QImageReader::setAllocationLimit(MaxMegabytes), true);
    QFile File(Path);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    QImageReader Reader(&File, FormatName);
    Reader.setAutoDetectImageFormat(false);
    if (!Reader.canRead())
        return {};
    QImage Largest = Reader.read();
    for (int Index = 1; !Reader.supportsAnimation() && Index < Reader.imageCount() && Reader.jumpToImage(Index);
         ++Index)
        if (QImage Other = Reader.read(); Other.width() > Largest.width())
            Largest = std::move(Other);
    return std::move(Largest).convertToFormat(QImage::Format_ARGB32);
}

// Reduced to fit a texture while it is decoded.
QImage DecodeForTexture(const QString& Path, const char* FormatName)
{
    const std::optional<QByteArray> Bytes = Files::Read(Path);
    return Bytes ? TexturePicture::Decode(*Bytes, FormatName) : QImage();
}

QImage DecodeExr(const QString& Path)
try {
    Imf::RgbaInputFile File(QFile::encodeName(Path).constData());
    const Imath::Box2i Window = File.dataWindow();
    // The corners are the file's own: their difference may not fit an int.
    const qint64 Width = qint64{Window.max.x} - Window.min.x + 1;
    const qint64 Height = qint64{Window.max.y} - Window.min.y + 1;
    if (Width <= 0 || Height <= 0 || Width * Height > MaxPixels)
        return {};
    QImage Image = Allocate({static_cast<int>(Width), static_cast<int>(Height)});
    if (Image.isNull())
        return {};
    std::vector<Imf::Rgba> Row(Image.width());
    // Without a stride between rows, each is read into the same buffer.
    File.setFrameBuffer(Row.data() - Window.min.x, 1, 0);
    for (int Y = 0; Y < Image.height(); ++Y) {
        File.readPixels(Window.min.y + Y);
        std::ranges::transform(Row, reinterpret_cast<FColor*>(Image.scanLine(Y)), [](const Imf::Rgba& Pixel) {
            return FLinearColor{Pixel.r, Pixel.g, Pixel.b, Pixel.a}.ToSrgb();
        });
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

QImage DecodeFile(const QString& Path, EImageFormat Format)
{
    switch (Format) {
    case EImageFormat::PNG:
    case EImageFormat::JPEG:
        return DecodeForTexture(Path, Format == EImageFormat::PNG ? "png" : "jpeg");
    case EImageFormat::BMP:
        return DecodeWithQt(Path, "bmp");
    case EImageFormat::ICO:
        return DecodeWithQt(Path, "ico");
    case EImageFormat::ICNS:
        return DecodeWithQt(Path, "icns");
    case EImageFormat::WebP:
        return DecodeWithQt(Path, "webp").convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
    case EImageFormat::EXR:
        return DecodeExr(Path);
    case EImageFormat::Invalid:
        break;
    }
    return {};
}

QImage RasterizeSvg(const QByteArray& Document)
{
    QSvgRenderer Renderer(Document);
    QImage Image = Renderer.isValid() ? Allocate(DeclaredSize(Document, Renderer.defaultSize())) : QImage();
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
