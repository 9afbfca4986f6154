#include "Content/Starter/Skies.h"

#include "Content/Starter/Textures.h"

namespace StarterSkies {

const std::vector<FStarterSky>& GetAll()
{
    static const std::vector<FStarterSky> All{
        {"ClearDay", "晴朗白天", 0x3F76C8, 0xCFE2F2, 0x6E6A62, 0xFFF4DC, 48, 120, 0.18F},
        {"Cloudy", "多云", 0x6F8AA8, 0xDCE3EA, 0x66645F, 0xFFF6E8, 35, 60, 0.6F},
        {"Dusk", "黄昏", 0x2D3A66, 0xF0A870, 0x3E3833, 0xFFB56B, 6, 250, 0.3F},
    };
    return All;
}

QImage Bake(const FStarterSky& Sky, int Width)
{
    using Textures::FromHex;
    const int Height = Width / 2;
    const FVector3f Zenith = FromHex(Sky.Zenith);
    const FVector3f Horizon = FromHex(Sky.Horizon);
    const FVector3f Ground = FromHex(Sky.Ground);
    const FVector3f SunColor = FromHex(Sky.Sun);
    const float SunUp = glm::radians(Sky.SunElevation);
    const float SunRound = glm::radians(Sky.SunAzimuth);
    const FVector3f ToSun(std::cos(SunUp) * std::cos(SunRound), std::cos(SunUp) * std::sin(SunRound), std::sin(SunUp));

    QImage Picture(Width, Height, QImage::Format_RGB32);
    for (int Y = 0; Y < Height; ++Y) {
        auto* Row = reinterpret_cast<QRgb*>(Picture.scanLine(Y));
        for (int X = 0; X < Width; ++X) {
            const FVector2f UV = (FVector2f(X, Y) + 0.5F) / FVector2f(Width, Height);
            const float Round = (UV.x - 0.5F) * 2 * std::numbers::pi_v<float>;
            const float Down = UV.y * std::numbers::pi_v<float>;
            const FVector3f Way(std::sin(Down) * std::cos(Round), std::sin(Down) * std::sin(Round), std::cos(Down));
            FVector3f Color;
            if (Way.z >= 0) {
                Color = glm::mix(Horizon, Zenith, std::pow(Way.z, 0.45F));
                const float Facing = std::max(glm::dot(Way, ToSun), 0.0F);
                Color += SunColor * (std::pow(Facing, 8.0F) * 0.35F + std::pow(Facing, 600.0F) * 6);
                // Clouds lie on a plane overhead, so they crowd towards the horizon.
                const FVector2f Drift = FVector2f(Way.x, Way.y) / (Way.z + 0.12F) * 0.9F + FVector2f(17, 5);
                const float Puff = Textures::Layers(Drift, FVector2f(1000), 6) * 0.5F + 0.5F;
                const float Cover = glm::smoothstep(1 - Sky.Clouds, 1.15F - Sky.Clouds * 0.6F, Puff) *
                                    glm::smoothstep(0.0F, 0.12F, Way.z);
                const FVector3f Cloud = glm::mix(Horizon, FVector3f(1), 0.6F) * (0.8F + 0.3F * Facing);
                Color = glm::mix(Color, Cloud, Cover * 0.9F);
            } else {
                Color = glm::mix(Horizon * 0.6F, Ground, std::pow(-Way.z, 0.3F));
            }
            const FColor Pixel = FLinearColor{Color.r, Color.g, Color.b}.ToSrgb();
            Row[X] = qRgb(Pixel.R, Pixel.G, Pixel.B);
        }
    }
    return Picture;
}

QString GetMaterialPath(const FStarterSky& Sky)
{
    return QString("/Game/Sky/%1/M_Sky_%1").arg(Sky.Key);
}

QString GetTexturePath(const FStarterSky& Sky)
{
    return QString("/Game/Sky/%1/T_Sky_%1").arg(Sky.Key);
}

QString GetIconPath(const FStarterSky& Sky)
{
    return QString("/Game/Sky/%1/T_SkyIcon_%1").arg(Sky.Key);
}

} // namespace StarterSkies
