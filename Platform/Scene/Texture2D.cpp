#include "Platform/Scene/Texture2D.h"

namespace {

QImage ImageOf(QSize Size, std::span<const FColor> Pixels)
{
    if (Size.isEmpty() || std::ssize(Pixels) != qint64{Size.width()} * Size.height())
        return {};
    return QImage(reinterpret_cast<const uchar*>(Pixels.data()), Size.width(), Size.height(), QImage::Format_ARGB32)
        .copy();
}

int PixelIndex(float Coordinate, int Size, ETextureAddress Address)
{
    if (Address == ETextureAddress::Wrap)
        Coordinate = glm::fract(Coordinate);
    else if (Address == ETextureAddress::Mirror)
        Coordinate = 1 - std::abs(glm::mod(Coordinate, 2.0f) - 1);
    return std::clamp(Math::TruncateToInt(Coordinate * static_cast<float>(Size)), 0, Size - 1);
}

FLinearColor AverageOf(const UTexture2D& Texture)
{
    // The plastic number's sequence covers the square evenly and falls into step with no pattern.
    constexpr FVector2f Stride{0.7548777f, 0.5698403f};
    constexpr int Count = 256;
    FVector4f Sum(0);
    for (int Index = 0; Index < Count; ++Index) {
        const FLinearColor Color = Texture.Sample(glm::fract(Stride * static_cast<float>(Index)));
        Sum += FVector4f(Color.R, Color.G, Color.B, Color.A) / float{Count};
    }
    return {Sum.r, Sum.g, Sum.b, Sum.a};
}

} // namespace

UTexture2D::UTexture2D(const QImage& Source, FTextureSettings InSettings)
    : Image(Source.convertToFormat(QImage::Format_ARGB32)), Settings(InSettings), Average(AverageOf(*this))
{
}

UTexture2D::UTexture2D(QSize Size, std::span<const FColor> Pixels, FTextureSettings InSettings)
    : UTexture2D(ImageOf(Size, Pixels), InSettings)
{
}

std::span<const FColor> UTexture2D::GetPixels() const
{
    return {reinterpret_cast<const FColor*>(Image.constBits()), Image.sizeInBytes() / sizeof(FColor)};
}

FLinearColor UTexture2D::Sample(FVector2f UV) const
{
    if (IsEmpty())
        return Colors::White;
    const std::size_t Row = PixelIndex(UV.y, GetSizeY(), Settings.AddressY);
    const FColor Pixel = GetPixels()[Row * GetSizeX() + PixelIndex(UV.x, GetSizeX(), Settings.AddressX)];
    if (Settings.bSrgb)
        return FLinearColor::FromSrgb(Pixel);
    return {Pixel.R / 255.0f, Pixel.G / 255.0f, Pixel.B / 255.0f, Pixel.A / 255.0f};
}
