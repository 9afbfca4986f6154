#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Math.h"

#include <QImage>

#include <span>

enum class ETextureAddress { Wrap, Clamp, Mirror };

struct FTextureSettings {
    // Off for pixels that are numbers and not colours: normals, roughness.
    bool bSrgb = true;
    ETextureAddress AddressX = ETextureAddress::Wrap;
    ETextureAddress AddressY = ETextureAddress::Wrap;
};

// Pixels that never change, so any thread may read them. The first row is the top one and has V = 0.
class UTexture2D {
public:
    explicit UTexture2D(const QImage& Source, FTextureSettings InSettings = {});
    // Row by row. The texture is empty when the count does not fit the size.
    UTexture2D(QSize Size, std::span<const FColor> Pixels, FTextureSettings InSettings = {});

    int GetSizeX() const { return Image.width(); }
    int GetSizeY() const { return Image.height(); }
    bool IsEmpty() const { return Image.isNull(); }
    const FTextureSettings& GetSettings() const { return Settings; }

    std::span<const FColor> GetPixels() const;
    // Shares the pixels. Format_ARGB32.
    const QImage& ToImage() const { return Image; }

    // The nearest pixel in linear light; white for an empty texture.
    FLinearColor Sample(FVector2f UV) const;
    FLinearColor GetAverageColor() const { return Average; }

private:
    QImage Image;
    FTextureSettings Settings;
    FLinearColor Average;
};
