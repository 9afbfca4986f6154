#pragma once

#include "Platform/Raster/Gl/GlProgram.h"
#include "Platform/Raster/SurfaceList.h"

// How far the nearest surface lies, on one coarse grid over the home, merged from the distance fields that the
// meshes carry. The settled picture darkens sky light and corners by it, so that walls, mouldings and furniture
// shade what stands near them.
class FieldOcclusion {
public:
    // Cells of this size at the most, in cm; a large home gets coarser ones.
    static constexpr float FinestCell = 10;
    // As far as the shading looks for what hides a surface; a cell with no surface nearer holds this.
    static constexpr float Reach = 80;

    // Whether the volume no longer matches the meshes and their fields.
    bool IsStale(const std::vector<FSurface>& Blockers) const;
    // Merges the fields of the blockers within the bounds. False when none of them has a field.
    bool Build(const std::vector<FSurface>& Blockers, const FBox3f& Bounds);
    bool IsReady() const { return Texture.has_value(); }
    void SetUniforms(GlProgram& Program) const;

private:
    using FSource = std::pair<const UStaticMesh*, glm::mat4x3>;
    static std::vector<FSource> SourcesOf(const std::vector<FSurface>& Blockers);

    std::vector<FSource> Sources;
    std::uint64_t FieldRevision = 0;
    bool bBuilt = false;
    FVector3f Origin{0};
    float Cell = FinestCell;
    FIntVector Counts{0};
    std::vector<float> Distances;
    std::optional<GlTexture> Texture;
};
