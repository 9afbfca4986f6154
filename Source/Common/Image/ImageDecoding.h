#pragma once

#include <QImage>

enum class EImageFormat { Invalid, PNG, JPEG, BMP, ICO, EXR, ICNS, WebP };

// Each gives 8-bit sRGB pixels in the byte order B, G, R, A with straight alpha, or a null image. Any thread.
namespace ImageDecoding {

// Of an icon file, its largest picture. WebP comes out opaque. PNG and JPEG pictures come no larger than a texture
// may be (Platform/Scene/TexturePicture.h).
QImage DecodeFile(const QString& Path, EImageFormat Format);

// At the size that the document declares, with 96 dots to the inch.
QImage RasterizeSvg(const QByteArray& Document);

} // namespace ImageDecoding
