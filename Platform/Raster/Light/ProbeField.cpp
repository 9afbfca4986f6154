#include "Platform/Raster/Light/ProbeField.h"

FProbeField::FProbeField(const FBox3f& Bounds)
{
    constexpr float FinestStep = 45;
    constexpr int MostProbes = 9000;
    // Odd, so that probes do not fall into the faces of walls that stand on round numbers.
    constexpr float Margin = 23.7f;
    const FVector3f Size = Bounds.GetSize() + 2 * Margin;
    // A storey needs its few layers however wide the home is.
    constexpr float TallestStep = 90;
    constexpr float MostLayers = 24;
    for (float Wanted = FinestStep;; Wanted *= 1.1f) {
        const float Height = std::max(std::min(Wanted, TallestStep), Size.z / MostLayers);
        const FVector3f Needed = glm::ceil(Size / FVector3f(Wanted, Wanted, Height)) + 1.0f;
        if (Needed.x * Needed.y * Needed.z <= MostProbes) {
            Counts = Needed;
            break;
        }
    }
    Origin = Bounds.Min - Margin;
    Step = Size / FVector3f(Counts - 1);
    Light.assign(GetCount(), FProbeLight(0));
    Planes.assign(GetCount(), {NoPlane, NoPlane, NoPlane});
}

int FProbeField::FindProbe(const FVector3f& Point) const
{
    const FVector3f Place = glm::clamp((Point - Origin) / Step, FVector3f(0), FVector3f(Counts - 1));
    const FIntVector First = glm::min(FIntVector(Place), Counts - 2);
    const FIntVector Nearest(Place - FVector3f(First) + 0.5f);
    const float Range = GetPlaneRange();
    for (const int Flips : {0, 4, 1, 2, 5, 6, 3, 7}) {
        const FIntVector Cell = First + (Nearest ^ (FIntVector(Flips, Flips >> 1, Flips >> 2) & 1));
        const FVector4f FromProbe((Place - FVector3f(Cell)) * Step, Range);
        if (std::ranges::all_of(Planes[IndexOf(Cell)],
                                [&](const FVector4f& Plane) { return glm::dot(Plane, FromProbe) >= 0; }))
            return IndexOf(Cell);
    }
    return -1;
}
