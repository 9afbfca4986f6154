#include "Platform/MeshUtilities/MeshCards.h"

#include "Platform/MeshUtilities/DistanceFieldGeneration.h"
#include "Platform/MeshUtilities/FieldConsoleVariables.h"
#include "Platform/MeshUtilities/FieldTasks.h"
#include "Platform/MeshUtilities/MeshQueryScene.h"

namespace {

constexpr int NumDirections = 6;
constexpr int RaysPerColumn = 32;
constexpr int HemisphereSampleCount = 32;
constexpr int MaxSurfels = 10000;
constexpr float MinVoxelSize = 10;
constexpr float DeeperLayerCoverageThreshold = 15;
constexpr float VisibilityRayStart = 0.1f;
constexpr float HiddenHitShare = 0.8f;
constexpr float HiddenBackFaceShare = 0.2f;
constexpr float DepthMargin = 10;

// Local X, Y and the ray direction of a direction's grid; the card faces against the ray.
struct FCardDirectionFrame {
    FVector3f Rows[3]{};
    FVector3f Origin{0};
    FIntVector Size{0};
    float VoxelSize = 0;

    FVector3f Rotate(const FVector3f& Local) const { return Local.x * Rows[0] + Local.y * Rows[1] + Local.z * Rows[2]; }
    FVector3f ToWorld(const FVector3f& Cell) const { return Rotate(Cell) * VoxelSize + Origin; }
};

struct FCardGenParams {
    float VoxelSize = 0;
    float LayerCoverageThreshold = DeeperLayerCoverageThreshold;
    float FirstLayerCoverageThreshold = 0;
    float MinClusterDensity = 0;
    int MaxCards = 0;
    bool bSingleThreaded = true;
    FCardDirectionFrame Frames[NumDirections];
};

struct FSurfelHit {
    FVector3f Position{0};
    FVector3f Normal{0};
    int MinRayZ = 0;
    int CoordZ = 0;
};

struct FCardSurfel {
    int CoordX = 0;
    int CoordY = 0;
    int CoordZ = 0;
    int MinRayZ = 0;
    float Coverage = 0;
    float WeightedCoverage = 0;
};

using FSurfelScene = std::array<std::vector<FCardSurfel>, NumDirections>;

struct FCardCluster {
    FIntVector Min{std::numeric_limits<int>::max()};
    FIntVector Max{-std::numeric_limits<int>::max()};
    std::vector<std::uint16_t> Surfels;
    int NearPlane = 0;
    float Coverage = 0;
    float WeightedCoverage = 0;
};

using FClusterLists = std::array<std::vector<FCardCluster>, NumDirections>;

FCardGenParams InitCardGenParams(const FBox& Bounds, int MaxVoxels, int MaxCards)
{
    FCardGenParams Params;
    FVector3f Size;
    for (int Axis = 0; Axis < 3; ++Axis)
        Size[Axis] = 2 * float((Bounds.Max[Axis] - Bounds.Min[Axis]) * 0.5);
    const float MaxSize = std::max({Size.x, Size.y, Size.z});
    const float LongestCells = std::clamp(MaxSize * 0.1f + 0.5f, 1.0f, float(MaxVoxels));
    const float VoxelSize = std::max(MaxSize / LongestCells, MinVoxelSize);
    FIntVector N;
    for (int Axis = 0; Axis < 3; ++Axis)
        N[Axis] = int(std::clamp(std::floor(Size[Axis] * (1 / VoxelSize) + 0.5f), 1.0f, float(MaxVoxels)));
    const FVector3f Center(Bounds.GetCenter());
    const FVector3f GridMin = Center - FVector3f(N) * VoxelSize * 0.5f;
    const FVector3f GridMax = Center + FVector3f(N) * VoxelSize * 0.5f;

    const FVector3f X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    const struct {
        FVector3f LocalX, LocalY, Ray;
        FIntVector Size;
        int FarAxis;
    } Table[NumDirections] = {
        {Y, Z, X, {N.y, N.z, N.x}, -1}, {Y, Z, -X, {N.y, N.z, N.x}, 0}, {X, Z, Y, {N.x, N.z, N.y}, -1},
        {X, Z, -Y, {N.x, N.z, N.y}, 1}, {X, Y, Z, {N.x, N.y, N.z}, -1}, {X, Y, -Z, {N.x, N.y, N.z}, 2},
    };
    for (int Direction = 0; Direction < NumDirections; ++Direction) {
        FCardDirectionFrame& Frame = Params.Frames[Direction];
        Frame.Rows[0] = Table[Direction].LocalX;
        Frame.Rows[1] = Table[Direction].LocalY;
        Frame.Rows[2] = Table[Direction].Ray;
        Frame.Size = Table[Direction].Size;
        Frame.VoxelSize = VoxelSize;
        Frame.Origin = GridMin;
        if (const int Axis = Table[Direction].FarAxis; Axis >= 0)
            Frame.Origin[Axis] = GridMax[Axis];
    }
    Params.VoxelSize = VoxelSize;
    Params.FirstLayerCoverageThreshold = std::min(15.0f, float((N.x + N.y) * N.z + N.x * N.y) * (1.0f / 6.0f));
    Params.MinClusterDensity = std::clamp(float(FieldConsoleVariables::MinDensity.GetNumber()), 0.0f, 1.0f) / 3;
    Params.MaxCards = MaxCards;
    Params.bSingleThreaded = FieldConsoleVariables::ParallelBuild.GetInt() == 0;
    return Params;
}

// Frisvad's frame around a unit normal.
void TangentFrame(const FVector3f& N, FVector3f& T, FVector3f& B)
{
    if (N.z < -0.9999999f) {
        T = {0, -1, 0};
        B = {-1, 0, 0};
        return;
    }
    const float A = 1 / (1 + N.z);
    const float C = -N.x * N.y * A;
    T = {1 - N.x * N.x * A, C, -N.x};
    B = {C, 1 - N.y * N.y * A, -N.y};
}

// The share of open sky above a run of hits, and whether the run lies in the open at all.
std::pair<float, bool> TestSurfelVisibility(const FMeshQueryScene& Scene, std::span<const FSurfelHit> Run,
                                            std::span<const FVector3f> Hemisphere)
{
    int Misses = 0, Hits = 0, BackFaces = 0;
    for (std::size_t Index = 0; Index < Hemisphere.size(); ++Index) {
        const FSurfelHit& Hit = Run[Index % Run.size()];
        FVector3f T, B;
        TangentFrame(Hit.Normal, T, B);
        const FVector3f& S = Hemisphere[Index];
        const FVector3f Ray = T * S.x + B * S.y + Hit.Normal * S.z;
        const FMeshRayHit Found =
            IntersectRay(Scene, Hit.Position, Ray, VisibilityRayStart, std::numeric_limits<float>::max());
        if (!Found.bHit) {
            ++Misses;
            continue;
        }
        ++Hits;
        if (glm::dot(Found.FrontNormal, Ray) > 0 && Found.TriangleFlag != 1)
            ++BackFaces;
    }
    const float Count = float(Hemisphere.size());
    const bool bValid = !(float(Hits) > HiddenHitShare * Count && float(BackFaces) > HiddenBackFaceShare * Count);
    return {float(Misses) / Count, bValid};
}

// The base-2 radical inverse: the bits mirrored behind the point.
float RadicalInverse(std::uint32_t Bits)
{
    Bits = (Bits << 16) | (Bits >> 16);
    Bits = ((Bits & 0x00FF00FFu) << 8) | ((Bits & 0xFF00FF00u) >> 8);
    Bits = ((Bits & 0x0F0F0F0Fu) << 4) | ((Bits & 0xF0F0F0F0u) >> 4);
    Bits = ((Bits & 0x33333333u) << 2) | ((Bits & 0xCCCCCCCCu) >> 2);
    Bits = ((Bits & 0x55555555u) << 1) | ((Bits & 0xAAAAAAAAu) >> 1);
    return float(double(Bits) / 4294967296.0);
}

void TraceColumnRay(const FMeshQueryScene& Scene, const FCardDirectionFrame& Frame, const FVector3f& Start,
                    float NormalThreshold, std::vector<FSurfelHit>& Hits)
{
    const FVector3f D = Frame.Rows[2];
    const float Pullback = 2 * Frame.VoxelSize;
    const FVector3f Origin = Frame.ToWorld(Start) - D * Pullback;
    int LastZ = -2;
    float Near = 0;
    int Skip = -1;
    while (LastZ + 1 < Frame.Size.z) {
        const FMeshRayHit Hit = IntersectRay(Scene, Origin, D, Near, std::numeric_limits<float>::max(), Skip);
        if (!Hit.bHit)
            return;
        const float Layer = std::clamp((Hit.Distance - Pullback) / Frame.VoxelSize, 0.0f, float(Frame.Size.z - 1));
        const int HitZ = int(Layer);
        FVector3f Normal = Hit.FrontNormal;
        float Facing = float(double(Normal.x) * -D.x + double(Normal.y) * -D.y + double(Normal.z) * -D.z);
        if (Facing < 0 && Hit.TriangleFlag == 1) {
            Normal = -Normal;
            Facing = -Facing;
        }
        if (Facing >= NormalThreshold && HitZ > LastZ + 1)
            Hits.push_back({.Position = Origin + D * Hit.Distance,
                            .Normal = Normal,
                            .MinRayZ = LastZ >= 0 ? LastZ + 1 : 0,
                            .CoordZ = HitZ});
        const float Beyond = std::max({float(HitZ + 1) * Frame.VoxelSize + Pullback, Hit.Distance, Near});
        Near = std::nextafter(Beyond, std::numeric_limits<float>::infinity());
        Skip = Hit.TriangleIndex;
        LastZ = HitZ;
    }
}

void BuildDirectionSurfels(const FMeshQueryScene& Scene, const FCardGenParams& Params, int Direction,
                           std::span<const FVector3f> Hemisphere, std::vector<FCardSurfel>& Surfels,
                           const FBuildCancel* Cancel)
{
    Surfels.clear();
    const float NormalThreshold = std::clamp(float(FieldConsoleVariables::NormalThreshold.GetNumber()), 0.0f, 1.0f);
    const FCardDirectionFrame& Frame = Params.Frames[Direction];
    std::vector<FSurfelHit> Hits;
    std::vector<int> LayerCounts(Frame.Size.z);
    std::vector<int> LayerOffsets(Frame.Size.z);
    for (int CoordY = 0; CoordY < Frame.Size.y; ++CoordY)
        for (int CoordX = 0; CoordX < Frame.Size.x; ++CoordX) {
            if (IsCancelled(Cancel))
                return;
            Hits.clear();
            std::ranges::fill(LayerCounts, 0);
            std::ranges::fill(LayerOffsets, 0);
            for (int Ray = 0; Ray < RaysPerColumn; ++Ray) {
                const FVector3f Start(float(CoordX) + (float(Ray) + 0.5f) / RaysPerColumn,
                                      float(CoordY) + RadicalInverse(std::uint32_t(Ray)), 0);
                TraceColumnRay(Scene, Frame, Start, NormalThreshold, Hits);
            }
            std::ranges::sort(Hits, [](const FSurfelHit& A, const FSurfelHit& B) {
                return A.CoordZ != B.CoordZ ? A.CoordZ < B.CoordZ : A.MinRayZ > B.MinRayZ;
            });
            for (const FSurfelHit& Hit : Hits)
                ++LayerCounts[Hit.CoordZ];
            for (int Layer = 1; Layer < Frame.Size.z; ++Layer)
                LayerOffsets[Layer] = LayerOffsets[Layer - 1] + LayerCounts[Layer - 1];
            for (int Layer = 0; Layer < Frame.Size.z; ++Layer) {
                const int Count = LayerCounts[Layer];
                int Walked = 0;
                while (Walked + 1 < Count) {
                    const int First = LayerOffsets[Layer] + Walked;
                    int Length = 1;
                    while (Walked + Length < Count && Hits[First + Length].MinRayZ == Hits[First].MinRayZ)
                        ++Length;
                    const auto [Visibility, bValid] =
                        TestSurfelVisibility(Scene, std::span(Hits).subspan(First, Length), Hemisphere);
                    const float Coverage = float(Length) / RaysPerColumn;
                    if (bValid)
                        Surfels.push_back(
                            {CoordX, CoordY, Layer, Hits[First].MinRayZ, Coverage, (Visibility + 1) * Coverage});
                    Walked += Length;
                }
            }
        }
}

// One surfel pass: each direction's list anew, all six at once.
void InitSurfelScene(const FMeshQueryScene& Scene, const FCardGenParams& Params, std::span<const FVector3f> Hemisphere,
                     int DebugDirection, FSurfelScene& Surfels, const FBuildCancel* Cancel)
{
    FieldTasks::ParallelFor(
        NumDirections,
        [&](int Direction) {
            if (DebugDirection >= 0 && DebugDirection != Direction)
                return Surfels[Direction].clear();
            BuildDirectionSurfels(Scene, Params, Direction, Hemisphere, Surfels[Direction], Cancel);
        },
        Params.bSingleThreaded);
}

// The surfels of the last grid, coarsened until they are few enough to cluster.
int BuildSurfelScene(const FMeshQueryScene& Scene, const FBox& Bounds, int MaxCards, FCardGenParams& Params,
                     FSurfelScene& Surfels, const FBuildCancel* Cancel)
{
    if (Scene.Geometry.IndexArray.size() < 3)
        return 0;
    std::vector<FVector3f> Hemisphere;
    FSampleRandomStream Stream;
    GenerateHemisphereSamples(HemisphereSampleCount, Stream, Hemisphere);
    const int DebugDirection = std::clamp(FieldConsoleVariables::SurfelDirection.GetInt(), -1, NumDirections - 1);
    float MaxVoxels = 64;
    while (true) {
        Params = InitCardGenParams(Bounds, int(MaxVoxels), MaxCards);
        InitSurfelScene(Scene, Params, Hemisphere, DebugDirection, Surfels, Cancel);
        int Total = 0;
        for (const std::vector<FCardSurfel>& List : Surfels)
            Total += static_cast<int>(List.size());
        MaxVoxels *= 0.5f;
        if (Total <= MaxSurfels || MaxVoxels <= 1 || IsCancelled(Cancel))
            return Total;
    }
}

FCardCluster GrowCardCluster(int NearPlane, std::span<const FCardSurfel> Surfels, const std::vector<bool>& Used)
{
    FCardCluster Cluster{.NearPlane = NearPlane};
    for (std::size_t Index = 0; Index < Surfels.size(); ++Index) {
        const FCardSurfel& Surfel = Surfels[Index];
        if (Used[Index] || Surfel.CoordZ < NearPlane || Surfel.MinRayZ > NearPlane)
            continue;
        Cluster.Surfels.push_back(static_cast<std::uint16_t>(Index));
        const FIntVector Coord(Surfel.CoordX, Surfel.CoordY, Surfel.CoordZ);
        Cluster.Min = glm::min(Cluster.Min, Coord);
        Cluster.Max = glm::max(Cluster.Max, Coord);
        Cluster.Coverage += Surfel.Coverage;
        Cluster.WeightedCoverage += Surfel.WeightedCoverage;
    }
    return Cluster;
}

bool IsValid(const FCardCluster& Cluster, const FCardGenParams& Params)
{
    if (Cluster.Surfels.empty())
        return false;
    const float Threshold = Cluster.NearPlane != 0 ? Params.LayerCoverageThreshold : Params.FirstLayerCoverageThreshold;
    const int Area = (Cluster.Max.x - Cluster.Min.x + 1) * (Cluster.Max.y - Cluster.Min.y + 1);
    return Cluster.WeightedCoverage >= Threshold && Cluster.Coverage / float(Area) > Params.MinClusterDensity;
}

void Take(const FCardCluster& Cluster, std::vector<bool>& Used)
{
    for (const std::uint16_t Index : Cluster.Surfels)
        Used[Index] = true;
}

void BuildDirectionClusters(const FSurfelScene& Surfels, const FCardGenParams& Params, bool bMostlyTwoSided,
                            int Direction, std::vector<FCardCluster>& Clusters)
{
    const std::vector<FCardSurfel>& List = Surfels[Direction];
    std::vector<bool> Used(List.size());
    FCardCluster First = GrowCardCluster(0, List, Used);
    if (!IsValid(First, Params))
        return;
    Take(First, Used);
    Clusters.push_back(std::move(First));
    if (bMostlyTwoSided)
        return;
    while (true) {
        std::optional<FCardCluster> Best;
        for (int NearPlane = 1; NearPlane < Params.Frames[Direction].Size.z; ++NearPlane) {
            FCardCluster Cluster = GrowCardCluster(NearPlane, List, Used);
            if (IsValid(Cluster, Params) && Cluster.WeightedCoverage > (Best ? Best->WeightedCoverage : 0))
                Best = std::move(Cluster);
        }
        if (!Best)
            return;
        Take(*Best, Used);
        Clusters.push_back(std::move(*Best));
    }
}

void LimitCardClusters(int MaxCards, FClusterLists& Clusters)
{
    for (std::vector<FCardCluster>& List : Clusters)
        std::ranges::sort(List, std::greater{}, &FCardCluster::WeightedCoverage);
    std::size_t Total = 0;
    for (const std::vector<FCardCluster>& List : Clusters)
        Total += List.size();
    while (Total > std::size_t(std::max(MaxCards, 0))) {
        int Weakest = -1;
        for (int Direction = 0; Direction < NumDirections; ++Direction)
            if (!Clusters[Direction].empty() && (Weakest < 0 || Clusters[Direction].back().WeightedCoverage <
                                                                    Clusters[Weakest].back().WeightedCoverage))
                Weakest = Direction;
        Clusters[Weakest].pop_back();
        --Total;
    }
}

void EmitCardBuildData(const FCardGenParams& Params, const FClusterLists& Clusters, const FBox& CardBounds,
                       std::vector<FLumenCardBuildData>& Cards)
{
    const float V = Params.VoxelSize;
    for (int Direction = 0; Direction < NumDirections; ++Direction) {
        const FCardDirectionFrame& Frame = Params.Frames[Direction];
        FBox Local;
        for (int Corner = 0; Corner < 8; ++Corner) {
            const FVector Point(Corner & 1 ? CardBounds.Max.x : CardBounds.Min.x,
                                Corner & 2 ? CardBounds.Max.y : CardBounds.Min.y,
                                Corner & 4 ? CardBounds.Max.z : CardBounds.Min.z);
            const FVector Moved = Point - FVector(Frame.Origin);
            Local += FVector(glm::dot(Moved, FVector(Frame.Rows[0])), glm::dot(Moved, FVector(Frame.Rows[1])),
                             glm::dot(Moved, FVector(Frame.Rows[2])));
        }
        const FVector3f LocalMin(Local.Min), LocalMax(Local.Max);
        for (const FCardCluster& Cluster : Clusters[Direction]) {
            const FVector3f Low(std::max(float(Cluster.Min.x) * V, LocalMin.x),
                                std::max(float(Cluster.Min.y) * V, LocalMin.y),
                                std::max((float(Cluster.Min.z) - 0.5f) * V, LocalMin.z - DepthMargin));
            const FVector3f High(std::min(float(Cluster.Max.x + 1) * V, LocalMax.x),
                                 std::min(float(Cluster.Max.y + 1) * V, LocalMax.y),
                                 std::min((float(Cluster.Max.z) + 1.5f) * V, LocalMax.z + DepthMargin));
            Cards.push_back({.Center = Frame.Rotate((Low + High) * 0.5f) + Frame.Origin,
                             .AxisX = Frame.Rows[0],
                             .AxisY = Frame.Rows[1],
                             .AxisZ = -Frame.Rows[2],
                             .Extent = (High - Low) * 0.5f,
                             .AxisAlignedDirectionIndex = Direction});
        }
    }
}

// The clusters of all six directions, each direction on its own.
void BuildMeshCards(const FSurfelScene& Surfels, const FCardGenParams& Params, bool bMostlyTwoSided,
                    FClusterLists& Clusters)
{
    FieldTasks::ParallelFor(
        NumDirections,
        [&](int Direction) {
            BuildDirectionClusters(Surfels, Params, bMostlyTwoSided, Direction, Clusters[Direction]);
        },
        Params.bSingleThreaded);
}

// The cards of a scene within bounds grown by a unit on every side; false when cancelled.
bool BuildCardRepresentation(const FBox& InputBounds, const FMeshQueryScene& Scene, int MaxCards,
                             FCardRepresentationData& Out, const FBuildCancel* Cancel)
{
    const FVector Center = (InputBounds.Min + InputBounds.Max) * 0.5;
    const FVector Extent = glm::max((InputBounds.Max - InputBounds.Min) * 0.5 + 1.0, FVector(1.0));
    const FBox CardBounds(Center - Extent, Center + Extent);

    FCardGenParams Params;
    FSurfelScene Surfels;
    const int Total = BuildSurfelScene(Scene, CardBounds, MaxCards, Params, Surfels, Cancel);
    FClusterLists Clusters;
    BuildMeshCards(Surfels, Params, Scene.bMostlyTwoSided, Clusters);
    LimitCardClusters(MaxCards, Clusters);
    if (IsCancelled(Cancel))
        return false;

    FCardRepresentationData Result{.Bounds = CardBounds, .bMostlyTwoSided = Scene.bMostlyTwoSided};
    EmitCardBuildData(Params, Clusters, CardBounds, Result.CardBuildData);
    Result.NumSurfels = Total;
    Out = std::move(Result);
    return true;
}

} // namespace

bool GenerateMeshCards(const FMeshBuildGeometry& Mesh, std::span<const FDistanceFieldMaterialData> MaterialData,
                       const FBox& DistanceFieldBounds, int MaxCards, bool bGenerateAsIfTwoSided,
                       FCardRepresentationData& Out, const FBuildCancel* Cancel)
{
    if (MaxCards <= 0)
        return true;
    FMeshQueryScene Scene;
    SetupMeshQueryScene(Mesh, MaterialData, bGenerateAsIfTwoSided, Scene);
    if (!Scene.Scene)
        return false;
    const FBox Input = DistanceFieldBounds.bIsValid ? DistanceFieldBounds
                       : Mesh.Bounds.bIsValid       ? Mesh.Bounds
                                                    : FBox(FVector(0), FVector(0));
    BuildCardRepresentation(Input, Scene, MaxCards, Out, Cancel);
    return true;
}
