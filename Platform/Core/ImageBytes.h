#pragma once

#include <QByteArray>
#include <QImage>

// A picture as the bytes of an image file, in memory.
namespace ImageBytes {

// Format is an encoder's name ("PNG", "JPEG", "WEBP"); Quality from 0 to 100, or -1 for the encoder's default.
// Empty when the picture is null or the encoder fails.
QByteArray Encode(const QImage& Image, const char* Format = "PNG", int Quality = -1);

} // namespace ImageBytes
