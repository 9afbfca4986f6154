#include "Platform/MeshUtilities/DistanceFieldGeneration.h"

#include "Platform/MeshUtilities/FieldConsoleVariables.h"
#include "Platform/MeshUtilities/FieldTasks.h"
#include "Platform/MeshUtilities/MeshQueryScene.h"

#include <bit>
#include <cstring>

namespace {

using FVolume = FDistanceFieldVolumeData;

constexpr int MaxIndirectionDimension = 1023;
constexpr double MinMeshHalfSize = 1.0;
constexpr float BandSampleDiagonals = 4;
constexpr int DirectionsPerHemisphere = 49;
// A sample is inside when more than this share of its rays hit a back face.
constexpr float InsideBackFaceShare = 0.25f;
constexpr double RayStartPullback = 0.0001;
constexpr float OneSeventh = 0.14285715f;
constexpr int BrickSamples = FVolume::BrickSize * FVolume::BrickSize * FVolume::BrickSize;

// Passes when the start lies in the box, or when the segment reaches the box through a face within 0.1 units.
bool SegmentIntersectsBox(const FBox& Box, const FVector& Start, const FVector& End, const FVector& Direction,
                          const FVector& OneOverDirection)
{
    if (Box.Contains(Start))
        return true;
    double Entry = 0;
    bool bOutside = false;
    for (int Axis = 0; Axis < 3; ++Axis) {
        double Face;
        if (Start[Axis] < Box.Min[Axis]) {
            if (End[Axis] < Box.Min[Axis])
                return false;
            Face = Box.Min[Axis];
        } else if (Start[Axis] > Box.Max[Axis]) {
            if (End[Axis] > Box.Max[Axis])
                return false;
            Face = Box.Max[Axis];
        } else {
            continue;
        }
        const double Parameter = (Face - Start[Axis]) * OneOverDirection[Axis];
        Entry = bOutside ? std::max(Entry, Parameter) : Parameter;
        bOutside = true;
    }
    if (Entry < 0 || Entry > 1)
        return false;
    const FVector Point = Start + Direction * Entry;
    constexpr double Slack = 0.1;
    return glm::all(glm::greaterThan(Point, Box.Min - Slack)) && glm::all(glm::lessThan(Point, Box.Max + Slack));
}

struct FMipConstants {
    const FMeshQueryScene* Scene = nullptr;
    const std::vector<FVector3f>* Directions = nullptr;
    float TraceDistance = 0;
    FBox VolumeBounds;
    float LocalToVolumeScale = 0;
    FVector2D DistanceToVolumeScaleBias{0};
    FIntVector Dimensions{0};
};

struct FBrickDistanceTask {
    FIntVector BrickCoordinate{0};
    std::uint8_t BrickMax = 0;
    std::uint8_t BrickMin = 255;
    std::vector<std::uint8_t> Samples;

    bool IsStored() const { return BrickMin < 255 && BrickMax > 0; }
    void Run(const FMipConstants& Mip);
};

// The signed distance of one sample, clamped to the band.
double SampleDistance(const FMipConstants& Mip, const FVector& Position)
{
    const float T = Mip.TraceDistance;
    const float Closest = QueryClosestDistanceSquared(*Mip.Scene, FVector3f(Position), T, 4 * T * T);
    const double Found = std::sqrt(Closest);
    if (Found > T)
        return T;
    const double Distance = std::min<double>(Found, T);

    // The sign is settled as soon as the back faces pass the share, or can no longer reach it.
    const std::size_t Count = Mip.Directions->size();
    const float Needed = InsideBackFaceShare * float(Count);
    int Hits = 0;
    int BackFaceHits = 0;
    for (std::size_t Index = 0; Index < Count; ++Index) {
        if (float(BackFaceHits) > Needed && Hits > 0)
            break;
        if (float(BackFaceHits + int(Count - Index)) <= Needed)
            break;
        const FVector3f& Sample = (*Mip.Directions)[Index];
        const FVector Direction(Sample);
        const FVector End = Position + Direction * double(T);
        FVector OneOver;
        for (int Axis = 0; Axis < 3; ++Axis)
            OneOver[Axis] = Direction[Axis] != 0 ? 1 / Direction[Axis] : 3.4e38;
        if (!SegmentIntersectsBox(Mip.VolumeBounds, Position, End, Direction, OneOver))
            continue;
        const FVector3f Origin(Position - Direction * (double(T) * RayStartPullback));
        const FMeshRayHit Hit = IntersectRay(*Mip.Scene, Origin, FVector3f(End - Position), 0, 1);
        if (!Hit.bHit)
            continue;
        ++Hits;
        if (glm::dot(FVector(Hit.FrontNormal), Direction) > 0 && Hit.TriangleFlag != 1)
            ++BackFaceHits;
    }
    const bool bInside = Hits > 0 && float(BackFaceHits) > Needed;
    return bInside ? -Distance : Distance;
}

std::uint8_t Quantize(const FMipConstants& Mip, double Distance)
{
    const double VolumeDistance = double(float(Distance * Mip.LocalToVolumeScale));
    const float Normalized =
        float((VolumeDistance - Mip.DistanceToVolumeScaleBias.y) / Mip.DistanceToVolumeScaleBias.x);
    const float Scaled = std::floor(Normalized * 255.0f + 0.5f);
    return static_cast<std::uint8_t>(std::clamp(Scaled, 0.0f, 255.0f));
}

void FBrickDistanceTask::Run(const FMipConstants& Mip)
{
    const FVector CellSize = Mip.VolumeBounds.GetSize() / FVector(Mip.Dimensions);
    const FVector Step = CellSize * (1.0 / 7.0);
    const FVector Corner = Mip.VolumeBounds.Min + FVector(BrickCoordinate) * CellSize;
    Samples.assign(BrickSamples, 0);
    constexpr int Size = FVolume::BrickSize;
    for (int Z = 0; Z < Size; ++Z)
        for (int Y = 0; Y < Size; ++Y)
            for (int X = 0; X < Size; ++X) {
                const FVector Position = Corner + FVector(X, Y, Z) * Step;
                const std::uint8_t Byte = Quantize(Mip, SampleDistance(Mip, Position));
                Samples[X + Size * (Y + Size * Z)] = Byte;
                BrickMax = std::max(BrickMax, Byte);
                BrickMin = std::min(BrickMin, Byte);
            }
}

// The nearest integer to P / 7, capped.
int MaxCellsPerAxis(float ResolutionScale)
{
    int P = FieldConsoleVariables::MaxPerMeshResolution.GetInt();
    if (ResolutionScale <= 1)
        P /= 2;
    const int Rounded = P >= 0 ? (P + 3) / 7 : (P - 2) / 7;
    return std::min(Rounded, MaxIndirectionDimension);
}

FIntVector CellCounts(const FVector& Size, float CellsPerUnit, int MaxCells)
{
    FIntVector Counts;
    for (int Axis = 0; Axis < 3; ++Axis)
        Counts[Axis] = std::clamp(Math::TruncateToInt(Size[Axis] * CellsPerUnit + 0.5), 1, std::max(MaxCells, 1));
    return Counts;
}

void AppendLittleEndian(std::vector<std::uint8_t>& Bytes, std::uint32_t Value)
{
    for (int Shift = 0; Shift < 32; Shift += 8)
        Bytes.push_back(static_cast<std::uint8_t>(Value >> Shift));
}

} // namespace

float FSampleRandomStream::GetFraction()
{
    Seed = static_cast<std::int32_t>(static_cast<std::uint32_t>(Seed) * 196314165u + 907633515u);
    const std::uint32_t Bits = 0x3F800000u | (static_cast<std::uint32_t>(Seed) >> 9);
    return std::bit_cast<float>(Bits) - 1.0f;
}

void GenerateHemisphereSamples(int Count, FSampleRandomStream& Stream, std::vector<FVector3f>& Samples)
{
    const int N = static_cast<int>(std::sqrt(static_cast<float>(std::max(Count, 0))));
    Samples.clear();
    Samples.reserve(std::size_t(N) * N);
    constexpr float QuarterPi = static_cast<float>(Math::Pi / 4);
    constexpr float HalfPi = static_cast<float>(Math::Pi / 2);
    for (int I = 0; I < N; ++I)
        for (int J = 0; J < N; ++J) {
            const float U1 = Stream.GetFraction();
            const float U2 = Stream.GetFraction();
            const float Fu = (U1 + float(I)) * (1.0f / float(N));
            const float Fv = (U2 + float(J)) * (1.0f / float(N));
            const double U = 2.0 * Fu - 1.0;
            const double V = 2.0 * Fv - 1.0;
            double R, Phi;
            if (std::abs(U) > std::abs(V)) {
                R = U;
                Phi = (V / U) * QuarterPi;
            } else {
                R = V;
                Phi = V == 0 ? 0 : HalfPi - (U / V) * QuarterPi;
            }
            const float Rf = float(R);
            const float Phif = float(Phi);
            const float S = std::sqrt(2 - Rf * Rf);
            Samples.emplace_back(Rf * std::cos(Phif) * S, Rf * std::sin(Phif) * S, 1 - Rf * Rf);
        }
}

namespace {

// The directions that each sample looks along: a hemisphere's, and the same turned below.
std::vector<FVector3f> SampleDirections()
{
    std::vector<FVector3f> Directions;
    FSampleRandomStream Stream;
    GenerateHemisphereSamples(DirectionsPerHemisphere, Stream, Directions);
    std::vector<FVector3f> Lower;
    GenerateHemisphereSamples(DirectionsPerHemisphere, Stream, Lower);
    for (FVector3f Direction : Lower)
        Directions.push_back({Direction.x, Direction.y, -Direction.z});
    return Directions;
}

// The mesh's bounds, no thinner than the least half size along any axis; a mostly two-sided mesh gets a margin of one
// cell, a seventh of a brick, so that its thin walls lie within the field.
FBox FieldBounds(const FMeshBuildGeometry& Mesh, bool bMostlyTwoSided, float CellsPerUnit, int MaxCells)
{
    const FBox Bounds = Mesh.Bounds.bIsValid ? Mesh.Bounds : FBox(FVector(0), FVector(0));
    const FVector Center = (Bounds.Min + Bounds.Max) / 2.0;
    const FVector HalfSize = glm::max((Bounds.Max - Bounds.Min) / 2.0, FVector(MinMeshHalfSize));
    FBox MeshBounds(Center - HalfSize, Center + HalfSize);
    if (bMostlyTwoSided) {
        const FIntVector Counts = CellCounts(MeshBounds.GetSize(), CellsPerUnit, MaxCells);
        const FVector Margin = MeshBounds.GetSize() / (7.0 * FVector(Counts));
        MeshBounds = FBox(MeshBounds.Min - Margin, MeshBounds.Max + Margin);
    }
    return MeshBounds;
}

// What every brick of one mip shares: its bounds with a border of a cell, and the range that its distances are encoded
// in.
FMipConstants MipConstantsOf(const FMeshQueryScene& Scene, const std::vector<FVector3f>& Directions,
                             const FBox& MeshBounds, float LocalToVolumeScale, const FIntVector& Dimensions)
{
    const FVector Border = MeshBounds.GetSize() / (7.0 * FVector(Dimensions) - 2.0);
    FMipConstants Mip{.Scene = &Scene,
                      .Directions = &Directions,
                      .VolumeBounds = FBox(MeshBounds.Min - Border, MeshBounds.Max + Border),
                      .LocalToVolumeScale = LocalToVolumeScale,
                      .Dimensions = Dimensions};
    const FVector CellSize = Mip.VolumeBounds.GetSize() / FVector(Dimensions);
    double SumSquares = 0;
    for (int Axis = 0; Axis < 3; ++Axis)
        SumSquares += (CellSize[Axis] * LocalToVolumeScale) * (CellSize[Axis] * LocalToVolumeScale) / 49.0;
    const float EncodeRange = float(BandSampleDiagonals * std::sqrt(SumSquares));
    Mip.DistanceToVolumeScaleBias = {double(2.0f * EncodeRange), -double(EncodeRange)};
    Mip.TraceDistance = (1.0f / LocalToVolumeScale) * EncodeRange;
    return Mip;
}

// Every brick of the mip, its distances sampled in parallel; nothing when the build is cancelled.
std::optional<std::vector<FBrickDistanceTask>> RunBricks(const FMipConstants& Mip, const FBuildCancel* Cancel)
{
    const FIntVector& Dimensions = Mip.Dimensions;
    std::vector<FBrickDistanceTask> Bricks;
    Bricks.reserve(std::size_t(Dimensions.x) * Dimensions.y * Dimensions.z);
    for (int Z = 0; Z < Dimensions.z; ++Z)
        for (int Y = 0; Y < Dimensions.y; ++Y)
            for (int X = 0; X < Dimensions.x; ++X)
                Bricks.push_back({.BrickCoordinate = {X, Y, Z}});
    FieldTasks::ParallelFor(static_cast<int>(Bricks.size()), [&](int Index) {
        if (!IsCancelled(Cancel))
            Bricks[Index].Run(Mip);
    });
    if (IsCancelled(Cancel))
        return std::nullopt;
    return Bricks;
}

// Writes one mip into the volume: its indirection table, one entry a brick, then the bricks that hold a surface. The
// last mip is always loaded; the others are streamed.
void StoreMip(FDistanceFieldVolumeData& Result, int MipIndex, const std::vector<FBrickDistanceTask>& Bricks,
              const FMipConstants& Mip, const FVector& MeshSize)
{
    std::vector<std::uint32_t> Indirection(Bricks.size(), FVolume::EmptyBrick);
    std::vector<const FBrickDistanceTask*> Stored;
    for (std::size_t Index = 0; Index < Bricks.size(); ++Index)
        if (Bricks[Index].IsStored()) {
            Indirection[Index] = static_cast<std::uint32_t>(Stored.size());
            Stored.push_back(&Bricks[Index]);
        }
    std::vector<std::uint8_t> Bytes;
    Bytes.reserve(Indirection.size() * 4 + Stored.size() * BrickSamples);
    for (const std::uint32_t Entry : Indirection)
        AppendLittleEndian(Bytes, Entry);
    for (const FBrickDistanceTask* Brick : Stored)
        Bytes.insert(Bytes.end(), Brick->Samples.begin(), Brick->Samples.end());

    FSparseDistanceFieldMip& Record = Result.Mips[MipIndex];
    if (MipIndex == FVolume::NumMips - 1) {
        Result.AlwaysLoadedMip = std::move(Bytes);
    } else {
        Record.BulkOffset = static_cast<std::uint32_t>(Result.StreamableMips.size());
        Record.BulkSize = static_cast<std::uint32_t>(Bytes.size());
        Result.StreamableMips.insert(Result.StreamableMips.end(), Bytes.begin(), Bytes.end());
    }
    Record.IndirectionDimensions = Mip.Dimensions;
    Record.NumDistanceFieldBricks = static_cast<int>(Stored.size());
    Record.DistanceFieldToVolumeScaleBias = Mip.DistanceToVolumeScaleBias;
    for (int Axis = 0; Axis < 3; ++Axis) {
        const double Cells = 7.0 * Mip.Dimensions[Axis];
        const double Scale = (Cells - 2) / (Cells * Mip.LocalToVolumeScale * MeshSize[Axis]);
        Record.VolumeToVirtualUVScale[Axis] = Scale;
        Record.VolumeToVirtualUVAdd[Axis] = (Mip.LocalToVolumeScale * MeshSize[Axis] / 2) * Scale + 1 / Cells;
    }
}

} // namespace

void GenerateSignedDistanceFieldVolumeData(const FMeshBuildGeometry& Mesh,
                                           std::span<const FDistanceFieldMaterialData> MaterialData,
                                           float DistanceFieldResolutionScale, bool bGenerateAsIfTwoSided,
                                           FDistanceFieldVolumeData& Out, const FBuildCancel* Cancel)
{
    if (!(DistanceFieldResolutionScale > 0))
        return;
    FMeshQueryScene Scene;
    SetupMeshQueryScene(Mesh, MaterialData, bGenerateAsIfTwoSided, Scene);
    if (!Scene.Scene)
        return;

    const std::vector<FVector3f> Directions = SampleDirections();
    const int MaxCells = MaxCellsPerAxis(DistanceFieldResolutionScale);
    const float CellsPerUnit =
        (DistanceFieldResolutionScale * float(FieldConsoleVariables::DefaultVoxelDensity.GetNumber())) * OneSeventh;
    const FBox MeshBounds = FieldBounds(Mesh, Scene.bMostlyTwoSided, CellsPerUnit, MaxCells);
    const FVector MeshSize = MeshBounds.GetSize();
    const FVector MeshExtent = MeshBounds.GetExtent();
    const float LocalToVolumeScale = float(1.0 / std::max({MeshExtent.x, MeshExtent.y, MeshExtent.z}));
    const FIntVector Mip0Counts = CellCounts(MeshSize, CellsPerUnit, MaxCells);

    FDistanceFieldVolumeData Result;
    for (int MipIndex = 0; MipIndex < FVolume::NumMips; ++MipIndex) {
        if (IsCancelled(Cancel))
            return;
        const int Divisor = 1 << MipIndex;
        const FIntVector Dimensions = (Mip0Counts + (Divisor - 1)) / Divisor;
        const FMipConstants Mip = MipConstantsOf(Scene, Directions, MeshBounds, LocalToVolumeScale, Dimensions);
        const std::optional<std::vector<FBrickDistanceTask>> Bricks = RunBricks(Mip, Cancel);
        if (!Bricks)
            return;
        StoreMip(Result, MipIndex, *Bricks, Mip, MeshSize);
    }
    Result.LocalSpaceMeshBounds = MeshBounds;
    Result.bMostlyTwoSided = Scene.bMostlyTwoSided;
    Out = std::move(Result);
}
