#include "Plugins/PanoramicCaptureExtend/CaptureImageWriter.h"

#include "Platform/Core/Files.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/Tasks.h"
#include "Plugins/PanoramicCaptureExtend/CaptureRenderTarget.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

namespace {

// Qt's name of the encoder of each format; null where there is none.
const char* EncoderOf(EImageFormatEx Format)
{
    switch (Format) {
    case EImageFormatEx::PNG:
        return "png";
    case EImageFormatEx::JPEG:
    case EImageFormatEx::GrayscaleJPEG:
        return "jpeg";
    case EImageFormatEx::BMP:
        return "bmp";
    case EImageFormatEx::ICO:
        return "ico";
    case EImageFormatEx::ICNS:
        return "icns";
    case EImageFormatEx::TGA:
        return "tga";
    case EImageFormatEx::WebP:
        return "webp";
    case EImageFormatEx::EXR:
    case EImageFormatEx::Invalid:
        break;
    }
    return nullptr;
}

} // namespace

QString CaptureImageWriter::ExtensionOf(EImageFormatEx Format)
{
    switch (Format) {
    case EImageFormatEx::JPEG:
    case EImageFormatEx::GrayscaleJPEG:
        return ".jpg";
    case EImageFormatEx::Invalid:
    case EImageFormatEx::EXR:
        return {};
    default:
        return "." + QString::fromLatin1(EncoderOf(Format));
    }
}

std::optional<QByteArray> CaptureImageWriter::Encode(const std::vector<FColor>& Pixels, FIntPoint Size,
                                                     EImageFormatEx Format, int Quality)
{
    const char* Encoder = EncoderOf(Format);
    if (!Encoder || Size.x <= 0 || Size.y <= 0 || Pixels.size() != static_cast<std::size_t>(Size.x) * Size.y)
        return std::nullopt;
    QImage Image(reinterpret_cast<const uchar*>(Pixels.data()), Size.x, Size.y, Size.x * 4, QImage::Format_RGB32);
    if (Format == EImageFormatEx::GrayscaleJPEG)
        Image = Image.convertToFormat(QImage::Format_Grayscale8);
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    Buffer.open(QIODevice::WriteOnly);
    QImageWriter Writer(&Buffer, Encoder);
    Writer.setQuality(std::clamp(Quality, 0, 100));
    if (!Writer.write(Image) || Bytes.isEmpty())
        return std::nullopt;
    return Bytes;
}

void CaptureImageWriter::SaveImageFile(WeakObject<UCaptureRenderTarget> Owner, const std::vector<FColor>& Pixels,
                                       const QString& Path, FIntPoint Size, EImageFormatEx Format, int Quality)
{
    bool bWritten = false;
    if (const std::optional<QByteArray> Bytes = Encode(Pixels, Size, Format, Quality); !Bytes) {
        qWarning().noquote() << "A capture cannot be encoded for" << Path;
    } else if (bWritten = Files::Write(Path, *Bytes); !bWritten) {
        qWarning().noquote() << "A capture cannot be written to" << Path;
    }

    // A listener may start the next capture, so it hears of this one only once this call is over.
    Tasks::PostToGameThread([Target = std::move(Owner), Path, bWritten] {
        if (!Target)
            return;
        if (!bWritten) {
            Target->OnSaveToDiskFailed.Broadcast(Path);
            return;
        }
        Target->OnSaveToDiskFinished.Broadcast(Path);
        if (Target)
            Target->OnSaveToDiskFinished_BP.Broadcast(Path);
    });
}
