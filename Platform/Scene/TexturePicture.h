#pragma once

#include <QByteArrayView>
#include <QImage>

// Pictures that become textures: those of the library's packs, of model files and of the designer's own images.
namespace TexturePicture {

// The longest side that a texture is given. A surface fills at most the viewport or a still, and the tracer reads a
// texture at one pixel per hit, so a larger picture shows nothing more and costs memory and time for every use.
inline constexpr int MostSide = 4096;
// A picture that claims more pixels than this is refused before anything of it is decoded.
inline constexpr qint64 MostClaimedPixels = qint64{16384} * 16384;

// The picture that the bytes of an image file hold, as Format_ARGB32; null when they hold none, or claim too many
// pixels. One larger than MostSide on either side is decoded at a size that fits, its sides divided by the same
// whole number, so that the whole picture is never held: PNG row by row, JPEG by its decoder's own reduction. The
// format is told by the bytes when none is named. Any thread.
QImage Decode(QByteArrayView Bytes, const char* Format = nullptr);

// The whole number by which the sides of a picture of that size are divided.
int Reduction(QSize Size);

} // namespace TexturePicture
