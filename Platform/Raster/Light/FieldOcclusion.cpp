#include "Platform/Raster/Light/FieldOcclusion.h"

#include "Platform/Core/HandOver.h"

#include <tbb/parallel_for.h>

namespace {

constexpr int MostCellsPerAxis = 160;
// Mip 1 is smooth enough at the size of a cell, and an eighth of the work of mip 0.
constexpr int SampledMip = 1;

} // namespace

std::vector<FieldOcclusion::FSource> FieldOcclusion::SourcesOf(const std::vector<FSurface>& Blockers)
{
    std::vector<FSource> Found;
    for (const FSurface& Surface : Blockers)
        if (Surface.Mesh->GetDistanceFieldData() &&
            (Found.empty() || Found.back().first != Surface.Mesh.get() || Found.back().second != Surface.ToWorld))
            Found.emplace_back(Surface.Mesh.get(), Surface.ToWorld);
    return Found;
}

bool FieldOcclusion::IsStale(const std::vector<FSurface>& Blockers) const
{
    return !bBuilt || FieldRevision != UStaticMesh::GetLatestFieldRevision() || SourcesOf(Blockers) != Sources;
}

bool FieldOcclusion::Build(const std::vector<FSurface>& Blockers, const FBox3f& Bounds)
{
    bBuilt = true;
    FieldRevision = UStaticMesh::GetLatestFieldRevision();
    Sources = SourcesOf(Blockers);
    if (Sources.empty() || !Bounds.bIsValid) {
        Texture.reset();
        return false;
    }
    const FVector3f Size = Bounds.GetSize() + 2 * Reach;
    Cell = std::max(FinestCell, std::max({Size.x, Size.y, Size.z}) / MostCellsPerAxis);
    Counts = glm::clamp(FIntVector(glm::ceil(Size / Cell)), FIntVector(2), FIntVector(MostCellsPerAxis));
    Origin = Bounds.Min - Reach;
    Distances.assign(std::size_t(Counts.x) * Counts.y * Counts.z, Reach);

    // One mesh at a time, its cells in parallel; each cell keeps the nearest surface of all meshes.
    for (const FSurface& Surface : Blockers) {
        const FDistanceFieldVolumeData* Field = Surface.Mesh->GetDistanceFieldData().get();
        if (!Field || (&Surface != &Blockers.front() && (&Surface)[-1].Mesh == Surface.Mesh &&
                       (&Surface)[-1].ToWorld == Surface.ToWorld))
            continue;
        const FMatrix ToWorld = FMatrix(glm::mat4(Surface.ToWorld));
        const FMatrix ToLocal = Math::SafeInverse(ToWorld);
        const double Scale = std::min(
            {glm::length(FVector(ToWorld[0])), glm::length(FVector(ToWorld[1])), glm::length(FVector(ToWorld[2]))});
        // A mesh's field covers its bounds and a sample around them; farther out the distance is that to the box
        // plus what the field says at the nearest point of it.
        const FBox Volume = Field->GetVolumeBounds(SampledMip);
        const FBox World = TransformBox(ToWorld, Volume).ExpandBy(Reach);
        const FIntVector First =
            glm::clamp(FIntVector(glm::floor((FVector3f(World.Min) - Origin) / Cell)), FIntVector(0), Counts - 1);
        const FIntVector Last =
            glm::clamp(FIntVector(glm::ceil((FVector3f(World.Max) - Origin) / Cell)), FIntVector(0), Counts - 1);
        const HandOver::FLoop Loop;
        tbb::parallel_for(First.z, Last.z + 1, Loop.Wrap([&](int Z) {
            for (int Y = First.y; Y <= Last.y; ++Y)
                for (int X = First.x; X <= Last.x; ++X) {
                    float& Nearest = Distances[(std::size_t(Z) * Counts.y + Y) * Counts.x + X];
                    const FVector Point = FVector(Origin) + (FVector(X, Y, Z) + 0.5) * double(Cell);
                    const FVector Local = Math::TransformPosition(ToLocal, Point);
                    const FVector OnBox = glm::clamp(Local, Volume.Min, Volume.Max);
                    const double ToBox = glm::length(Local - OnBox) * Scale;
                    if (ToBox >= Nearest)
                        continue;
                    if (const std::optional<double> Found = Field->SampleDistance(SampledMip, OnBox))
                        Nearest = std::min(Nearest, float(std::max(ToBox + *Found * Scale, 0.0)));
                }
        }));
        Loop.Join();
    }
    Texture.emplace(GL_TEXTURE_3D, GlFormats::Float1, Counts, GL_LINEAR, Distances.data());
    return true;
}

void FieldOcclusion::SetUniforms(GlProgram& Program) const
{
    Program.Set("FieldVolume", *Texture);
    Program.Set("FieldOrigin", Origin);
    Program.Set("FieldScale", 1.0f / (FVector3f(Counts) * Cell));
}
