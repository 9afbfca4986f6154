#include "Platform/Raster/Light/ProbeBaker.h"

#include "Platform/Core/HandOver.h"

#include <tbb/parallel_for.h>

namespace {

constexpr int SurveyRays = 64;
constexpr int RaysPerRound = 48;
constexpr float Endless = 1e7f;
constexpr float OffSurface = 0.5f;
// Few rays find a small bright thing, and those that do would leave a blotch; but the wall beside a lamp is no small
// thing, and cut lower, most of the light that it gives back to the room is lost.
constexpr float BrightestLamplight = 10;

// One of Count directions that cover the sphere evenly. Each seed shifts them all to fill other gaps.
FVector3f SphereDirection(int Index, int Count, int Seed)
{
    constexpr double GoldenRatio = 0.6180339887498949;
    const FVector2D Shift = glm::fract(FVector2D(0.7548776662466927, 0.5698402909980532) * (Seed + 0.5));
    const auto Height = static_cast<float>(1 - 2 * (Index + Shift.x) / Count);
    const auto Angle = static_cast<float>(2 * Math::Pi * glm::fract(Index * GoldenRatio + Shift.y));
    const float Level = std::sqrt(std::max(1 - Height * Height, 0.0f));
    return {Level * std::cos(Angle), Level * std::sin(Angle), Height};
}

FVector3f GroundRadiance(const FSunLight& Sun, const FLightEmission& Sky)
{
    const auto Elevation = static_cast<float>(std::max(-Sun.Direction.z, 0.0));
    return Photometry::GroundAlbedo * (Photometry::SunLight(Sun) * Elevation * Sun.Emission.IndirectIntensity +
                                       Photometry::SkyLight(Sky) * Sky.IndirectIntensity);
}

float MeanLuminance(const FProbeLight& Light)
{
    return Luminance({Light[0].w, Light[1].w, Light[2].w});
}

// One gradient cannot hold a bright window: it would turn the wall around that window black.
FProbeLight LimitContrast(FProbeLight Light)
{
    constexpr float Steepest = 0.7f;
    const FVector3f Gradient(Light * FVector3f(1.0f / 3));
    const float Steepness = glm::length(Gradient) / std::max(MeanLuminance(Light), 1e-9f) / Steepest;
    for (int Channel = 0; Channel < 3; ++Channel)
        Light[Channel] *= FVector4f(FVector3f(1 / std::sqrt(1 + Steepness * Steepness)), 1);
    return Light;
}

// Daylight stops at walls: a room without a window, door or lamp is dark, as its still is. Only a trace of the sky
// light fills the places that daylight hardly reaches, a little more from above, so that the corners of such a room
// can still be made out.
FProbeLight RoomFill(const FLightEmission& Sky)
{
    constexpr float FillShare = 0.08f;
    const float Bounce = std::min(std::sqrt(std::max(Sky.IndirectIntensity, 0.0f)), 1.5f);
    // White walls all around take the blue out of daylight.
    const FVector3f Light = Sky.GetColoredIntensity() * Luminance(Photometry::SkyRadiance);
    return glm::outerProduct(FVector4f(0, 0, 0.15f, 1) * (FillShare * Bounce), Light);
}

// The fill that tops up light of the given luminance: all of it in the dark, little of it where daylight is plenty,
// none outdoors. The sum rises smoothly with the daylight, so no edge shows where the fill gives way.
float FillWeight(float Light, float Fill, float ShareOfOutdoors)
{
    if (Fill <= 0)
        return 0;
    const float Outdoors = std::clamp(ShareOfOutdoors, 0.0f, 1.0f);
    return (std::sqrt(Light * Light + Fill * Fill) - Light) / Fill * (1 - Outdoors);
}

// Counts the rays that end on each plane.
class PlaneVotes {
public:
    void Add(const FVector4f& Plane)
    {
        constexpr float Tolerance = 0.03f;
        const auto Same = std::ranges::find_if(
            Votes, [&](const auto& Vote) { return Math::IsNearlyEqual(Vote.second, Plane, Tolerance); });
        if (Same == Votes.end())
            Votes.emplace_back(1, Plane);
        else
            ++Same->first;
    }

    FProbeField::FPlanes GetWinners()
    {
        constexpr int FewestRays = 3;
        std::ranges::stable_sort(Votes, std::greater(), [](const auto& Vote) { return Vote.first; });
        FProbeField::FPlanes Planes;
        for (std::size_t Rank = 0; Rank < Planes.size(); ++Rank)
            Planes[Rank] =
                Rank < Votes.size() && Votes[Rank].first >= FewestRays ? Votes[Rank].second : FProbeField::NoPlane;
        return Planes;
    }

private:
    std::vector<std::pair<int, FVector4f>> Votes;
};

} // namespace

FProbeLight OpenAirLight(const FSunLight& Sun, const FLightEmission& Sky)
{
    return glm::outerProduct(FVector4f(0, 0, 0.5f, 0.5f), Photometry::SkyLight(Sky)) +
           glm::outerProduct(FVector4f(0, 0, -0.5f, 0.5f), GroundRadiance(Sun, Sky));
}

ProbeBaker::ProbeBaker(FLightingSetup InSetup)
    : Setup(std::move(InSetup)),
      Field(Setup.Bounds),
      Probes(Field.GetCount()),
      Rays(static_cast<std::size_t>(Field.GetCount()) * RaysPerRound),
      Known(Field.GetCount())
{
}

void ProbeBaker::RunRound(const std::stop_token& Stop)
{
    if (Rounds == 0)
        ForEachProbe(Stop, [this](int Index) { Survey(Index); });
    ForEachProbe(Stop, [this](int Index) { Gather(Index); });
    if (Stop.stop_requested())
        return;

    const float Share = 1.0f / static_cast<float>(++Rounds);
    std::vector<FLightPair> Direct(Probes.size());
    for (std::size_t Index = 0; Index < Probes.size(); ++Index)
        Direct[Index] = {Probes[Index].DirectSum.Day * Share, Probes[Index].DirectSum.Lamps * Share};
    // The rays of this round are followed through every bounce, from the light of the rounds before.
    std::vector<FLightPair> Settled = Settle(Direct, Known, Stop);
    if (!Stop.stop_requested())
        Known = std::move(Settled);
}

void ProbeBaker::ForEachProbe(const std::stop_token& Stop, const std::function<void(int)>& Work) const
{
    const HandOver::FLoop Loop;
    tbb::parallel_for(0, Field.GetCount(), Loop.Wrap([&](int Index) {
        if (!Stop.stop_requested())
            Work(Index);
    }));
    Loop.Join();
}

std::vector<ProbeBaker::FLightPair> ProbeBaker::Settle(const std::vector<FLightPair>& Direct,
                                                       std::vector<FLightPair> Start, const std::stop_token& Stop)
{
    // A bounce that changes the light by less than this share of it ends the settling.
    constexpr double Settled = 1e-3;
    // As many as a still follows at most.
    constexpr int MostBounces = 64;
    // Each bounce changes the light by about the same share of the change before, so the bounces left make a
    // geometric series; below one, or the series would have no end.
    constexpr double HighestRatio = 0.95;
    std::vector<FLightPair> Light = std::move(Start);
    std::vector<FLightPair> Next(Light.size());
    std::array<double, 2> LastChange{0, 0};
    for (int Bounce = 0; Bounce < MostBounces; ++Bounce) {
        ForEachProbe(Stop, [&](int Index) {
            const FLightPair Bounced = BounceAt(Index, Light);
            Next[Index] = {Direct[Index].Day + Bounced.Day, Direct[Index].Lamps + Bounced.Lamps};
        });
        if (Stop.stop_requested())
            return Light;
        // Of daylight and of lamplight, how much the bounce changed, as a share of the light.
        std::array<double, 4> Sums{0, 0, 0, 0};
        for (std::size_t Index = 0; Index < Light.size(); ++Index) {
            Sums[0] += std::abs(MeanLuminance(Next[Index].Day - Light[Index].Day));
            Sums[1] += std::abs(MeanLuminance(Next[Index].Day));
            Sums[2] += std::abs(MeanLuminance(Next[Index].Lamps - Light[Index].Lamps));
            Sums[3] += std::abs(MeanLuminance(Next[Index].Lamps));
        }
        std::swap(Light, Next);
        const std::array<double, 2> Change{Sums[0] / std::max(Sums[1], 1e-30), Sums[2] / std::max(Sums[3], 1e-30)};
        if (std::max(Change[0], Change[1]) >= Settled && Bounce + 1 < MostBounces) {
            LastChange = Change;
            continue;
        }
        std::array<float, 2> Tail{0, 0};
        for (std::size_t Kind = 0; Kind < 2; ++Kind)
            if (LastChange[Kind] > 0) {
                const double Ratio = std::min(Change[Kind] / LastChange[Kind], HighestRatio);
                Tail[Kind] = static_cast<float>(Ratio / (1 - Ratio));
            }
        for (std::size_t Index = 0; Index < Light.size(); ++Index) {
            Light[Index].Day += (Light[Index].Day - Next[Index].Day) * Tail[0];
            Light[Index].Lamps += (Light[Index].Lamps - Next[Index].Lamps) * Tail[1];
        }
        break;
    }
    return Light;
}

FProbeField ProbeBaker::GetField() const
{
    // The eye adapts to a room and not to a spot, so the shade under a table stays shade.
    constexpr int AdaptationSpread = 24;
    constexpr int NoiseSpread = 2;
    constexpr float DarkestShare = 1e-3f;
    const float Outdoors = std::max(MeanLuminance(OpenAirLight(Setup.Sun, Setup.Sky)), 1e-9f);
    std::vector<float> LogShares;
    LogShares.reserve(Known.size());
    for (const FLightPair& Light : Known)
        LogShares.push_back(std::log(std::max(MeanLuminance(Light.Day) / Outdoors, DarkestShare)));
    Diffuse(LogShares, AdaptationSpread);

    const FProbeLight Fill = RoomFill(Setup.Sky);
    const float FillLuminance = MeanLuminance(Fill);
    FProbeField Result = Field;
    for (std::size_t Index = 0; Index < Known.size(); ++Index) {
        // Where a window joins a room to the open air, neither may lend the other its adaptation.
        const float Own = MeanLuminance(Known[Index].Day) / Outdoors;
        const float Share = std::max(std::exp(LogShares[Index]), 0.6f * Own);
        const FProbeLight Day = Known[Index].Day * Photometry::DaylightAdaptation(Share);
        Result.Light[Index] = Day + Fill * FillWeight(MeanLuminance(Day), FillLuminance, Share) + Known[Index].Lamps;
    }
    Diffuse(Result.Light, NoiseSpread);
    FillBuried(Result.Light);
    std::ranges::transform(Result.Light, Result.Light.begin(), LimitContrast);
    return Result;
}

void ProbeBaker::Survey(int Index)
{
    const FVector3f Position = Field.PositionOf(Index);
    const float Range = Field.GetPlaneRange();
    PlaneVotes Votes;
    int BackFaces = 0;
    for (int Ray = 0; Ray < SurveyRays; ++Ray) {
        const FVector3f Direction = SphereDirection(Ray, SurveyRays, 0);
        const auto Hit = Setup.Scene->Trace(Position, Direction, Endless);
        BackFaces += Hit && Hit->bBackFace;
        if (Hit && Hit->Distance < 1.5f * Range)
            if (const float Distance = -glm::dot(Hit->Normal, Direction) * Hit->Distance; Distance < Range)
                Votes.Add({Hit->Normal, Distance / Range});
    }
    // Half of all rays meet the back of a single sheet; more than that means the inside of something.
    FProbe& Probe = Probes[Index];
    Probe.bBuried = BackFaces > SurveyRays * 0.55;
    Field.Planes[Index] = Votes.GetWinners();
    if (Probe.bBuried)
        Field.Planes[Index][0] = FProbeField::HidesAll;
    for (int Axis = 0; Axis < 3; ++Axis)
        Probe.bLinked[Axis] = !Probe.bBuried && Field.CellOf(Index)[Axis] + 1 < Field.Counts[Axis] &&
                              !Setup.Scene->IsBlocked(Position, glm::mat3(1)[Axis], Field.Step[Axis]);
}

void ProbeBaker::Gather(int Index)
{
    FProbe& Probe = Probes[Index];
    if (Probe.bBuried)
        return;
    const FVector3f Position = Field.PositionOf(Index);
    const FVector3f Sky = Photometry::SkyLight(Setup.Sky);
    const FVector3f Ground = GroundRadiance(Setup.Sun, Setup.Sky);
    constexpr int SeedsPerProbe = 16;

    for (int Ray = 0; Ray < RaysPerRound; ++Ray) {
        const FVector3f Direction = SphereDirection(Ray, RaysPerRound, Index * SeedsPerProbe + Rounds);
        const auto Add = [Weights = FVector4f(2.0f * Direction, 1) / float{RaysPerRound}](FProbeLight& Light,
                                                                                          const FVector3f& Radiance) {
            Light += glm::outerProduct(Weights, Radiance);
        };
        FBounceRay& Kept = Rays[static_cast<std::size_t>(Index) * RaysPerRound + Ray];
        Kept = {.Direction = Direction};
        const auto Hit = Setup.Scene->Trace(Position, Direction, Endless);
        if (!Hit) {
            Add(Probe.DirectSum.Day, Direction.z > 0 ? Sky * Photometry::SkyShape(Direction.z) : Ground);
            continue;
        }
        const FVector3f Point = Position + Direction * Hit->Distance + Hit->Normal * OffSurface;
        Add(Probe.DirectSum.Day, Hit->Albedo * SunAt(Point, Hit->Normal));
        Add(Probe.DirectSum.Lamps, glm::min(Hit->Albedo * LampsAt(Point, Hit->Normal) + Hit->Glow, BrightestLamplight));
        Kept.Near = Field.FindProbe(Point + Hit->Normal * (0.4f * Field.Step));
        Kept.Albedo = Hit->Albedo;
        Kept.Normal = Hit->Normal;
    }
}

ProbeBaker::FLightPair ProbeBaker::BounceAt(int Index, const std::vector<FLightPair>& Light) const
{
    // Sky light that has bounced cannot be told from sunlight that has, so its setting acts on each bounce, gently;
    // no bounce gives back more than the whitest surface, or a white room would grow ever brighter.
    constexpr float MostGiven = 0.9f;
    const float DayBounce = std::min(std::pow(std::max(Setup.Sky.IndirectIntensity, 0.0f), 0.25f), 1.15f);
    FLightPair Sum;
    const auto First = Rays.begin() + static_cast<std::ptrdiff_t>(Index) * RaysPerRound;
    for (const FBounceRay& Ray : std::span(First, RaysPerRound)) {
        if (Ray.Near < 0)
            continue;
        const FVector4f Weights = FVector4f(2.0f * Ray.Direction, 1) / float{RaysPerRound};
        const FLightPair& There = Light[Ray.Near];
        Sum.Day += glm::outerProduct(Weights, glm::min(Ray.Albedo * DayBounce, MostGiven) *
                                                  LightOnSurface(There.Day, Ray.Normal));
        Sum.Lamps += glm::outerProduct(Weights, Ray.Albedo * LightOnSurface(There.Lamps, Ray.Normal));
    }
    return Sum;
}

FVector3f ProbeBaker::SunAt(const FVector3f& Point, const FVector3f& Normal) const
{
    const FLightEmission& Emission = Setup.Sun.Emission;
    const FVector3f ToSun(-Setup.Sun.Direction);
    const float Amount = glm::dot(Normal, ToSun) * std::max(Emission.IndirectIntensity, 0.0f);
    if (Amount <= 0 || Emission.Intensity <= 0 ||
        (Emission.bCastShadows && Setup.Scene->IsBlocked(Point, ToSun, Endless)))
        return {};
    return Photometry::SunLight(Setup.Sun) * Amount;
}

FVector3f ProbeBaker::LampsAt(const FVector3f& Point, const FVector3f& Normal) const
{
    FVector3f Sum(0);
    for (const FLamp& Lamp : Setup.Lamps) {
        const FVector3f ToLamp = Lamp.Beam.Position - Point;
        if (const float Facing = glm::dot(Normal, ToLamp); Facing > 0 && Lamp.Shadow->Reaches(Point))
            Sum += Lamp.Beam.GetLightAt(Point) *
                   (Facing / glm::length(ToLamp) * std::max(Lamp.Light.Emission.IndirectIntensity, 0.0f));
    }
    return Sum;
}

// Evens the values out between probes that see each other.
template <class T>
void ProbeBaker::Diffuse(std::vector<T>& Values, int Times) const
{
    constexpr float Rate = 1.0f / 7;
    for (int Time = 0; Time < Times; ++Time) {
        const std::vector<T> Before = Values;
        for (int Index = 0; Index < Field.GetCount(); ++Index)
            for (int Axis = 0; Axis < 3; ++Axis) {
                const int Next = Index + Field.IndexOf(FIntVector(glm::mat3(1)[Axis]));
                if (!Probes[Index].bLinked[Axis] || Probes[Next].bBuried)
                    continue;
                const T Flow = (Before[Next] - Before[Index]) * Rate;
                Values[Index] += Flow;
                Values[Next] -= Flow;
            }
    }
}

// A surface that no probe sees falls back on the buried ones, so they get their neighbours' light.
void ProbeBaker::FillBuried(std::vector<FProbeLight>& Light) const
{
    for (int Index = 0; Index < Field.GetCount(); ++Index) {
        if (!Probes[Index].bBuried)
            continue;
        FProbeLight Sum(0);
        float Count = 0;
        for (int Neighbour = 0; Neighbour < 27; ++Neighbour) {
            const FIntVector Offset = FIntVector(Neighbour, Neighbour / 3, Neighbour / 9) % 3 - 1;
            const int Other = Field.IndexOf(glm::clamp(Field.CellOf(Index) + Offset, FIntVector(0), Field.Counts - 1));
            if (!Probes[Other].bBuried) {
                Sum += Light[Other];
                ++Count;
            }
        }
        Light[Index] = Sum / std::max(Count, 1.0f);
    }
}
