#include "Platform/Trace/Denoiser.h"

#include "Platform/Core/HandOver.h"
#include "Platform/Scene/Lights.h"

#include <tbb/parallel_for.h>

#include <array>
#include <numeric>

namespace {

// The widest reach of the rounds, 62 pixels, stays within the margin of a band of rows.
constexpr int MostRounds = 5;
constexpr float Kernel[] = {1.0f / 16, 1.0f / 4, 3.0f / 8, 1.0f / 4, 1.0f / 16};
constexpr float NormalSharpness = 64;
// In pixel widths at the pixel's own distance, per step of the round.
constexpr float PlaneTolerance = 1.5f;
constexpr float DarkestAlbedo = 0.02f;
// Of a pixel's variance, the share that is left in its prefiltered brightness on a flat surface: the sum of the
// squares of the prefilter's weights, (1/4, 1/2, 1/4) in each direction.
constexpr float PrefilteredShare = (3.0f / 8) * (3.0f / 8);

FVector3f SafeAlbedo(const FVector3f& Albedo)
{
    return glm::max(Albedo, DarkestAlbedo);
}

// How much a neighbour's normal counts: the cosine between the normals to the sharpness. On a plane the normals are
// the same, and the power is one without working it out.
float FacingWeight(const FVector3f& Normal, const FVector3f& Other, float Sharpness)
{
    const float Facing = glm::dot(Normal, Other);
    return Facing >= 1 ? 1 : Facing <= 0 ? 0 : std::pow(Facing, Sharpness);
}

// Calls Visit with the index and weight of the pixel and of each of its eight neighbours that lie in the picture,
// weighed (1, 2, 1) in each direction.
template <class FVisit>
void ForCloseNeighbours(int X, int Y, QSize Size, const FVisit& Visit)
{
    for (int DY = -1; DY <= 1; ++DY)
        for (int DX = -1; DX <= 1; ++DX) {
            const int QX = X + DX;
            const int QY = Y + DY;
            if (QX < 0 || QY < 0 || QX >= Size.width() || QY >= Size.height())
                continue;
            Visit(static_cast<std::size_t>(QY) * Size.width() + QX, (DX == 0 ? 2.0f : 1.0f) * (DY == 0 ? 2.0f : 1.0f));
        }
}

// Of the variance around each pixel, so that a single lucky sample does not open the gate: how far two pixels may
// differ, as Tolerance times the deviation that is left in their prefiltered brightness.
std::vector<float> Blurred(const std::vector<float>& Variance, QSize Size, float Tolerance)
{
    std::vector<float> Result(Variance.size());
    const HandOver::FLoop Loop;
    tbb::parallel_for(0, Size.height(), Loop.Wrap([&](int Y) {
        for (int X = 0; X < Size.width(); ++X) {
            float Sum = 0;
            float Weights = 0;
            ForCloseNeighbours(X, Y, Size, [&](std::size_t There, float Weight) {
                Sum += Variance[There] * Weight;
                Weights += Weight;
            });
            Result[static_cast<std::size_t>(Y) * Size.width() + X] =
                Tolerance * std::sqrt(std::max(Sum / Weights * PrefilteredShare, 0.0f));
        }
    }));
    Loop.Join();
    return Result;
}

// The brightness of each pixel as its close neighbours on the same surface see it. Two pixels are compared by these,
// not by their own values: a rare bright sample makes a pixel differ from its neighbours more than a missing one
// does, and weights taken from its own value would leave it out of their averages more often, darkening the picture
// wherever the noise is uneven, as it is in light that only some samples find.
std::vector<float> Prefiltered(const std::vector<FVector3f>& Light, const FDenoiseGuides& Guides,
                               const std::vector<FVector3f>& Normals, const std::vector<float>& Sharpness)
{
    const QSize Size = Guides.Size;
    std::vector<float> Result(Light.size());
    const HandOver::FLoop Loop;
    tbb::parallel_for(0, Size.height(), Loop.Wrap([&](int Y) {
        for (int X = 0; X < Size.width(); ++X) {
            const std::size_t Here = static_cast<std::size_t>(Y) * Size.width() + X;
            Result[Here] = Luminance(Light[Here]);
            const float Width = Guides.PixelWidth[Here];
            if (Width <= 0)
                continue;
            float Sum = 0;
            float Weights = 0;
            ForCloseNeighbours(X, Y, Size, [&](std::size_t There, float Near) {
                if (Guides.PixelWidth[There] <= 0)
                    return;
                const float OffPlane =
                    std::abs(glm::dot(Normals[Here], Guides.Position[There] - Guides.Position[Here]));
                const float Weight = Near * FacingWeight(Normals[Here], Normals[There], Sharpness[Here]) *
                                     std::exp(-OffPlane / (PlaneTolerance * Width));
                Sum += Luminance(Light[There]) * Weight;
                Weights += Weight;
            });
            if (Weights > 0)
                Result[Here] = Sum / Weights;
        }
    }));
    Loop.Join();
    return Result;
}

// A round's taps are a step apart, and its input has been smoothed over neighbourhoods as wide as the step, so its
// noise is alike from tap to tap: the variance that a round leaves on a flat surface is more than its weights alone
// would say, by the factor for that round, found by following the noise of one pixel through the rounds of one row.
float CorrelationFactor(int Round)
{
    static const std::array<float, MostRounds> Factors = [] {
        double KernelSquares = 0;
        for (const float Weight : Kernel)
            KernelSquares += double{Weight} * Weight;
        std::array<float, MostRounds> Result{};
        std::vector<double> Spread{1};
        double Before = 1;
        for (int Each = 0; Each < MostRounds; ++Each) {
            const int Step = 1 << Each;
            std::vector<double> Next(Spread.size() + 4 * static_cast<std::size_t>(Step), 0);
            for (std::size_t From = 0; From < Spread.size(); ++From)
                for (int Tap = 0; Tap < 5; ++Tap)
                    Next[From + static_cast<std::size_t>(Tap * Step)] += Spread[From] * Kernel[Tap];
            Spread = std::move(Next);
            const double Squares = std::inner_product(Spread.begin(), Spread.end(), Spread.begin(), 0.0);
            // In two dimensions the rows' factors multiply.
            Result[static_cast<std::size_t>(Each)] =
                static_cast<float>(std::pow(Squares / (Before * KernelSquares), 2));
            Before = Squares;
        }
        return Result;
    }();
    return Factors[static_cast<std::size_t>(std::clamp(Round, 0, MostRounds - 1))];
}

// What one round of smoothing reads: the light and its variance as the last round left them, and how far apart two
// pixels may be.
struct FRound {
    const FDenoiseGuides& Guides;
    const std::vector<FVector3f>& Normals;
    const std::vector<float>& Sharpness;
    const std::vector<FVector3f>& Light;
    const std::vector<float>& Variance;
    const std::vector<float>& Deviation;
    const std::vector<float>& Seen;
    int Step = 1;
    float Correlation = 1;
    // Prefiltered openness and its tolerance; empty to leave it out.
    const std::vector<float>& Openness;
    float OpennessTolerance = 0;
};

// The pixel at X, Y averaged with its neighbours a step apart, by how alike they are.
void SmoothPixel(const FRound& Round, int X, int Y, FVector3f& NextLight, float& NextVariance)
{
    const auto& [Guides, Normals, Sharpness, Light, Variance, Deviation, Seen, Step, Correlation, Openness,
                 OpennessTolerance] = Round;
    const QSize Size = Guides.Size;
    const std::size_t Here = static_cast<std::size_t>(Y) * Size.width() + X;
    NextLight = Light[Here];
    NextVariance = Variance[Here];
    const float Width = Guides.PixelWidth[Here];
    if (Width <= 0)
        return;
    const FVector3f& Normal = Normals[Here];
    const FVector3f& Position = Guides.Position[Here];
    const float Bright = Seen[Here];
    const float PlaneSpread = PlaneTolerance * Width * static_cast<float>(Step);

    FVector3f Sum(0);
    float VarianceSum = 0;
    float Weights = 0;
    for (int DY = -2; DY <= 2; ++DY)
        for (int DX = -2; DX <= 2; ++DX) {
            const int QX = X + DX * Step;
            const int QY = Y + DY * Step;
            if (QX < 0 || QY < 0 || QX >= Size.width() || QY >= Size.height())
                continue;
            const std::size_t There = static_cast<std::size_t>(QY) * Size.width() + QX;
            if (Guides.PixelWidth[There] <= 0)
                continue;
            const float Facing = FacingWeight(Normal, Normals[There], Sharpness[Here]);
            if (Facing <= 0)
                continue;
            const float OffPlane = std::abs(glm::dot(Normal, Guides.Position[There] - Position));
            const float Difference = std::abs(Seen[There] - Bright);
            const float Spread = std::max(Deviation[Here], Deviation[There]) + 1e-6f;
            const float Apart = Openness.empty() ? 0 : std::abs(Openness[There] - Openness[Here]) / OpennessTolerance;
            const float Weight = Kernel[DX + 2] * Kernel[DY + 2] * Facing *
                                 std::exp(-OffPlane / PlaneSpread - Difference / Spread - Apart);
            Sum += Light[There] * Weight;
            VarianceSum += Variance[There] * Weight * Weight;
            Weights += Weight;
        }
    if (Weights > 0) {
        NextLight = Sum / Weights;
        NextVariance = VarianceSum / (Weights * Weights) * Correlation;
    }
}

// Each pixel's normal made whole, and how sharply it tells surfaces apart. A pixel on an edge is a mix of the surfaces
// that meet there, and would keep all of its noise if it only took neighbours that face as its mean normal does: the
// more its normals differ, the wider it takes them.
void PrepareNormals(const FDenoiseGuides& Guides, std::vector<FVector3f>& Normals, std::vector<float>& Sharpness)
{
    for (std::size_t Index = 0; Index < Normals.size(); ++Index) {
        const float Length = glm::length(Guides.Normal[Index]);
        Normals[Index] = Length > 0 ? Guides.Normal[Index] / Length : FVector3f(0);
        Sharpness[Index] = NormalSharpness / (1 + NormalSharpness * (1 - std::min(Length, 1.0f)));
    }
}

} // namespace

void Denoise(const FDenoiseGuides& Guides, std::vector<FVector3f>& Color, std::vector<float> Variance,
             const FDenoiseSettings& Settings, const std::atomic<bool>* Cancel)
{
    const QSize Size = Guides.Size;
    const std::size_t Count = static_cast<std::size_t>(Size.width()) * Size.height();
    if (Color.size() != Count || Variance.size() != Count || Guides.Albedo.size() != Count ||
        Guides.Normal.size() != Count || Guides.Position.size() != Count || Guides.PixelWidth.size() != Count)
        return;

    std::vector<FVector3f> Normals(Count);
    std::vector<float> Sharpness(Count);
    PrepareNormals(Guides, Normals, Sharpness);

    std::vector<FVector3f> Light(Count);
    for (std::size_t Index = 0; Index < Count; ++Index) {
        const FVector3f Albedo = SafeAlbedo(Guides.Albedo[Index]);
        Light[Index] = Color[Index] / Albedo;
        Variance[Index] /= std::max(Luminance(Albedo) * Luminance(Albedo), 1e-4f);
    }

    // The openness of a pixel is found by its few paths; taken with its close neighbours on the same surface, its
    // noise does not keep a pixel apart from its like.
    std::vector<float> Open;
    if (Settings.OpennessTolerance > 0 && Guides.Openness.size() == Count) {
        std::vector<FVector3f> AsLight(Count);
        for (std::size_t Index = 0; Index < Count; ++Index)
            AsLight[Index] = FVector3f(Guides.Openness[Index]);
        Open = Prefiltered(AsLight, Guides, Normals, Sharpness);
    }

    std::vector<FVector3f> NextLight(Count);
    std::vector<float> NextVariance(Count);
    for (int Round = 0; Round < std::min(Settings.Rounds, MostRounds); ++Round) {
        if (Cancel && *Cancel)
            return;
        const int Step = 1 << Round;
        const float Correlation = CorrelationFactor(Round);
        // Two pixels may differ by as much as the noise of either explains: a pixel whose few paths all found
        // darkness shows no noise of its own, and yet is no surer than its neighbours.
        std::vector<float> Deviation = Blurred(Variance, Size, Settings.LightTolerance);
        const std::vector<float> Seen = Prefiltered(Light, Guides, Normals, Sharpness);
        const FRound ThisRound{Guides,
                               Normals,
                               Sharpness,
                               Light,
                               Variance,
                               Deviation,
                               Seen,
                               Step,
                               Correlation,
                               Open,
                               Settings.OpennessTolerance};
        const HandOver::FLoop Loop;
        tbb::parallel_for(0, Size.height(), Loop.Wrap([&](int Y) {
            for (int X = 0; X < Size.width(); ++X) {
                const std::size_t Here = static_cast<std::size_t>(Y) * Size.width() + X;
                SmoothPixel(ThisRound, X, Y, NextLight[Here], NextVariance[Here]);
            }
        }));
        Loop.Join();
        std::swap(Light, NextLight);
        std::swap(Variance, NextVariance);
    }

    for (std::size_t Index = 0; Index < Count; ++Index)
        if (Guides.PixelWidth[Index] > 0)
            Color[Index] = Light[Index] * SafeAlbedo(Guides.Albedo[Index]);
}
