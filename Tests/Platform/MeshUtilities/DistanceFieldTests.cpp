#include "FieldTestMeshes.h"
#include "Platform/MeshUtilities/DistanceFieldGeneration.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using FVolume = FDistanceFieldVolumeData;

struct FDecodedSample {
    FVector Position;
    double Distance = 0;
    int Byte = 0;
};

// Every stored sample of a mip with its place in the mesh's space and the distance its byte stands for.
std::vector<FDecodedSample> DecodeMip(const FVolume& Volume, int MipIndex)
{
    const FSparseDistanceFieldMip& Mip = Volume.Mips[MipIndex];
    const std::span<const std::uint8_t> Bytes = Volume.GetMipBytes(MipIndex);
    const FIntVector D = Mip.IndirectionDimensions;
    const FBox& Mesh = Volume.LocalSpaceMeshBounds;
    const FVector Border = Mesh.GetSize() / (7.0 * FVector(D) - 2.0);
    const FBox VolumeBounds(Mesh.Min - Border, Mesh.Max + Border);
    const FVector Step = VolumeBounds.GetSize() / FVector(D) / 7.0;
    const FVector MeshExtent = Mesh.GetExtent();
    const double LocalToVolume = float(1.0 / std::max({MeshExtent.x, MeshExtent.y, MeshExtent.z}));
    const std::size_t TableBytes = std::size_t(D.x) * D.y * D.z * 4;

    std::vector<FDecodedSample> Samples;
    for (int Cell = 0; Cell < D.x * D.y * D.z; ++Cell) {
        std::uint32_t Brick = 0;
        std::memcpy(&Brick, &Bytes[Cell * 4], 4);
        if (Brick == FVolume::EmptyBrick)
            continue;
        const FIntVector Coordinate(Cell % D.x, Cell / D.x % D.y, Cell / (D.x * D.y));
        for (int Index = 0; Index < 512; ++Index) {
            const FIntVector Local(Index % 8, Index / 8 % 8, Index / 64);
            const int Byte = Bytes[TableBytes + Brick * 512 + Index];
            const double Volume =
                Byte / 255.0 * Mip.DistanceFieldToVolumeScaleBias.x + Mip.DistanceFieldToVolumeScaleBias.y;
            Samples.push_back(
                {VolumeBounds.Min + FVector(Coordinate * 7 + Local) * Step, Volume / LocalToVolume, Byte});
        }
    }
    return Samples;
}

// Near the surface each sample must be within one sample step of the true distance, on the right side of it.
void ExpectMatchesAnalytic(const FVolume& Volume, const std::function<double(const FVector&)>& Analytic)
{
    for (int MipIndex = 0; MipIndex < FVolume::NumMips; ++MipIndex) {
        const FSparseDistanceFieldMip& Mip = Volume.Mips[MipIndex];
        const FVector MeshExtent = Volume.LocalSpaceMeshBounds.GetExtent();
        const double Band =
            -Mip.DistanceFieldToVolumeScaleBias.y * std::max({MeshExtent.x, MeshExtent.y, MeshExtent.z});
        const FVector Step = Volume.LocalSpaceMeshBounds.GetSize() / (7.0 * FVector(Mip.IndirectionDimensions) - 2.0);
        const double Voxel = std::max({Step.x, Step.y, Step.z});
        int Checked = 0;
        for (const FDecodedSample& Sample : DecodeMip(Volume, MipIndex)) {
            const double Truth = Analytic(Sample.Position);
            // Deep under a face too few rays reach the surface to tell the inside; those samples are not asked.
            if (Truth > Band - Voxel || Truth < -Band / 3)
                continue;
            ++Checked;
            EXPECT_NEAR(Sample.Distance, Truth, Voxel) << "mip " << MipIndex << " at " << Sample.Position.x << ", "
                                                       << Sample.Position.y << ", " << Sample.Position.z;
            if (std::abs(Truth) > Voxel)
                EXPECT_EQ(Sample.Distance < 0, Truth < 0) << "mip " << MipIndex;
        }
        EXPECT_GT(Checked, 100) << "mip " << MipIndex;
    }
}

TEST(DistanceField, BoxAndSphereMatchTheirAnalyticDistancesNearTheSurface)
{
    const FVector BoxCenter(0, 0, 50);
    const FVector BoxHalf(80, 50, 50);
    FMeshData Box = BasicShapes::Box(FVector3f(BoxHalf));
    for (FMeshVertex& Vertex : Box.Vertices)
        Vertex.Position += FVector3f(BoxCenter);
    FVolume BoxVolume;
    GenerateSignedDistanceFieldVolumeData(MakeBuildGeometry(Box), OneOpaqueMaterial, 2.0f, false, BoxVolume);
    ExpectMatchesAnalytic(BoxVolume, [&](const FVector& P) { return BoxDistance(P, BoxCenter, BoxHalf); });

    constexpr double Radius = 60;
    FVolume SphereVolume;
    GenerateSignedDistanceFieldVolumeData(MakeBuildGeometry(BasicShapes::Sphere(Radius, 96, 48)), OneOpaqueMaterial,
                                          2.0f, false, SphereVolume);
    // The faceted sphere lies up to a little inside the true one.
    ExpectMatchesAnalytic(SphereVolume, [&](const FVector& P) { return glm::length(P) - Radius; });
}

TEST(DistanceField, LaysOutTheMipsOfA100UnitBoxAsDocumented)
{
    FMeshData Box = BasicShapes::Box(FVector3f(50));
    for (FMeshVertex& Vertex : Box.Vertices)
        Vertex.Position.z += 50;
    FVolume Volume;
    GenerateSignedDistanceFieldVolumeData(MakeBuildGeometry(Box), OneOpaqueMaterial, 2.0f, false, Volume);

    EXPECT_EQ(Volume.Mips[0].IndirectionDimensions, FIntVector(6));
    EXPECT_EQ(Volume.Mips[1].IndirectionDimensions, FIntVector(3));
    EXPECT_EQ(Volume.Mips[2].IndirectionDimensions, FIntVector(2));
    EXPECT_NEAR(Volume.Mips[0].DistanceFieldToVolumeScaleBias.x, 0.6928203, 1e-6);
    EXPECT_NEAR(Volume.Mips[0].DistanceFieldToVolumeScaleBias.y, -0.34641016, 1e-6);
    EXPECT_NEAR(Volume.Mips[0].VolumeToVirtualUVScale.x, 0.47619049, 1e-6);
    EXPECT_NEAR(Volume.Mips[0].VolumeToVirtualUVAdd.z, 0.5, 1e-6);
    EXPECT_FALSE(Volume.bMostlyTwoSided);
    // The streamable bytes are mips 0 and 1 one after the other, each a table and its bricks.
    for (int Mip = 0; Mip < FVolume::NumMips; ++Mip) {
        const FIntVector D = Volume.Mips[Mip].IndirectionDimensions;
        EXPECT_EQ(Volume.GetMipBytes(Mip).size(),
                  std::size_t(D.x * D.y * D.z) * 4 + std::size_t(Volume.Mips[Mip].NumDistanceFieldBricks) * 512);
    }
    EXPECT_EQ(Volume.Mips[1].BulkOffset, Volume.Mips[0].BulkSize);
}

TEST(DistanceField, MeshesWithoutUsableTrianglesEndWithAnEmptyField)
{
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    FMeshData Degenerate{.Vertices = {{}, {}, {}}, .Indices = {0, 1, 2}};
    FMeshData Broken = BasicShapes::Box(FVector3f(20));
    for (FMeshVertex& Vertex : Broken.Vertices)
        Vertex.Position = FVector3f(NaN);
    FMeshBuildGeometry NaNDirect = MakeBuildGeometry(BasicShapes::Box(FVector3f(20)));
    for (FVector3f& Position : NaNDirect.Positions)
        Position.x = NaN;
    const struct {
        const char* Name;
        FMeshBuildGeometry Geometry;
    } Cases[] = {
        {"empty", MakeBuildGeometry({})},
        {"degenerate", MakeBuildGeometry(Degenerate)},
        {"not finite", MakeBuildGeometry(Broken)},
        {"not finite, unrepaired", NaNDirect},
    };
    for (const auto& Case : Cases) {
        FVolume Volume;
        GenerateSignedDistanceFieldVolumeData(Case.Geometry, OneOpaqueMaterial, 2.0f, false, Volume);
        for (int Mip = 0; Mip < FVolume::NumMips; ++Mip)
            EXPECT_EQ(Volume.Mips[Mip].NumDistanceFieldBricks, 0) << Case.Name;
        EXPECT_TRUE(Volume.LocalSpaceMeshBounds.bIsValid) << Case.Name;
    }
}

TEST(DistanceField, FlatAndOpenMeshesGetABandAroundTheirSurface)
{
    FMeshData Open = BasicShapes::Box(FVector3f(40));
    Open.Indices.resize(Open.Indices.size() - 6);
    for (const FMeshData& Data : {BasicShapes::Plane(FVector2f(500)), Open}) {
        FVolume Volume;
        GenerateSignedDistanceFieldVolumeData(MakeBuildGeometry(Data), OneOpaqueMaterial, 2.0f, false, Volume);
        EXPECT_GT(Volume.Mips[0].NumDistanceFieldBricks, 0);
        EXPECT_GE(Volume.LocalSpaceMeshBounds.GetSize().z, 2.0);
    }
}

TEST(DistanceField, NothingIsWrittenForAScaleThatIsNotPositiveOrACancelledBuild)
{
    const FMeshBuildGeometry Box = MakeBuildGeometry(BasicShapes::Box(FVector3f(50)));
    FVolume Volume;
    Volume.AlwaysLoadedMip = {7};
    GenerateSignedDistanceFieldVolumeData(Box, OneOpaqueMaterial, 0.0f, false, Volume);
    FBuildCancel Cancelled{true};
    GenerateSignedDistanceFieldVolumeData(Box, OneOpaqueMaterial, 2.0f, false, Volume, &Cancelled);
    EXPECT_EQ(Volume.AlwaysLoadedMip, std::vector<std::uint8_t>{7});
}

TEST(HemisphereSamples, AreUnitDirectionsOfTheUpperHalfOnASquareGrid)
{
    for (const auto& [Asked, Given] : {std::pair{49, 49}, {32, 25}, {0, 0}}) {
        FSampleRandomStream Stream;
        std::vector<FVector3f> Samples{{1, 2, 3}};
        GenerateHemisphereSamples(Asked, Stream, Samples);
        ASSERT_EQ(std::ssize(Samples), Given);
        for (const FVector3f& Sample : Samples) {
            EXPECT_NEAR(glm::length(Sample), 1, 1e-5);
            EXPECT_GE(Sample.z, 0);
        }
    }
}

} // namespace
