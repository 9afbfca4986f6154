#pragma once

#include "Common/Image/ImageDecoding.h"
#include "Platform/Core/Math.h"

#include <memory>

class UTexture2D;

// Image files and line drawings as textures or pixels, of the kind that their bytes tell, whatever their names say.
// A failure gives null or false; only a picture refused for its size is logged.
namespace ImageUnit {

// Tiling modes are 0 wrap, 1 clamp and 2 mirror. Any other number on either axis leaves both at their default.
inline constexpr int DefaultAddress = 3;

// No larger than a texture may be: a larger picture is decoded at a reduced size, or refused (ImageDecoding.h).
std::shared_ptr<UTexture2D> LoadTexture(const QString& Path, int AddressX = DefaultAddress,
                                        int AddressY = DefaultAddress);

// Four bytes for each pixel: blue, green, red, alpha, at the size that a texture is given. SVG is refused.
bool LoadImageData(const QString& Path, int& OutWidth, int& OutHeight, std::vector<std::uint8_t>& OutPixels);

// An SVG path stroked in black on nothing. Size is in pixels, the stroke in the units of the view box.
std::shared_ptr<UTexture2D> MakeSvgIcon(const QString& PathData, FIntPoint ViewBox, FIntPoint Size, int StrokeWidth);

// Both go by the extension, whatever its case. SVG and WebP are image files, but have no format here.
bool IsImageFile(const QString& Path);
EImageFormat GetImageFormat(const QString& Extension);

} // namespace ImageUnit
