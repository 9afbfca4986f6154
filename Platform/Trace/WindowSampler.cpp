#include "Platform/Trace/WindowSampler.h"

#include <algorithm>

std::optional<WindowSampler::FPane> WindowSampler::Parallelogram(const FVector3f& Corner, const FVector3f& EdgeA,
                                                                 const FVector3f& EdgeB)
{
    const FVector3f Across = glm::cross(EdgeA, EdgeB);
    const float Area = glm::length(Across);
    if (!std::isnormal(Area) || !Math::IsFinite(Corner + EdgeA + EdgeB))
        return std::nullopt;
    return FPane{Corner, EdgeA, EdgeB, Across / Area, Area};
}

std::optional<WindowSampler::FPane> WindowSampler::Fit(std::span<const FVector3f> Corners)
{
    // The largest triangle gives the plane, and its shortest edge one side: the halves of a pane are right
    // triangles, whose shortest edge runs along the pane.
    float Largest = 0;
    std::size_t Chosen = 0;
    for (std::size_t First = 0; First + 2 < Corners.size(); First += 3) {
        const float Area =
            glm::length(glm::cross(Corners[First + 1] - Corners[First], Corners[First + 2] - Corners[First]));
        if (Area > Largest) {
            Largest = Area;
            Chosen = First;
        }
    }
    if (!std::isnormal(Largest))
        return std::nullopt;
    const FVector3f A = Corners[Chosen + 1] - Corners[Chosen];
    const FVector3f B = Corners[Chosen + 2] - Corners[Chosen];
    const FVector3f C = Corners[Chosen + 2] - Corners[Chosen + 1];
    const FVector3f Normal = glm::normalize(glm::cross(A, B));
    const float LengthA = glm::length(A);
    const float LengthB = glm::length(B);
    const float LengthC = glm::length(C);
    const FVector3f Side = LengthA <= LengthB && LengthA <= LengthC ? A : LengthB <= LengthC ? B : C;
    const FVector3f U = glm::normalize(Side - Normal * glm::dot(Side, Normal));
    const FVector3f V = glm::cross(Normal, U);

    const FVector3f Origin = Corners[Chosen];
    FVector2f Low(std::numeric_limits<float>::max());
    FVector2f High(std::numeric_limits<float>::lowest());
    float Depth = 0;
    for (const FVector3f& Corner : Corners) {
        const FVector3f Offset = Corner - Origin;
        const FVector2f Along(glm::dot(Offset, U), glm::dot(Offset, V));
        Low = glm::min(Low, Along);
        High = glm::max(High, Along);
        Depth += glm::dot(Offset, Normal);
    }
    Depth /= static_cast<float>(Corners.size());
    const FVector2f Size = High - Low;
    return Parallelogram(Origin + U * Low.x + V * Low.y + Normal * Depth, U * Size.x, V * Size.y);
}

void WindowSampler::Add(const FPane& Pane)
{
    Panes.push_back(Pane);
    if (Panes.size() <= MostPanes)
        return;
    std::ranges::sort(Panes, std::greater{}, &FPane::Area);
    Panes.pop_back();
}

bool WindowSampler::Weigh(const FVector3f& Position, const FVector3f& Normal, FWeights& Weights) const
{
    Weights.Cumulative.clear();
    Weights.Sum = 0;
    for (const FPane& Pane : Panes) {
        // By the solid angle of the pane as its centre sees it, and the cosine at the surface.
        const FVector3f Towards = Pane.Corner + (Pane.EdgeA + Pane.EdgeB) * 0.5f - Position;
        const float Squared = Math::SizeSquared(Towards);
        const float Distance = std::sqrt(Squared);
        float Weight = 0;
        if (Distance > 0) {
            const FVector3f Way = Towards / Distance;
            const float Facing = glm::dot(Normal, Way);
            const float Seen = std::abs(glm::dot(Pane.Normal, Way));
            if (Facing > 0)
                Weight = Pane.Area * Seen * Facing / std::max(Squared, Pane.Area);
        }
        Weights.Cumulative.push_back(Weights.Sum += Weight);
    }
    return Weights.Sum > 0 && std::isfinite(Weights.Sum);
}

FVector3f WindowSampler::Sample(const FVector3f& Position, const FWeights& Weights, float Pick, FVector2f U) const
{
    const auto Found = std::ranges::upper_bound(Weights.Cumulative, Pick * Weights.Sum);
    const FPane& Pane = Panes[std::min<std::size_t>(Found - Weights.Cumulative.begin(), Panes.size() - 1)];
    return Math::SafeNormal(Pane.Corner + Pane.EdgeA * U.x + Pane.EdgeB * U.y - Position, 0);
}

float WindowSampler::Pdf(const FVector3f& Position, const FVector3f& Direction, const FWeights& Weights) const
{
    float Density = 0;
    for (std::size_t Index = 0; Index < Panes.size(); ++Index) {
        const float Weight = Weights.Cumulative[Index] - (Index > 0 ? Weights.Cumulative[Index - 1] : 0);
        if (Weight <= 0)
            continue;
        const FPane& Pane = Panes[Index];
        const float Cosine = glm::dot(Pane.Normal, Direction);
        if (std::abs(Cosine) < 1e-6f)
            continue;
        const float Distance = glm::dot(Pane.Normal, Pane.Corner - Position) / Cosine;
        if (!(Distance > 0))
            continue;
        // Where the ray meets the plane, along each edge: the parts of the offset that the other edge leaves.
        const FVector3f Offset = Position + Direction * Distance - Pane.Corner;
        const FVector3f AcrossB = glm::cross(Pane.EdgeB, Pane.Normal);
        const FVector3f AcrossA = glm::cross(Pane.Normal, Pane.EdgeA);
        const float Along = glm::dot(Offset, AcrossB) / glm::dot(Pane.EdgeA, AcrossB);
        const float Up = glm::dot(Offset, AcrossA) / glm::dot(Pane.EdgeB, AcrossA);
        if (Along < 0 || Along > 1 || Up < 0 || Up > 1)
            continue;
        Density += Weight / Weights.Sum * Distance * Distance / (std::abs(Cosine) * Pane.Area);
    }
    return Density;
}
