#include "Platform/Core/ImageBytes.h"

#include <QBuffer>

namespace ImageBytes {

QByteArray Encode(const QImage& Image, const char* Format, int Quality)
{
    QByteArray Bytes;
    QBuffer Buffer(&Bytes);
    if (Image.isNull() || !Buffer.open(QIODevice::WriteOnly) || !Image.save(&Buffer, Format, Quality))
        return {};
    return Bytes;
}

} // namespace ImageBytes
