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
// A kind of picture whose decoder holds it whole before it can be reduced is refused beyond this many pixels: 64 MiB
// at four bytes a pixel. Such are BMP, icon files, lossless WebP, interlaced PNG and progressive JPEG.
inline constexpr qint64 MostWholePixels = qint64{MostSide} * MostSide;
// A file larger than this is not read for a picture.
inline constexpr qint64 MostFileBytes = qint64{256} << 20;

// Told by the first bytes of a file, never by its name.
enum class EKind { Unknown, PNG, JPEG, BMP, ICO, ICNS, WebP, EXR, SVG };
EKind KindOf(QByteArrayView Bytes);

// The picture that the bytes of an image file hold, as Format_ARGB32; null when they hold none, or claim too many
// pixels, which is logged with the size that they claim. One larger than MostSide on either side is decoded at a size
// that fits, its sides divided by the same whole number, so that the whole picture is never held: PNG row by row,
// JPEG and lossy WebP by their decoders' own reduction. WebP comes out opaque. Of an icon file, its largest picture.
// EXR and SVG are not read here. Any thread.
QImage Decode(QByteArrayView Bytes);

// The whole number by which the sides of a picture of that size are divided.
int Reduction(QSize Size);

// The size that a picture of that size is decoded at.
QSize ReducedSize(QSize Size);

// Logs that a picture of that size is refused, and why.
void LogRefusal(QSize Claimed, qint64 Most);

} // namespace TexturePicture
