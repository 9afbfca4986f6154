#include "Platform/MeshUtilities/MeshUtilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Wedge arrays of a triangle list: positions by vertex, the rest by corner.
struct FTriangles {
    std::vector<FVector3f> Positions;
    std::vector<std::uint32_t> Wedges;
    std::vector<FVector2f> UVs;
    std::vector<std::uint32_t> Masks;

    void Add(std::array<std::uint32_t, 3> Corners, std::array<FVector2f, 3> CornerUVs, std::uint32_t Mask = 1)
    {
        Wedges.insert(Wedges.end(), Corners.begin(), Corners.end());
        UVs.insert(UVs.end(), CornerUVs.begin(), CornerUVs.end());
        Masks.push_back(Mask);
    }
    FTangentInput Input() const { return {Positions, Wedges, UVs, Masks}; }
};

// Both tangents are square to the normal; the smoothing method leaves them square to each other only within
// SkewTolerance, since it squares the bitangent to the tangent before the tangent to the normal.
void ExpectOrthonormal(const FVector3f& X, const FVector3f& Y, const FVector3f& Z, float SkewTolerance = 1e-5f)
{
    EXPECT_NEAR(glm::length(X), 1, 1e-5);
    EXPECT_NEAR(glm::length(Y), 1, 1e-5);
    EXPECT_NEAR(glm::length(Z), 1, 1e-5);
    EXPECT_NEAR(glm::dot(X, Y), 0, SkewTolerance);
    EXPECT_NEAR(glm::dot(X, Z), 0, 1e-5);
    EXPECT_NEAR(glm::dot(Y, Z), 0, 1e-5);
}

// Without UV area the frame follows the first edge and stays right-handed, the bitangent on the side of +1.
TEST(TangentFrames, OneTriangleFollowsItsUVsAndFacesItsFront)
{
    FTriangles Mesh{.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}};
    Mesh.Add({0, 1, 2}, {{{0, 0}, {1, 0}, {0, 1}}});
    FTriangles Flat = Mesh;
    Flat.UVs.assign(3, {0.5f, 0.5f});
    for (const ETangentBuildFlags Options :
         {ETangentBuildFlags::BlendCoincidentNormals,
          ETangentBuildFlags::BlendCoincidentNormals | ETangentBuildFlags::UseMikkTSpace})
        for (const FTriangles& Case : {Mesh, Flat}) {
            std::vector<FVector3f> X, Y, Z;
            IMeshUtilities_H::Get().CalculateTangentFrames(Case.Input(), Options, X, Y, Z);
            for (int Wedge = 0; Wedge < 3; ++Wedge) {
                EXPECT_LT(glm::distance(X[Wedge], FVector3f(1, 0, 0)), 1e-6f) << int(Options);
                EXPECT_LT(glm::distance(Y[Wedge], FVector3f(0, 1, 0)), 1e-6f) << int(Options);
                EXPECT_EQ(Z[Wedge], FVector3f(0, 0, -1));
            }
        }
}

// Two quads side by side whose UVs are mirrored at the edge they share, as a symmetric model is laid out.
FTriangles MirroredStrip()
{
    FTriangles Mesh{.Positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0.2f}, {1, 1, 0.4f}, {2, 1, 0.2f}}};
    const auto UV = [](int Vertex) {
        const int Row = Vertex / 3;
        return FVector2f(1 - std::abs(float(Vertex % 3) - 1), float(Row));
    };
    for (const std::array<std::uint32_t, 3> Corners :
         {std::array<std::uint32_t, 3>{0, 4, 1}, {0, 3, 4}, {1, 5, 2}, {1, 4, 5}})
        Mesh.Add(Corners, {UV(Corners[0]), UV(Corners[1]), UV(Corners[2])});
    return Mesh;
}

TEST(TangentFrames, TangentsStayOrthonormalAndTrueOnBothSidesOfAMirroredSeam)
{
    const FTriangles Mesh = MirroredStrip();
    for (const ETangentBuildFlags Options :
         {ETangentBuildFlags::BlendCoincidentNormals,
          ETangentBuildFlags::BlendCoincidentNormals | ETangentBuildFlags::UseMikkTSpace}) {
        std::vector<FVector3f> X, Y, Z;
        IMeshUtilities_H::Get().CalculateTangentFrames(Mesh.Input(), Options, X, Y, Z);
        for (std::size_t Wedge = 0; Wedge < Mesh.Wedges.size(); ++Wedge) {
            ExpectOrthonormal(X[Wedge], Y[Wedge], Z[Wedge],
                              HasFlag(Options, ETangentBuildFlags::UseMikkTSpace) ? 1e-5f : 0.01f);
            // U grows with X on the left quad and against it on the right one, the seam included.
            const bool bLeft = Wedge < 6;
            EXPECT_GT(X[Wedge].x * (bLeft ? 1 : -1), 0.9f) << "wedge " << Wedge << " options " << int(Options);
            EXPECT_GT(Y[Wedge].y, 0.9f) << "wedge " << Wedge;
        }
        // The normals are shared across the seam: the surface stays smooth.
        EXPECT_NEAR(glm::dot(Z[2], Z[6]), 1, 1e-5);
    }
}

// Tangents for normals of the caller's own are those of the whole build for the same normals; the version is empty.
TEST(TangentFrames, MikkTangentsOfGivenNormalsMatchTheWholeBuild)
{
    const FTriangles Mesh = MirroredStrip();
    const IMeshUtilities_H& Utilities = IMeshUtilities_H::Get();
    const ETangentBuildFlags Options = ETangentBuildFlags::BlendCoincidentNormals | ETangentBuildFlags::UseMikkTSpace;
    std::vector<FVector3f> X, Y, Z;
    Utilities.CalculateTangentFrames(Mesh.Input(), Options, X, Y, Z);
    std::vector<FVector3f> Normals, GivenX, GivenY;
    Utilities.CalculateSmoothNormals(Mesh.Input(), Options, Normals);
    Utilities.CalculateMikkTangents(Mesh.Input(), Normals, false, GivenX, GivenY);
    EXPECT_EQ(Normals, Z);
    EXPECT_EQ(GivenX, X);
    EXPECT_EQ(GivenY, Y);
    EXPECT_TRUE(Utilities.GetVersionText().isEmpty());
}

// Two flat quads side by side whose UV charts are turned a quarter apart: they meet along the shared edge at one
// corner only, (1, 1), where both charts have the same UV.
TEST(MikkTangents, ChartsThatTouchAtOneCornerKeepTheirOwnTangentsThere)
{
    FTriangles Mesh{.Positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}}};
    const auto Left = [&](std::uint32_t V) { return FVector2f(Mesh.Positions[V].x, Mesh.Positions[V].y); };
    const auto Right = [&](std::uint32_t V) { return FVector2f(Mesh.Positions[V].y, 2 - Mesh.Positions[V].x); };
    for (const std::array<std::uint32_t, 3> Corners : {std::array<std::uint32_t, 3>{0, 4, 1}, {0, 3, 4}})
        Mesh.Add(Corners, {Left(Corners[0]), Left(Corners[1]), Left(Corners[2])});
    for (const std::array<std::uint32_t, 3> Corners : {std::array<std::uint32_t, 3>{1, 5, 2}, {1, 4, 5}})
        Mesh.Add(Corners, {Right(Corners[0]), Right(Corners[1]), Right(Corners[2])});
    const std::vector<FVector3f> Normals(Mesh.Wedges.size(), FVector3f(0, 0, -1));
    std::vector<FVector3f> X, Y;
    ComputeMikkTSpaceTangents(Mesh.Input(), Normals, false, X, Y);
    for (std::size_t Wedge = 0; Wedge < Mesh.Wedges.size(); ++Wedge) {
        ExpectOrthonormal(X[Wedge], Y[Wedge], Normals[Wedge]);
        // U runs along X on the left chart and along Y on the right one, at the shared corner too.
        const FVector3f Expected = Wedge < 6 ? FVector3f(1, 0, 0) : FVector3f(0, 1, 0);
        EXPECT_GT(glm::dot(X[Wedge], Expected), 0.999f) << "wedge " << Wedge;
    }
}

TEST(SmoothNormals, BlendOnlyWithinASmoothingGroupAndKeepWhatIsGiven)
{
    // Two faces folded along the edge 0-1.
    FTriangles Mesh{.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    Mesh.Add({0, 1, 2}, {{{0, 0}, {1, 0}, {0, 1}}});
    Mesh.Add({1, 0, 3}, {{{1, 0}, {0, 0}, {0, 1}}});
    std::vector<FVector3f> Smooth;
    IMeshUtilities_H::Get().CalculateSmoothNormals(Mesh.Input(), ETangentBuildFlags::None, Smooth);
    EXPECT_NEAR(glm::dot(Smooth[0], Smooth[4]), 1, 1e-5) << "one vertex, one normal";
    EXPECT_NEAR(glm::length(Smooth[0]), 1, 1e-5);
    EXPECT_NEAR(glm::dot(Smooth[2], Smooth[5]), 0, 1e-5) << "far corners keep their faces' normals";

    Mesh.Masks = {1, 2};
    std::vector<FVector3f> Hard;
    IMeshUtilities_H::Get().CalculateSmoothNormals(Mesh.Input(), ETangentBuildFlags::None, Hard);
    EXPECT_NEAR(glm::dot(Hard[0], Hard[4]), 0, 1e-5);

    std::vector<FVector3f> Given(6, FVector3f(0, 0, 2));
    IMeshUtilities_H::Get().CalculateSmoothNormals(Mesh.Input(), ETangentBuildFlags::None, Given);
    EXPECT_EQ(Given[0], FVector3f(0, 0, 2)) << "a triangle whose corners all have normals is left alone";
}

// Exact unless degenerates are ignored, which joins corners within 0.00002; a threshold of one's own goes further.
TEST(OverlappingCorners, ListCoincidentWedgesInOrderWithinTheThreshold)
{
    const IMeshUtilities_H& Utilities = IMeshUtilities_H::Get();
    const std::vector<FVector3f> Positions = {{0, 0, 0}, {0.00001f, 0, 0}, {5, 0, 0}, {5.5f, 0, 0}};
    const std::vector<std::uint32_t> Wedges = {0, 1, 2, 2, 3};
    FOverlappingCorners Exact, Near, Wide;
    Utilities.FindCoincidentCorners(Positions, Wedges, false, Exact);
    EXPECT_TRUE(Exact.FindIfOverlapping(0).empty());
    EXPECT_THAT(Exact.FindIfOverlapping(3), testing::ElementsAre(2, 3));
    Utilities.FindCoincidentCorners(Positions, Wedges, true, Near);
    EXPECT_THAT(Near.FindIfOverlapping(1), testing::ElementsAre(0, 1));
    EXPECT_TRUE(Near.FindIfOverlapping(4).empty());
    Utilities.FindCoincidentCorners(Wide, Positions, Wedges, 1.0f);
    EXPECT_THAT(Wide.FindIfOverlapping(4), testing::ElementsAre(2, 3, 4));
}

} // namespace
