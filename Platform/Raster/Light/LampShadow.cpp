#include "Platform/Raster/Light/LampShadow.h"

#include "Platform/Core/HandOver.h"
#include "Platform/Raster/Light/RayScene.h"

#include <tbb/parallel_for.h>

namespace {

constexpr int Size = LampShadow::Size;
constexpr float FullShare = std::numeric_limits<std::uint16_t>::max();

FVector2f FoldOver(const FVector2f& Place)
{
    return (1.0f - glm::abs(FVector2f(Place.y, Place.x))) * (glm::step(0.0f, Place) * 2.0f - 1.0f);
}

FVector3f DirectionOf(int Column, int Row)
{
    FVector2f Place = ((FVector2f(Column, Row) + 0.5f) / float{Size} - 0.5f) / LampShadow::Scale;
    for (const int Axis : {0, 1})
        if (std::abs(Place[Axis]) > 1) {
            Place[Axis] = std::copysign(2.0f, Place[Axis]) - Place[Axis];
            Place[1 - Axis] *= -1;
        }
    const float Height = std::abs(Place.x) + std::abs(Place.y) - 1;
    return glm::normalize(FVector3f(Height > 0 ? FoldOver(Place) : Place, Height));
}

// What glows is the lamp's own bulb or shade, and lets the light through.
float FreeDistance(const RayScene& Scene, const FLampBeam& Beam, const FVector3f& Direction)
{
    constexpr int MostLayers = 6;
    constexpr float StepPast = 0.2f;
    float Distance = StepPast;
    for (int Layer = 0; Layer < MostLayers && Distance < Beam.Reach; ++Layer) {
        const auto Hit = Scene.Trace(Beam.Position + Direction * Distance, Direction, Beam.Reach - Distance);
        if (!Hit)
            return Beam.Reach;
        if (Hit->Glow == FVector3f(0))
            return Distance + Hit->Distance;
        Distance += Hit->Distance + StepPast;
    }
    return std::min(Distance, Beam.Reach);
}

// Blurs the rows of (distance, its square, greatest distance), and turns them into columns.
std::vector<FVector3f> BlurAndTranspose(const std::vector<FVector3f>& Moments, int Radius)
{
    std::vector<FVector3f> Blurred(Moments.size());
    const auto WeightSum = static_cast<float>((Radius + 1) * (Radius + 1));
    const HandOver::FLoop Loop;
    tbb::parallel_for(0, Size, Loop.Wrap([&](int Row) {
        for (int Column = 0; Column < Size; ++Column) {
            FVector2f Sum(0);
            float Greatest = 0;
            for (int Offset = -Radius; Offset <= Radius; ++Offset) {
                const FVector3f& Other = Moments[Row * Size + std::clamp(Column + Offset, 0, Size - 1)];
                Sum += FVector2f(Other) * static_cast<float>(Radius + 1 - std::abs(Offset));
                Greatest = std::max(Greatest, Other.z);
            }
            Blurred[Column * Size + Row] = {Sum / WeightSum, Greatest};
        }
    }));
    Loop.Join();
    return Blurred;
}

} // namespace

LampShadow::LampShadow(const FLampBeam& Beam, const RayScene* Scene) : Position(Beam.Position), Reach(Beam.Reach)
{
    std::vector<FVector3f> Moments(Size * Size);
    std::vector<FBox3f> RowBounds(Size);
    const HandOver::FLoop Loop;
    tbb::parallel_for(0, Size, Loop.Wrap([&](int Row) {
        for (int Column = 0; Column < Size; ++Column) {
            const FVector3f Direction = DirectionOf(Column, Row);
            const float Distance = Scene ? FreeDistance(*Scene, Beam, Direction) : Reach;
            Moments[Row * Size + Column] = FVector3f(Distance, Distance * Distance / Reach, Distance) / Reach;
            if (glm::dot(Direction, Beam.Axis) * Beam.ConeScale + Beam.ConeOffset > 0)
                RowBounds[Row] += Position + Direction * Distance;
        }
    }));
    Loop.Join();
    constexpr float PenumbraMargin = 15;
    LitBounds += Position;
    for (const FBox3f& Bounds : RowBounds)
        LitBounds += Bounds.ExpandBy(PenumbraMargin);

    constexpr float CentimetresPerTexelOfBlur = 6;
    const int Radius = std::clamp(Math::RoundToInt(2 + Beam.SourceRadius / CentimetresPerTexelOfBlur), 2, Border - 1);
    Texels.reserve(Moments.size());
    for (const FVector3f& Each : BlurAndTranspose(BlurAndTranspose(Moments, Radius), Radius)) {
        const float Deviation = std::sqrt(std::max(Each.y - Each.x * Each.x, 0.0f));
        Texels.emplace_back(glm::min(FVector4f(Each.x, Deviation, Each.z, 0), 1.0f) * FullShare);
    }
}

bool LampShadow::Reaches(const FVector3f& Point) const
{
    if (!LitBounds.Contains(Point) || Point == Position)
        return false;
    const FVector3f Way = Point - Position;
    const FVector2f Place = FVector2f(Way) / (std::abs(Way.x) + std::abs(Way.y) + std::abs(Way.z));
    const FIntPoint Texel(((Way.z > 0 ? FoldOver(Place) : Place) * Scale + 0.5f) * float{Size});
    const FVector4f Depths = FVector4f(Texels[Texel.y * Size + Texel.x]) * (Reach / FullShare);
    return glm::length(Way) <= std::min(Depths.x + Depths.y, Depths.z) + 1;
}
