#include "Platform/Trace/TraceTexture.h"

namespace {

int Address(int Index, int Size, ETextureAddress Mode)
{
    switch (Mode) {
    case ETextureAddress::Wrap:
        return ((Index % Size) + Size) % Size;
    case ETextureAddress::Mirror: {
        const int Period = ((Index % (2 * Size)) + 2 * Size) % (2 * Size);
        return Period < Size ? Period : 2 * Size - 1 - Period;
    }
    case ETextureAddress::Clamp:
        break;
    }
    return std::clamp(Index, 0, Size - 1);
}

FVector4f ToVector(const FColor& Pixel)
{
    return FVector4f(Pixel.R, Pixel.G, Pixel.B, Pixel.A) / 255.0f;
}

// Each pixel of the next level is the mean of the two by two below it; an odd edge repeats its last row.
std::vector<FColor> HalveOf(const std::vector<FColor>& Pixels, FIntPoint Size, FIntPoint Half)
{
    std::vector<FColor> Result(static_cast<std::size_t>(Half.x) * Half.y);
    for (int Y = 0; Y < Half.y; ++Y)
        for (int X = 0; X < Half.x; ++X) {
            FVector4f Sum(0);
            for (int Corner = 0; Corner < 4; ++Corner) {
                const int SourceX = std::min(2 * X + (Corner & 1), Size.x - 1);
                const int SourceY = std::min(2 * Y + (Corner >> 1), Size.y - 1);
                Sum += ToVector(Pixels[static_cast<std::size_t>(SourceY) * Size.x + SourceX]);
            }
            const FVector4f Mean = glm::round(Sum * (255.0f / 4));
            Result[static_cast<std::size_t>(Y) * Half.x + X] = {
                static_cast<std::uint8_t>(Mean.b), static_cast<std::uint8_t>(Mean.g), static_cast<std::uint8_t>(Mean.r),
                static_cast<std::uint8_t>(Mean.a)};
        }
    return Result;
}

} // namespace

TraceTexture::TraceTexture(const UTexture2D& Texture)
    : AddressX(Texture.GetSettings().AddressX), AddressY(Texture.GetSettings().AddressY)
{
    if (Texture.IsEmpty()) {
        Levels.push_back({{1, 1}, {FColor{255, 255, 255, 255}}});
        return;
    }
    const std::span<const FColor> Pixels = Texture.GetPixels();
    Levels.push_back({{Texture.GetSizeX(), Texture.GetSizeY()}, {Pixels.begin(), Pixels.end()}});
    while (Levels.back().Size.x > 1 || Levels.back().Size.y > 1) {
        const FLevel& Last = Levels.back();
        const FIntPoint Half = glm::max((Last.Size + 1) / 2, FIntPoint(1));
        Levels.push_back({Half, HalveOf(Last.Pixels, Last.Size, Half)});
    }
}

FVector4f TraceTexture::Sample(FVector2f UV, float Footprint) const
{
    if (!Math::IsFinite(UV))
        return ToVector(Levels.back().Pixels.front());
    const float Texels = Footprint * static_cast<float>(std::max(GetSizeX(), GetSizeY()));
    const float Level = std::clamp(std::log2(std::max(Texels, 1e-8f)), 0.0f, static_cast<float>(Levels.size() - 1));
    const int Lower = static_cast<int>(Level);
    const int Upper = std::min(Lower + 1, static_cast<int>(Levels.size()) - 1);
    const FVector4f Fine = Bilinear(Levels[Lower], UV);
    if (Upper == Lower)
        return Fine;
    return glm::mix(Fine, Bilinear(Levels[Upper], UV), Level - static_cast<float>(Lower));
}

FVector4f TraceTexture::Bilinear(const FLevel& Level, FVector2f UV) const
{
    // Far beyond the texture a float no longer tells one pixel from the next.
    constexpr float Farthest = 1e6f;
    const FVector2f Place = glm::clamp(UV * FVector2f(Level.Size) - 0.5f, -Farthest, Farthest);
    const FVector2f Floor = glm::floor(Place);
    const FVector2f Within = Place - Floor;
    const FIntPoint First(Floor);
    const auto At = [&](int X, int Y) {
        const int Column = Address(X, Level.Size.x, AddressX);
        const int Row = Address(Y, Level.Size.y, AddressY);
        return ToVector(Level.Pixels[static_cast<std::size_t>(Row) * Level.Size.x + Column]);
    };
    const FVector4f Top = glm::mix(At(First.x, First.y), At(First.x + 1, First.y), Within.x);
    const FVector4f Bottom = glm::mix(At(First.x, First.y + 1), At(First.x + 1, First.y + 1), Within.x);
    return glm::mix(Top, Bottom, Within.y);
}
