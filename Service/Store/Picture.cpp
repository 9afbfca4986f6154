#include "Service/Store/Picture.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/ImageBytes.h"

#include <QBuffer>
#include <QImageReader>

namespace {

constexpr int NameLength = 32;
constexpr int MaxDecodedMegabytes = 256;
constexpr int MaxSide = 8192; // as many pixels as that holds, if square
constexpr int JpegQuality = 92;
constexpr int DefaultQuality = -1;

const std::map<QByteArray, QString> ExtensionByFormat{
    {"png", ".png"}, {"jpeg", ".jpg"}, {"webp", ".webp"}, {"bmp", ".bmp"}};

} // namespace

std::optional<Picture> Picture::Decode(QByteArrayView Bytes, std::string* Refusal)
{
    static std::once_flag LimitSet;
    std::call_once(LimitSet, QImageReader::setAllocationLimit, MaxDecodedMegabytes);

    Picture Result;
    Result.Bytes = Bytes.toByteArray();
    for (const auto& [Format, Extension] : ExtensionByFormat) {
        // Left to itself the reader would try every decoder that is installed on a stranger's bytes.
        QBuffer Buffer;
        Buffer.setData(Result.Bytes);
        QImageReader Reader(&Buffer, Format);
        Reader.setAutoDetectImageFormat(false);
        Reader.setAutoTransform(true);
        if (!Reader.canRead())
            continue;
        // The reader would refuse it too, but only as no picture at all.
        if (const QSize Claimed = Reader.size();
            qint64{Claimed.width()} * Claimed.height() > qint64{MaxSide} * MaxSide) {
            if (Refusal)
                *Refusal = QString("上传的图片有 %1 x %2 像素，最多只能有 %3 x %3 像素")
                               .arg(Claimed.width())
                               .arg(Claimed.height())
                               .arg(MaxSide)
                               .toStdString();
            return std::nullopt;
        }
        Result.Format = Format;
        Result.bStoredUpright = Reader.transformation() == QImageIOHandler::TransformationNone;
        return Reader.read(&Result.Image) ? std::optional(Result) : std::nullopt;
    }
    return std::nullopt;
}

Picture Picture::FittedInto(int MaxSide) const
{
    const bool bFits = std::max(Image.width(), Image.height()) <= MaxSide;
    if (bFits && bStoredUpright)
        return *this;

    const QSize Size = bFits ? Image.size() : Image.size().scaled(MaxSide, MaxSide, Qt::KeepAspectRatio);
    Picture Result;
    Result.Image = Image.scaled(Size.expandedTo({1, 1}), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Result.Format = Format == "jpeg" ? "jpeg" : "png";
    Result.Bytes =
        ImageBytes::Encode(Result.Image, Result.Format.constData(), Format == "jpeg" ? JpegQuality : DefaultQuality);
    return Result;
}

QString Picture::NewName() const
{
    return "CAD/" + Config::RandomText(NameLength) + ExtensionByFormat.at(Format);
}
