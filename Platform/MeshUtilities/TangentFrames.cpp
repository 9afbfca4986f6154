#include "Platform/MeshUtilities/TangentFrames.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>

namespace {

constexpr float SmallestNormal = 1.1754944e-38f;
constexpr float UVThreshold = 1.0f / 1024.0f;

void NormalizeInPlace(FVector3f& V)
{
    if (const float Squared = Math::SizeSquared(V); Squared > 1e-8f)
        V /= std::sqrt(Squared);
}

bool IsNonZero(const FVector3f& V)
{
    return V.x != 0 || V.y != 0 || V.z != 0;
}

bool UVsEqual(const FVector2f& A, const FVector2f& B)
{
    return std::abs(A.x - B.x) <= UVThreshold && std::abs(A.y - B.y) <= UVThreshold;
}

float TriangleToleranceOf(ETangentBuildFlags Options)
{
    return HasFlag(Options, ETangentBuildFlags::SkipDegenerateTriangles) ? 1e-8f : SmallestNormal;
}

// The inverse, or the identity where there is none: UVs along one line leave the frame to the edges.
glm::mat4 GuardedInverse(const glm::mat4& Matrix)
{
    const float Determinant = glm::determinant(Matrix);
    return Determinant != 0 && std::isfinite(Determinant) ? glm::inverse(Matrix) : glm::mat4(1);
}

struct FTriangleFrames {
    std::vector<FVector3f> X, Y, Z;
};

FTriangleFrames ComputeTriangleFrames(const FTangentInput& Mesh, float Tolerance)
{
    FTriangleFrames Frames;
    const std::size_t Count = Mesh.WedgeIndices.size() / 3;
    Frames.X.reserve(Count);
    Frames.Y.reserve(Count);
    Frames.Z.reserve(Count);
    for (std::size_t Face = 0; Face < Count; ++Face) {
        const auto P = [&](int Corner) { return Mesh.Positions[Mesh.WedgeIndices[Face * 3 + Corner]]; };
        const auto UV = [&](int Corner) { return Mesh.UVs[Face * 3 + Corner]; };
        FVector3f Frame[3];
        ComputeTriangleFrame(P(0), P(1), P(2), UV(0), UV(1), UV(2), Frame, std::max(Tolerance, SmallestNormal));
        Frames.X.push_back(Frame[0]);
        Frames.Y.push_back(Frame[1]);
        Frames.Z.push_back(Frame[2]);
    }
    return Frames;
}

struct FAdjacentFace {
    int Face = 0;
    int LinkedCorner = 0;
    bool bFilled = false;
    bool bBlendTangent = false;
    bool bBlendNormal = false;
};

// The faces that touch a corner, marked by the flood fill through shared edges of a common smoothing group.
struct FCornerFill {
    const FTangentInput& Mesh;
    float Threshold;
    bool bBlend;
    bool bTangents;
    const std::vector<float>* Determinants = nullptr;

    FVector3f Position(int Face, int Corner) const { return Mesh.Positions[Mesh.WedgeIndices[Face * 3 + Corner]]; }

    void Gather(int Face, int Corner, std::span<const int> AdjacentFaces, std::vector<FAdjacentFace>& Entries) const
    {
        Entries.clear();
        const FVector3f Here = Position(Face, Corner);
        for (const int Other : AdjacentFaces) {
            int Count = 0;
            int Linked = Corner;
            if (Other == Face) {
                Count = 3;
            } else {
                for (int K = 0; K < 3; ++K)
                    if (Math::IsNearlyEqual(Position(Other, K), Here, Threshold)) {
                        ++Count;
                        Linked = K;
                    }
            }
            if (Count > 0)
                Entries.push_back({Other, Linked, Other == Face, Other == Face, Other == Face});
        }
    }

    // Face is the triangle whose corner this is: a face whose UVs turn the other way does not blend tangents.
    void Flood(int Face, std::vector<FAdjacentFace>& Entries) const
    {
        for (bool bGrew = true; bGrew;) {
            bGrew = false;
            for (std::size_t A = 0; A < Entries.size(); ++A) {
                if (!Entries[A].bFilled)
                    continue;
                const int FaceA = Entries[A].Face;
                for (std::size_t B = 0; B < Entries.size(); ++B) {
                    FAdjacentFace& Other = Entries[B];
                    if (Other.bFilled || A == B || !(Mesh.SmoothingMasks[FaceA] & Mesh.SmoothingMasks[Other.Face]))
                        continue;
                    int Common = 0, NormalCommon = 0, UVCommon = 0;
                    for (int I = 0; I < 3; ++I)
                        for (int J = 0; J < 3; ++J) {
                            if (!Math::IsNearlyEqual(Position(FaceA, I), Position(Other.Face, J), Threshold))
                                continue;
                            ++Common;
                            const int WedgeA = FaceA * 3 + I, WedgeB = Other.Face * 3 + J;
                            if (bBlend || Mesh.WedgeIndices[WedgeA] == Mesh.WedgeIndices[WedgeB])
                                ++NormalCommon;
                            if (bTangents && UVsEqual(Mesh.UVs[WedgeA], Mesh.UVs[WedgeB]))
                                ++UVCommon;
                        }
                    if (Common <= 1)
                        continue;
                    Other.bFilled = true;
                    Other.bBlendNormal = NormalCommon > 1;
                    if (bTangents && Entries[A].bBlendTangent && UVCommon > 1)
                        Other.bBlendTangent = (*Determinants)[Face] * (*Determinants)[Other.Face] > 0;
                    bGrew = true;
                }
            }
        }
    }
};

bool HasDegenerateCorners(const FTangentInput& Mesh, int Face, float Threshold)
{
    const auto P = [&](int Corner) { return Mesh.Positions[Mesh.WedgeIndices[Face * 3 + Corner]]; };
    return Math::IsNearlyEqual(P(0), P(1), Threshold) || Math::IsNearlyEqual(P(0), P(2), Threshold) ||
           Math::IsNearlyEqual(P(1), P(2), Threshold);
}

// The faces around a triangle's corners, each once, in the order first met.
std::vector<int> AdjacentFaces(const FOverlappingCorners& Corners, int Face)
{
    std::vector<int> Faces;
    const auto Add = [&](int Other) {
        if (std::ranges::find(Faces, Other) == Faces.end())
            Faces.push_back(Other);
    };
    for (int Corner = 0; Corner < 3; ++Corner) {
        const std::span<const int> Overlaps = Corners.FindIfOverlapping(Face * 3 + Corner);
        if (Overlaps.empty())
            Add(Face);
        for (const int Wedge : Overlaps)
            Add(Wedge / 3);
    }
    return Faces;
}

} // namespace

FOverlappingCorners::FOverlappingCorners(std::span<const FVector3f> Positions,
                                         std::span<const std::uint32_t> WedgeIndices, float Threshold)
{
    const int Count = static_cast<int>(WedgeIndices.size());
    const auto At = [&](int Wedge) { return Positions[WedgeIndices[Wedge]]; };
    std::vector<int> Order(Count);
    std::iota(Order.begin(), Order.end(), 0);
    std::ranges::sort(Order, [&](int A, int B) { return At(A).x < At(B).x || (At(A).x == At(B).x && A < B); });
    std::vector<std::vector<int>> Found(Count);
    for (int First = 0; First < Count; ++First)
        for (int Next = First + 1; Next < Count && At(Order[Next]).x - At(Order[First]).x <= Threshold; ++Next)
            if (Math::IsNearlyEqual(At(Order[First]), At(Order[Next]), Threshold)) {
                Found[Order[First]].push_back(Order[Next]);
                Found[Order[Next]].push_back(Order[First]);
            }
    Starts.reserve(Count + 1);
    Starts.push_back(0);
    for (int Wedge = 0; Wedge < Count; ++Wedge) {
        std::vector<int>& List = Found[Wedge];
        if (!List.empty()) {
            List.push_back(Wedge);
            std::ranges::sort(List);
            Lists.insert(Lists.end(), List.begin(), List.end());
        }
        Starts.push_back(static_cast<int>(Lists.size()));
    }
}

std::span<const int> FOverlappingCorners::FindIfOverlapping(int Wedge) const
{
    if (Wedge < 0 || Wedge + 1 >= std::ssize(Starts))
        return {};
    return std::span(Lists).subspan(Starts[Wedge], Starts[Wedge + 1] - Starts[Wedge]);
}

void ComputeTriangleFrame(const FVector3f& A, const FVector3f& B, const FVector3f& C, const FVector2f& UVA,
                          const FVector2f& UVB, const FVector2f& UVC, FVector3f Out[3], float Tolerance)
{
    FVector3f Z = glm::cross(B - C, A - C);
    if (const float Squared = Math::SizeSquared(Z); Squared != 1)
        Z = Squared >= Tolerance ? Z / std::sqrt(Squared) : FVector3f(0);
    if (Math::IsNearlyZero(Z, SmallestNormal)) {
        Out[0] = Out[1] = Out[2] = FVector3f(0);
        return;
    }
    // Stored row by row as columns, so a product of rows reads backwards.
    const glm::mat4 ParameterToLocal(glm::vec4(B - A, 0), glm::vec4(C - A, 0), glm::vec4(A, 0), glm::vec4(0, 0, 0, 1));
    const glm::mat4 ParameterToTexture(glm::vec4(UVB - UVA, 0, 0), glm::vec4(UVC - UVA, 0, 0), glm::vec4(UVA, 1, 0),
                                       glm::vec4(0, 0, 0, 1));
    const glm::mat4 TextureToLocal = ParameterToLocal * GuardedInverse(ParameterToTexture);
    FVector3f X = Math::SafeNormal(FVector3f(TextureToLocal[0]));
    FVector3f Y = Math::SafeNormal(FVector3f(TextureToLocal[1]));

    X -= (glm::dot(X, Z) / glm::dot(Z, Z)) * Z;
    Y -= (glm::dot(Y, Z) / glm::dot(Z, Z)) * Z;
    if (Math::SizeSquared(X) < 1e-10f)
        X = glm::cross(Y, Z);
    if (Math::SizeSquared(Y) < 1e-10f)
        Y = glm::cross(X, Z);
    NormalizeInPlace(X);
    NormalizeInPlace(Y);
    NormalizeInPlace(Z);
    if (Math::IsNearlyZero(X, 1e-4f) || Math::IsNearlyZero(Y, 1e-4f) || !Math::IsFinite(X) || !Math::IsFinite(Y))
        X = Y = FVector3f(0);
    if (Math::IsNearlyZero(Z, 1e-4f) || !Math::IsFinite(Z))
        Z = FVector3f(0);
    Out[0] = X;
    Out[1] = Y;
    Out[2] = Z;
}

void ComputeSmoothNormals(const FTangentInput& Mesh, const FOverlappingCorners& Corners,
                          std::vector<FVector3f>& Normals, ETangentBuildFlags Options)
{
    const float Threshold = CoincidentThresholdOf(Options);
    const FTriangleFrames Frames = ComputeTriangleFrames(Mesh, TriangleToleranceOf(Options));
    const std::size_t Wedges = Mesh.WedgeIndices.size();
    if (Normals.size() != Wedges)
        Normals.assign(Wedges, FVector3f(0));
    const FCornerFill Fill{Mesh, Threshold, HasFlag(Options, ETangentBuildFlags::BlendCoincidentNormals), false};
    std::vector<FAdjacentFace> Entries[3];
    for (int Face = 0; Face < static_cast<int>(Wedges / 3); ++Face) {
        if (HasDegenerateCorners(Mesh, Face, Threshold))
            continue;
        bool bHas[3];
        for (int Corner = 0; Corner < 3; ++Corner)
            bHas[Corner] = IsNonZero(Normals[Face * 3 + Corner]);
        if (bHas[0] && bHas[1] && bHas[2])
            continue;
        const std::vector<int> Around = AdjacentFaces(Corners, Face);
        FVector3f Result[3];
        for (int Corner = 0; Corner < 3; ++Corner) {
            Result[Corner] = Normals[Face * 3 + Corner];
            if (bHas[Corner])
                continue;
            Fill.Gather(Face, Corner, Around, Entries[Corner]);
            Fill.Flood(Face, Entries[Corner]);
            Result[Corner] = FVector3f(0);
            for (const FAdjacentFace& Entry : Entries[Corner])
                if (Entry.bFilled && Entry.bBlendNormal)
                    Result[Corner] += Frames.Z[Entry.Face];
        }
        for (int Corner = 0; Corner < 3; ++Corner) {
            NormalizeInPlace(Result[Corner]);
            Normals[Face * 3 + Corner] = Result[Corner];
        }
    }
}

void ComputeSmoothTangentFrames(const FTangentInput& Mesh, const FOverlappingCorners& Corners,
                                std::vector<FVector3f>& TangentX, std::vector<FVector3f>& TangentY,
                                std::vector<FVector3f>& Normals, ETangentBuildFlags Options)
{
    const float Threshold = CoincidentThresholdOf(Options);
    const FTriangleFrames Frames = ComputeTriangleFrames(Mesh, TriangleToleranceOf(Options));
    const std::size_t Wedges = Mesh.WedgeIndices.size();
    for (std::vector<FVector3f>* Array : {&TangentX, &TangentY, &Normals})
        if (Array->size() != Wedges)
            Array->assign(Wedges, FVector3f(0));
    std::vector<float> Determinants(Frames.X.size());
    for (std::size_t Face = 0; Face < Frames.X.size(); ++Face)
        Determinants[Face] = glm::dot(Frames.X[Face], glm::cross(Frames.Y[Face], Frames.Z[Face]));
    const FCornerFill Fill{Mesh, Threshold, HasFlag(Options, ETangentBuildFlags::BlendCoincidentNormals), true,
                           &Determinants};
    std::vector<FAdjacentFace> Entries;
    for (int Face = 0; Face < static_cast<int>(Wedges / 3); ++Face) {
        if (HasDegenerateCorners(Mesh, Face, Threshold))
            continue;
        const auto HasFrame = [&](int Wedge) {
            return IsNonZero(TangentX[Wedge]) && IsNonZero(TangentY[Wedge]) && IsNonZero(Normals[Wedge]);
        };
        if (HasFrame(Face * 3) && HasFrame(Face * 3 + 1) && HasFrame(Face * 3 + 2))
            continue;
        std::vector<int> Around = AdjacentFaces(Corners, Face);
        std::ranges::sort(Around);
        FVector3f X[3], Y[3], Z[3];
        for (int Corner = 0; Corner < 3; ++Corner) {
            const int Wedge = Face * 3 + Corner;
            X[Corner] = TangentX[Wedge];
            Y[Corner] = TangentY[Wedge];
            Z[Corner] = Normals[Wedge];
            if (HasFrame(Wedge))
                continue;
            Fill.Gather(Face, Corner, Around, Entries);
            Fill.Flood(Face, Entries);
            FVector3f SumX(0), SumY(0), SumZ(0);
            for (const FAdjacentFace& Entry : Entries) {
                if (Entry.bFilled && Entry.bBlendTangent) {
                    SumX += Frames.X[Entry.Face];
                    SumY += Frames.Y[Entry.Face];
                }
                if (Entry.bFilled && Entry.bBlendNormal)
                    SumZ += Frames.Z[Entry.Face];
            }
            X[Corner] = IsNonZero(TangentX[Wedge]) ? TangentX[Wedge] : SumX;
            Y[Corner] = IsNonZero(TangentY[Wedge]) ? TangentY[Wedge] : SumY;
            Z[Corner] = IsNonZero(Normals[Wedge]) ? Normals[Wedge] : SumZ;
        }
        for (int Corner = 0; Corner < 3; ++Corner) {
            NormalizeInPlace(X[Corner]);
            NormalizeInPlace(Y[Corner]);
            NormalizeInPlace(Z[Corner]);
            Y[Corner] -= X[Corner] * glm::dot(X[Corner], Y[Corner]);
            NormalizeInPlace(Y[Corner]);
            X[Corner] -= Z[Corner] * glm::dot(Z[Corner], X[Corner]);
            NormalizeInPlace(X[Corner]);
            Y[Corner] -= Z[Corner] * glm::dot(Z[Corner], Y[Corner]);
            NormalizeInPlace(Y[Corner]);
            TangentX[Face * 3 + Corner] = X[Corner];
            TangentY[Face * 3 + Corner] = Y[Corner];
            Normals[Face * 3 + Corner] = Z[Corner];
        }
    }
}

namespace {

// Sizes both arrays to the wedges, zeroed; false when they had that size already and every wedge has a tangent frame,
// which is then kept.
bool NeedsTangents(std::size_t Wedges, std::vector<FVector3f>& TangentX, std::vector<FVector3f>& TangentY)
{
    bool bReset = false;
    for (std::vector<FVector3f>* Array : {&TangentX, &TangentY})
        if (Array->size() != Wedges) {
            Array->assign(Wedges, FVector3f(0));
            bReset = true;
        }
    if (bReset)
        return true;
    if (Wedges < 1)
        return false;
    return !std::ranges::all_of(std::views::iota(std::size_t(0), Wedges), [&](std::size_t Wedge) {
        return !Math::IsNearlyZero(TangentX[Wedge], 1e-4f) && !Math::IsNearlyZero(TangentY[Wedge], 1e-4f);
    });
}

// Per face: its direction of +U, unnormalised, whether its UV layout is mirrored, and whether it has no area.
struct FFaceLayouts {
    std::vector<FVector3f> Tangent;
    std::vector<bool> bMirrored;
    std::vector<bool> bDegenerate;
};

FFaceLayouts FaceLayoutsOf(const FTangentInput& Mesh, std::size_t Faces)
{
    FFaceLayouts Layouts{std::vector<FVector3f>(Faces, FVector3f(0)), std::vector<bool>(Faces, false),
                         std::vector<bool>(Faces, false)};
    for (std::size_t Face = 0; Face < Faces; ++Face) {
        const auto P = [&](int Corner) { return Mesh.Positions[Mesh.WedgeIndices[Face * 3 + Corner]]; };
        const auto UV = [&](int Corner) { return Mesh.UVs[Face * 3 + Corner]; };
        const FVector3f E1 = P(1) - P(0), E2 = P(2) - P(0);
        const FVector2f T1 = UV(1) - UV(0), T2 = UV(2) - UV(0);
        const float Area = T1.x * T2.y - T2.x * T1.y;
        Layouts.bMirrored[Face] = Area < 0;
        Layouts.bDegenerate[Face] = Math::SizeSquared(glm::cross(E1, E2)) <= 1e-12f;
        const FVector3f Direction = E1 * T2.y - E2 * T1.y;
        Layouts.Tangent[Face] = Area != 0 ? Direction * (Layouts.bMirrored[Face] ? -1.0f : 1.0f) : Math::SafeNormal(E1);
    }
    return Layouts;
}

// For each wedge, the first wedge of the group whose tangent it shares. Corners with equal position, normal and UV
// are one vertex. A vertex shares one tangent among the faces of each fan around it that are joined edge to edge with
// the same orientation: faces that only touch at the vertex, or lie on the other side of a mirror, keep theirs apart.
std::vector<std::size_t> TangentGroupsOf(const FTangentInput& Mesh, std::span<const FVector3f> Normals,
                                         const std::vector<bool>& bMirrored)
{
    const std::size_t Wedges = Mesh.WedgeIndices.size();
    const std::size_t Faces = Wedges / 3;
    using FKey = std::tuple<float, float, float, float, float, float, float, float>;
    std::map<FKey, std::uint32_t> VertexIds;
    std::vector<std::uint32_t> VertexOf(Wedges);
    for (std::size_t Wedge = 0; Wedge < Wedges; ++Wedge) {
        const FVector3f& P = Mesh.Positions[Mesh.WedgeIndices[Wedge]];
        const FVector3f& N = Normals[Wedge];
        const FVector2f& UV = Mesh.UVs[Wedge];
        const auto [Found, bNew] = VertexIds.try_emplace(FKey(P.x, P.y, P.z, N.x, N.y, N.z, UV.x, UV.y),
                                                         static_cast<std::uint32_t>(VertexIds.size()));
        VertexOf[Wedge] = Found->second;
    }
    std::vector<std::size_t> Group(Wedges);
    std::iota(Group.begin(), Group.end(), std::size_t(0));
    const auto Root = [&](std::size_t Wedge) {
        while (Group[Wedge] != Wedge)
            Wedge = Group[Wedge] = Group[Group[Wedge]];
        return Wedge;
    };
    const auto Join = [&](std::size_t A, std::size_t B) { Group[Root(A)] = Root(B); };
    // Faces by the unordered pair of vertices of each of their edges.
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::vector<std::size_t>> EdgeFaces;
    for (std::size_t Face = 0; Face < Faces; ++Face)
        for (int Corner = 0; Corner < 3; ++Corner) {
            const std::uint32_t A = VertexOf[Face * 3 + Corner], B = VertexOf[Face * 3 + (Corner + 1) % 3];
            EdgeFaces[std::minmax(A, B)].push_back(Face);
        }
    const auto WedgeOf = [&](std::size_t Face, std::uint32_t Vertex) {
        for (int Corner = 0; Corner < 3; ++Corner)
            if (VertexOf[Face * 3 + Corner] == Vertex)
                return Face * 3 + Corner;
        return Wedges;
    };
    for (const auto& [Edge, Sharing] : EdgeFaces)
        for (std::size_t I = 1; I < Sharing.size(); ++I)
            for (std::size_t J = 0; J < I; ++J) {
                const std::size_t F = Sharing[I], G = Sharing[J];
                if (F == G || bMirrored[F] != bMirrored[G])
                    continue;
                for (const std::uint32_t Vertex : {Edge.first, Edge.second}) {
                    const std::size_t A = WedgeOf(F, Vertex), B = WedgeOf(G, Vertex);
                    if (A < Wedges && B < Wedges)
                        Join(A, B);
                }
            }
    for (std::size_t Wedge = 0; Wedge < Wedges; ++Wedge)
        Group[Wedge] = Root(Wedge);
    return Group;
}

} // namespace

void ComputeMikkTSpaceTangents(const FTangentInput& Mesh, std::span<const FVector3f> Normals, bool bIgnoreDegenerates,
                               std::vector<FVector3f>& TangentX, std::vector<FVector3f>& TangentY)
{
    const std::size_t Wedges = Mesh.WedgeIndices.size();
    if (!NeedsTangents(Wedges, TangentX, TangentY))
        return;
    const FFaceLayouts Faces = FaceLayoutsOf(Mesh, Wedges / 3);
    const std::vector<std::size_t> Root = TangentGroupsOf(Mesh, Normals, Faces.bMirrored);
    std::vector<FVector3f> Sums(Wedges, FVector3f(0));
    for (std::size_t Wedge = 0; Wedge < Wedges; ++Wedge) {
        const std::size_t Face = Wedge / 3;
        if (bIgnoreDegenerates && Faces.bDegenerate[Face])
            continue;
        const int Corner = static_cast<int>(Wedge % 3);
        const auto P = [&](int C) { return Mesh.Positions[Mesh.WedgeIndices[Face * 3 + C]]; };
        const FVector3f N = Math::SafeNormal(Normals[Wedge]);
        // The corner's angle, measured in the plane of its normal, weighs its face.
        const auto Flat = [&](const FVector3f& V) { return Math::SafeNormal(V - N * glm::dot(N, V)); };
        const FVector3f ToNext = Flat(P((Corner + 1) % 3) - P(Corner));
        const FVector3f ToPrevious = Flat(P((Corner + 2) % 3) - P(Corner));
        const float Angle = std::acos(std::clamp(glm::dot(ToNext, ToPrevious), -1.0f, 1.0f));
        Sums[Root[Wedge]] += Flat(Faces.Tangent[Face]) * Angle;
    }
    for (std::size_t Wedge = 0; Wedge < Wedges; ++Wedge) {
        const FVector3f N = Math::SafeNormal(Normals[Wedge]);
        FVector3f T = Math::SafeNormal(Sums[Root[Wedge]]);
        if (!IsNonZero(T)) {
            // A corner without a usable face: any direction across its normal.
            const FVector3f Across = std::abs(N.x) < 0.9f ? FVector3f(1, 0, 0) : FVector3f(0, 1, 0);
            T = Math::SafeNormal(Across - N * glm::dot(N, Across));
        }
        const float Sign = Faces.bMirrored[Wedge / 3] ? -1.0f : 1.0f;
        TangentX[Wedge] = T;
        TangentY[Wedge] = Sign * glm::cross(T, N);
    }
}
