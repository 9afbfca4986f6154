#include "Platform/Scene/LightingBounds.h"

#include <algorithm>

namespace {

// In cm. Larger than any home: a terrain or a backdrop.
constexpr float LargestHome = 8000;
// A mesh of the home's shell is at least this large, or this share of the largest mesh, whichever is more; what is
// smaller is a thing that stands in or by the home.
constexpr float LeastShell = 250;
constexpr float ShellShare = 0.25f;
// How far beyond the shell a small thing still counts as the home's: a share of the shell's size, and at least so many
// cm, so that a terrace's chair keeps its shadow.
constexpr float NearShare = 0.25f;
constexpr float LeastNear = 300;

float Diagonal(const FBox3f& Box)
{
    return glm::length(Box.GetSize());
}

} // namespace

FLightingBounds FLightingBounds::Fit(std::span<const FBox3f> Meshes)
{
    FBox3f All;
    float Largest = 0;
    for (const FBox3f& Mesh : Meshes) {
        All += Mesh;
        if (Mesh.bIsValid && Diagonal(Mesh) < LargestHome)
            Largest = std::max(Largest, Diagonal(Mesh));
    }
    const auto IsHome = [](const FBox3f& Mesh) { return Mesh.bIsValid && Diagonal(Mesh) < LargestHome; };
    const float ShellSize = std::max(LeastShell, Largest * ShellShare);
    FBox3f Shell;
    for (const FBox3f& Mesh : Meshes)
        if (IsHome(Mesh) && Diagonal(Mesh) >= ShellSize)
            Shell += Mesh;
    FBox3f Casters;
    for (const FBox3f& Mesh : Meshes)
        if (IsHome(Mesh))
            Casters += Mesh;
    if (!Shell.bIsValid) {
        // Only small things: they are all there is to light.
        const FBox3f& Lit = Casters.bIsValid ? Casters : All;
        return {Lit, 0, Lit};
    }

    const FBox3f Near = Shell.ExpandBy(std::max(LeastNear, NearShare * Diagonal(Shell)));
    FBox3f Home = Shell;
    for (const FBox3f& Mesh : Meshes)
        if (IsHome(Mesh) && Mesh.Intersects(Near))
            Home += Mesh;
    return {Home, std::min(Shell.Min.z, 0.0f), Casters};
}
