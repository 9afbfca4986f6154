#pragma once

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

// Pixels that stand out by more than a few steps from eight neighbours that agree among themselves: the speckle of
// a picture that has not converged, which unlike the end of a thin line has no like neighbour.
inline int CountSpeckles(const QImage& Picture)
{
    constexpr int Step = 40;
    constexpr int Agreement = 16;
    int Count = 0;
    for (int Y = 1; Y + 1 < Picture.height(); ++Y)
        for (int X = 1; X + 1 < Picture.width(); ++X) {
            int Darkest = 255;
            int Brightest = 0;
            for (int DY = -1; DY <= 1; ++DY)
                for (int DX = -1; DX <= 1; ++DX)
                    if (DX != 0 || DY != 0) {
                        const int There = qGray(Picture.pixel(X + DX, Y + DY));
                        Darkest = std::min(Darkest, There);
                        Brightest = std::max(Brightest, There);
                    }
            const int Here = qGray(Picture.pixel(X, Y));
            Count += Brightest - Darkest < Agreement && (Here > Brightest + Step || Here < Darkest - Step);
        }
    return Count;
}

// How much the brightness of a block of 4 by 4 pixels differs from the mean of its four neighbours, at the median
// of the picture: small where light changes smoothly over most of it, large where a denoiser has left blotches.
inline double MedianRoughness(const QImage& Picture)
{
    constexpr int Block = 4;
    const int Width = Picture.width() / Block;
    const int Height = Picture.height() / Block;
    std::vector<double> Means(static_cast<std::size_t>(Width) * Height);
    for (int Y = 0; Y < Height * Block; ++Y)
        for (int X = 0; X < Width * Block; ++X)
            Means[static_cast<std::size_t>(Y / Block) * Width + X / Block] += qGray(Picture.pixel(X, Y));
    const auto At = [&](int X, int Y) { return Means[static_cast<std::size_t>(Y) * Width + X]; };
    std::vector<double> Differences;
    for (int Y = 1; Y + 1 < Height; ++Y)
        for (int X = 1; X + 1 < Width; ++X)
            Differences.push_back(std::abs(At(X, Y) - (At(X - 1, Y) + At(X + 1, Y) + At(X, Y - 1) + At(X, Y + 1)) / 4) /
                                  (Block * Block));
    if (Differences.empty())
        return 0;
    const auto Middle = Differences.begin() + static_cast<std::ptrdiff_t>(Differences.size() / 2);
    std::ranges::nth_element(Differences, Middle);
    return *Middle;
}
