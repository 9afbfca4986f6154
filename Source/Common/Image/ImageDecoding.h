#pragma once

#include <QImage>

enum class EImageFormat { Invalid, PNG, JPEG, BMP, ICO, EXR, ICNS, WebP };

// Each gives 8-bit sRGB pixels in the byte order B, G, R, A with straight alpha, or a null image. Any thread.
namespace ImageDecoding {

// Of any kind that a texture is made of, told by the file's bytes and not by its name, and no larger than a texture
// may be (Platform/Scene/TexturePicture.h): EXR is reduced as its rows come and a drawing is drawn at that size. A
// drawing is refused unless asked for.
QImage DecodeFile(const QString& Path, bool bDrawings = true);

// At the size that the document declares, with 96 dots to the inch, or reduced to what a texture may be.
QImage RasterizeSvg(const QByteArray& Document);

} // namespace ImageDecoding
