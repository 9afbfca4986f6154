#include "Plugins/DistanceFieldHelper/FieldBuildCache.h"

#include <string_view>

namespace {

template <class T>
std::uint64_t HashBytes(std::span<const T> Values)
{
    static_assert(std::has_unique_object_representations_v<T> || std::is_floating_point_v<T>);
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(Values.data()), Values.size_bytes()));
}

void Combine(std::uint64_t& Seed, std::uint64_t Value)
{
    Seed ^= Value + 0x9E3779B97F4A7C15ull + (Seed << 6) + (Seed >> 2);
}

} // namespace

std::uint64_t HashBuildInput(const FFieldBuildTask& Task, std::span<const double> Settings)
{
    const FMeshBuildGeometry& Geometry = *Task.Geometry;
    std::uint64_t Seed = 0;
    std::vector<float> Positions;
    Positions.reserve(Geometry.Positions.size() * 3);
    for (const FVector3f& Position : Geometry.Positions)
        Positions.insert(Positions.end(), {Position.x, Position.y, Position.z});
    Combine(Seed, HashBytes(std::span<const float>(Positions)));
    Combine(Seed, HashBytes(std::span<const std::uint32_t>(Geometry.Indices)));
    for (const FMeshSection& Section : Geometry.Sections)
        Combine(Seed, std::hash<std::uint64_t>{}((std::uint64_t(Section.FirstTriangle) << 40) ^
                                                 (std::uint64_t(Section.NumTriangles) << 16) ^
                                                 std::uint64_t(Section.MaterialIndex)));
    for (const FDistanceFieldMaterialData& Material : Task.MaterialData)
        Combine(Seed,
                std::uint64_t(Material.BlendMode) * 4 + Material.bTwoSided * 2 + Material.bAffectDistanceFieldLighting);
    Combine(Seed, Task.bGenerateDistanceFieldAsIfTwoSided);
    Combine(Seed, HashBytes(Settings));
    return Seed;
}
