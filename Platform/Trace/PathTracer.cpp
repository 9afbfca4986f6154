#include "Platform/Trace/PathTracer.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_reduce.h>
#include <xmmintrin.h>

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Infinity = std::numeric_limits<float>::infinity();
// The sun's disk is drawn a little larger than it is, for shadows with a soft edge.
constexpr float SunHalfAngle = 0.5f * Pi / 180;
constexpr FVector3f NightSky{0.01f, 0.014f, 0.03f};
using Photometry::SkyShape;
constexpr FVector3f Zenith = Photometry::SeenZenith;
constexpr FVector3f Horizon = Photometry::SeenHorizon;
constexpr float HazeDistance = 9000;
// Glass passed between two surfaces; beyond that a path is lost between panes.
constexpr int MostPanes = 32;
// What lies this close behind the first pane from the eye, a frame or a reveal, is smoothed as a surface of its own;
// what lies farther, outdoors, as part of the pane and its reflection.
constexpr float NearBehindPane = 30;
// After the first bounce a path sees nothing sharper, which keeps glints of glints from speckling the picture.
constexpr float RoughestAfterBounce = 0.3f;

float Largest(const FVector3f& Value)
{
    return std::max({Value.r, Value.g, Value.b});
}

FVector3f Limited(const FVector3f& Value, float Brightest)
{
    const float Bright = Luminance(Value);
    return Bright > Brightest ? Value * (Brightest / Bright) : Value;
}

float PowerHeuristic(float Chosen, float Other)
{
    const float A = Chosen * Chosen;
    const float B = Other * Other;
    return A + B > 0 ? A / (A + B) : 0;
}

// 1 minus the cosine of an angle whose sine squared is given, without losing small angles to rounding.
float OneMinusCosine(float SineSquared)
{
    return SineSquared / (1 + std::sqrt(std::max(1 - SineSquared, 0.0f)));
}

struct FFrame {
    FVector3f Tangent;
    FVector3f Bitangent;
    FVector3f Normal;

    explicit FFrame(const FVector3f& InNormal) : Normal(InNormal)
    {
        const float Sign = std::copysign(1.0f, Normal.z);
        const float A = -1 / (Sign + Normal.z);
        const float B = Normal.x * Normal.y * A;
        Tangent = {1 + Sign * Normal.x * Normal.x * A, Sign * B, -Sign * Normal.x};
        Bitangent = {B, Sign + Normal.y * Normal.y * A, -Normal.y};
    }

    FVector3f ToWorld(const FVector3f& Local) const
    {
        return Tangent * Local.x + Bitangent * Local.y + Normal * Local.z;
    }
    FVector3f ToLocal(const FVector3f& World) const
    {
        return {glm::dot(World, Tangent), glm::dot(World, Bitangent), glm::dot(World, Normal)};
    }
};

// The cosine and the sine of an angle, worked out together.
FVector2f CosineAndSine(float Angle)
{
    float Sine;
    float Cosine;
    sincosf(Angle, &Sine, &Cosine);
    return {Cosine, Sine};
}

// Uniformly within the cone around the axis, given 1 minus the cosine of its half angle.
FVector3f SampleCone(const FVector3f& Axis, float OneMinusCos, FVector2f U)
{
    const float Cosine = 1 - U.x * OneMinusCos;
    const float Sine = std::sqrt(std::max(0.0f, 1 - Cosine * Cosine));
    const FVector2f Turn = CosineAndSine(2 * Pi * U.y);
    return FFrame(Axis).ToWorld({Sine * Turn.x, Sine * Turn.y, Cosine});
}

// Of the surface that a path met last, the chances of sampling each window, which last until its next surface: one
// set for each thread.
WindowSampler::FWeights& LastWindowWeights()
{
    thread_local WindowSampler::FWeights Weights;
    return Weights;
}

float FifthPower(float Value)
{
    const float Squared = Value * Value;
    return Squared * Squared * Value;
}

FVector3f Schlick(const FVector3f& Reflectance, float Cosine)
{
    const float Grazing = FifthPower(1 - std::clamp(Cosine, 0.0f, 1.0f));
    return Reflectance + (1.0f - Reflectance) * Grazing;
}

float GgxDistribution(float CosineToHalf, float Alpha)
{
    const float Squared = Alpha * Alpha;
    const float Denominator = CosineToHalf * CosineToHalf * (Squared - 1) + 1;
    return Squared / (Pi * Denominator * Denominator);
}

float SmithMasking(float Cosine, float Alpha)
{
    const float Squared = Alpha * Alpha;
    return 2 * Cosine / (Cosine + std::sqrt(Squared + (1 - Squared) * Cosine * Cosine));
}

// Normals of the GGX lobe as the eye sees them, in the local frame.
FVector3f SampleVisibleNormal(const FVector3f& ToEye, float Alpha, FVector2f U)
{
    const FVector3f Stretched = glm::normalize(FVector3f(Alpha * ToEye.x, Alpha * ToEye.y, ToEye.z));
    const float Across = Stretched.x * Stretched.x + Stretched.y * Stretched.y;
    const FVector3f First =
        Across > 0 ? FVector3f(-Stretched.y, Stretched.x, 0) / std::sqrt(Across) : FVector3f(1, 0, 0);
    const FVector3f Second = glm::cross(Stretched, First);
    const float Radius = std::sqrt(U.x);
    const FVector2f Turn = CosineAndSine(2 * Pi * U.y);
    const float T1 = Radius * Turn.x;
    const float Mix = 0.5f * (1 + Stretched.z);
    const float T2 = (1 - Mix) * std::sqrt(std::max(0.0f, 1 - T1 * T1)) + Mix * Radius * Turn.y;
    const FVector3f Normal = First * T1 + Second * T2 + Stretched * std::sqrt(std::max(0.0f, 1 - T1 * T1 - T2 * T2));
    return glm::normalize(FVector3f(Alpha * Normal.x, Alpha * Normal.y, std::max(Normal.z, 1e-6f)));
}

// How much of the light from all around a GGX lobe reflects towards the eye, by the cosine to the eye and the
// roughness: the part that scales with the reflectance at normal incidence, and the part that does not. Reflections
// between the facets of a rough surface are left out of the lobe, so the lobe is scaled up by what they would add,
// and the diffuse part gets what the lobe leaves.
class GlossyAlbedo {
public:
    static const GlossyAlbedo& Get()
    {
        static const GlossyAlbedo Table;
        return Table;
    }

    FVector2f At(float CosineToEye, float Alpha) const
    {
        const float X = std::clamp(CosineToEye, 0.0f, 1.0f) * (Size - 1);
        const float Y = std::clamp(std::sqrt(std::max(Alpha, 0.0f)), 0.0f, 1.0f) * (Size - 1);
        const int X0 = std::min(static_cast<int>(X), Size - 2);
        const int Y0 = std::min(static_cast<int>(Y), Size - 2);
        const float FX = X - static_cast<float>(X0);
        const float FY = Y - static_cast<float>(Y0);
        const auto Cell = [&](int Column, int Row) { return Values[Row * Size + Column]; };
        return glm::mix(glm::mix(Cell(X0, Y0), Cell(X0 + 1, Y0), FX),
                        glm::mix(Cell(X0, Y0 + 1), Cell(X0 + 1, Y0 + 1), FX), FY);
    }

private:
    static constexpr int Size = 32;

    GlossyAlbedo()
    {
        constexpr int Samples = 1024;
        for (int Row = 0; Row < Size; ++Row)
            for (int Column = 0; Column < Size; ++Column) {
                const float Cosine = std::max(static_cast<float>(Column) / (Size - 1), 1e-3f);
                const float Root = std::max(static_cast<float>(Row) / (Size - 1), 0.02f);
                const float Alpha = Root * Root;
                const FVector3f ToEye(std::sqrt(1 - Cosine * Cosine), 0, Cosine);
                FVector2f Sum(0);
                for (int Sample = 0; Sample < Samples; ++Sample) {
                    TraceSampler Sampler(static_cast<std::uint32_t>(Row * Size + Column), Sample);
                    const FVector3f Half = SampleVisibleNormal(ToEye, Alpha, Sampler.Next2D());
                    const FVector3f ToLight = glm::reflect(-ToEye, Half);
                    if (ToLight.z <= 0)
                        continue;
                    // The weight of a visible-normal sample is the masking of the light.
                    const float Masking = SmithMasking(ToLight.z, Alpha);
                    const float Grazing = FifthPower(1 - std::clamp(glm::dot(ToEye, Half), 0.0f, 1.0f));
                    Sum += FVector2f(1 - Grazing, Grazing) * Masking;
                }
                Values[Row * Size + Column] = Sum / float{Samples};
            }
    }

    std::array<FVector2f, Size * Size> Values;
};

} // namespace

const PathTracer::FLightChances PathTracer::Every{};

// A surface's two lobes, seen from one direction.
struct PathTracer::FLobes {
    FFrame Frame;
    FVector3f GeometricNormal;
    FVector3f ToEye;
    float CosineToEye;
    FVector3f Diffuse;
    FVector3f Specular;
    float Alpha;
    // Makes up for the light that the lobe loses between its facets.
    FVector3f Compensation;
    float SpecularChance;
    // Of light from all around, how much the two lobes reflect.
    FVector3f Albedo;
    // How much of the lobe the eye sees, the same for every direction of the light.
    float EyeMasking;

    FLobes(const FSurfacePoint& Point, const FVector3f& InToEye, float RoughnessFloor)
        : Frame(Point.Normal),
          GeometricNormal(Point.GeometricNormal),
          ToEye(InToEye),
          CosineToEye(std::max(glm::dot(Point.Normal, InToEye), 1e-4f)),
          Diffuse(Point.GetDiffuse()),
          Specular(Point.GetSpecular()),
          Alpha(std::max(Point.Roughness, RoughnessFloor) * std::max(Point.Roughness, RoughnessFloor)),
          EyeMasking(SmithMasking(CosineToEye, Alpha))
    {
        if (Point.bMatte) {
            Specular = FVector3f(0);
            Compensation = FVector3f(0);
            Albedo = Diffuse;
            SpecularChance = 0;
            return;
        }
        const FVector2f Parts = GlossyAlbedo::Get().At(CosineToEye, Alpha);
        const float Single = std::max(Parts.x + Parts.y, 1e-3f);
        Compensation = 1.0f + Specular * (1 / Single - 1);
        const FVector3f Reflected = glm::min((Specular * Parts.x + Parts.y) * Compensation, 1.0f);
        Diffuse *= 1.0f - Reflected;
        Albedo = Diffuse + Reflected;
        const float Glossy = Luminance(Reflected);
        const float Matte = Luminance(Diffuse);
        SpecularChance = Matte > 0 ? std::clamp(Glossy / (Glossy + Matte), 0.1f, 0.9f) : 1;
    }

    // The light reflected towards the eye for light from the direction, times the cosine, as diffuse and specular.
    std::pair<FVector3f, FVector3f> Evaluate(const FVector3f& ToLight) const
    {
        const float Cosine = glm::dot(Frame.Normal, ToLight);
        if (Cosine <= 0 || glm::dot(GeometricNormal, ToLight) <= 0)
            return {};
        const FVector3f Half = glm::normalize(ToEye + ToLight);
        const float Distribution = GgxDistribution(std::max(glm::dot(Frame.Normal, Half), 0.0f), Alpha);
        const float Masking = EyeMasking * SmithMasking(Cosine, Alpha);
        const FVector3f Fresnel = Schlick(Specular, glm::dot(ToEye, Half));
        return {Diffuse * (Cosine / Pi), Fresnel * Compensation * (Distribution * Masking / (4 * CosineToEye))};
    }

    float Pdf(const FVector3f& ToLight) const
    {
        const float Cosine = glm::dot(Frame.Normal, ToLight);
        if (Cosine <= 0)
            return 0;
        const FVector3f Half = glm::normalize(ToEye + ToLight);
        const float Glossy =
            EyeMasking * GgxDistribution(std::max(glm::dot(Frame.Normal, Half), 0.0f), Alpha) / (4 * CosineToEye);
        return SpecularChance * Glossy + (1 - SpecularChance) * Cosine / Pi;
    }

    struct FChoice {
        FVector3f Direction;
        FVector3f Weight;
        float Pdf;
        // Of the weight, what the glossy lobe gave.
        FVector3f GlossyShare;
    };

    // The glossy lobe alone, by its visible normals: the weight is what the lobe reflects over the density of that
    // choice, and the density given is the mixture's, which weighs the lights that the way meets against their
    // samples here.
    std::optional<FChoice> SampleGlossy(FVector2f U) const
    {
        if (SpecularChance <= 0)
            return std::nullopt;
        const FVector3f Half = Frame.ToWorld(SampleVisibleNormal(Frame.ToLocal(ToEye), Alpha, U));
        const FVector3f Direction = glm::reflect(-ToEye, Half);
        const float Cosine = glm::dot(Frame.Normal, Direction);
        if (Cosine <= 0)
            return std::nullopt;
        const float Glossy =
            EyeMasking * GgxDistribution(std::max(glm::dot(Frame.Normal, Half), 0.0f), Alpha) / (4 * CosineToEye);
        const float Chance = Pdf(Direction);
        if (!(Glossy > 0) || !(Chance > 0))
            return std::nullopt;
        const FVector3f Weight = Evaluate(Direction).second / Glossy;
        if (Largest(Weight) <= 0 || !Math::IsFinite(Weight))
            return std::nullopt;
        return FChoice{Direction, Weight, Chance, FVector3f(1)};
    }

    std::optional<FChoice> Sample(float Lobe, FVector2f U) const
    {
        FVector3f Direction;
        if (Lobe < SpecularChance) {
            const FVector3f Half = Frame.ToWorld(SampleVisibleNormal(Frame.ToLocal(ToEye), Alpha, U));
            Direction = glm::reflect(-ToEye, Half);
        } else {
            const float Radius = std::sqrt(U.x);
            const FVector2f Turn = CosineAndSine(2 * Pi * U.y);
            Direction = Frame.ToWorld({Radius * Turn.x, Radius * Turn.y, std::sqrt(std::max(0.0f, 1 - U.x))});
        }
        const float Chance = Pdf(Direction);
        if (!(Chance > 0))
            return std::nullopt;
        const auto [DiffusePart, SpecularPart] = Evaluate(Direction);
        const FVector3f Sum = DiffusePart + SpecularPart;
        const FVector3f Weight = Sum / Chance;
        if (Largest(Weight) <= 0 || !Math::IsFinite(Weight))
            return std::nullopt;
        return FChoice{Direction, Weight, Chance, SpecularPart / glm::max(Sum, 1e-30f)};
    }
};

struct PathTracer::FVertex {
    FVector3f Position;
    FLobes Lobes;
    // The chances of sampling each window from here; none where no window lies in front.
    const WindowSampler::FWeights* Windows = nullptr;
    // On the ground outside, which sees the open sky: the sky is sampled over all of it instead of through windows.
    bool bOpen = false;
    // The path ends here, so the light sampled here is all the light that it finds of each source.
    bool bEnds = false;

    // The density with which the surface's own choice of direction would find a light, which shares it.
    float ChoicePdf(const FVector3f& Direction) const { return bEnds ? 0 : Lobes.Pdf(Direction); }

    FVector3f OriginTowards(const FVector3f& Direction) const
    {
        const FVector3f& Normal = Lobes.GeometricNormal;
        return TraceScene::Offset(Position, glm::dot(Normal, Direction) >= 0 ? Normal : -Normal);
    }
};

FTraceEnvironment FTraceEnvironment::Of(const FScene& Scene, const TraceScene& Traced, float DaylightScale)
{
    FTraceEnvironment Environment;
    Environment.ToSun = Math::SafeNormal(-FVector3f(Scene.Sun.Direction), 0);
    const float SineSquared = std::sin(SunHalfAngle) * std::sin(SunHalfAngle);
    Environment.SunCosine = std::sqrt(1 - SineSquared);
    const FVector3f SunLight = Photometry::SunLight(Scene.Sun);
    if (Environment.ToSun.z > 0 && Math::IsFinite(SunLight))
        Environment.SunRadiance = SunLight * (Pi * DaylightScale / (2 * Pi * OneMinusCosine(SineSquared)));
    Environment.SunSpecular = std::max(Scene.Sun.Emission.SpecularScale, 0.0f);
    const FVector3f SkyLight = Photometry::SkyLight(Scene.Sky);
    Environment.SkyLight = Math::IsFinite(SkyLight) ? SkyLight * DaylightScale : FVector3f(0);
    Environment.Panorama = Traced.GetSkyTexture();
    Environment.SeenSkyTint =
        Environment.Panorama ? Traced.GetSkyTint() : glm::max(Scene.Sky.GetColoredIntensity(), NightSky);
    Environment.GroundHeight = Traced.GetGroundHeight();
    Environment.GroundAlbedo = Photometry::GroundAlbedo;
    return Environment;
}

FTraceEnvironment FTraceEnvironment::Uniform(const FVector3f& Radiance)
{
    return {.SkyLight = Radiance, .SeenSkyTint = Radiance, .bGround = false, .bUniform = true};
}

FVector3f FTraceEnvironment::GetSkyLight(const FVector3f& Direction) const
{
    if (bUniform)
        return SkyLight;
    if (Direction.z <= 0)
        return GroundAlbedo * SkyLight;
    return SkyLight * SkyShape(Direction.z);
}

FVector3f FTraceEnvironment::GetSeenSky(const FVector3f& Direction) const
{
    if (bUniform)
        return SkyLight;
    if (Panorama) {
        const FVector2f Place(std::atan2(Direction.y, Direction.x) / (2 * Pi) + 0.5f,
                              std::acos(std::clamp(Direction.z, -1.0f, 1.0f)) / Pi);
        const FVector3f Stored = Panorama->Sample(Place, 0);
        return FVector3f(Colors::SrgbToLinear(Stored.r), Colors::SrgbToLinear(Stored.g),
                         Colors::SrgbToLinear(Stored.b)) *
               SeenSkyTint;
    }
    const float Low = 1 - std::clamp(Direction.z, 0.0f, 1.0f);
    return glm::mix(Zenith, Horizon, Low * Low * Low * Low) * SeenSkyTint;
}

PathTracer::PathTracer(const TraceScene& InScene, const FTraceEnvironment& InEnvironment, FPathSettings InSettings)
    : Scene(InScene), Environment(InEnvironment), Settings(InSettings), Windows(InScene.GetWindows())
{
    const bool bSun = Largest(Environment.SunRadiance) > 0;
    const bool bLamps = Settings.bLamps && !Scene.GetLamps().empty();
    const bool bWindows = !Environment.bUniform && !Windows.IsEmpty() && Largest(Environment.SkyLight) > 0;
    for (const FLampBeam& Lamp : Scene.GetLamps()) {
        LampTable.X.push_back(Lamp.Position.x);
        LampTable.Y.push_back(Lamp.Position.y);
        LampTable.Z.push_back(Lamp.Position.z);
        LampTable.AxisX.push_back(Lamp.Axis.x);
        LampTable.AxisY.push_back(Lamp.Axis.y);
        LampTable.AxisZ.push_back(Lamp.Axis.z);
        LampTable.ReachSquared.push_back(Lamp.Reach * Lamp.Reach);
        LampTable.ConeScale.push_back(Lamp.ConeScale);
        LampTable.ConeOffset.push_back(Lamp.ConeOffset);
        LampTable.Flat.push_back(Lamp.bFlat ? 1.0f : 0.0f);
        LampTable.RadiusSquared.push_back(Lamp.SourceRadius * Lamp.SourceRadius);
        LampTable.Luminance.push_back(Luminance(Lamp.Strength));
    }
    const float Kinds = static_cast<float>(bSun + bLamps + bWindows);
    if (Kinds > 0)
        OneOf = {bSun / Kinds, bLamps / Kinds, bWindows / Kinds};
}

// A path on its way: where it goes, what it carries, and what its last bounce was like.
struct PathTracer::FPath {
    FVector3f Origin;
    FVector3f Direction;
    // The angle that the ray's footprint spans, in radians.
    float Spread;
    FVector3f Throughput{1};
    // Nothing but glass passed yet, and nothing but mirrors and glass.
    bool bFromEye = true;
    bool bMirrored = true;
    bool bGuided = false;
    // Of the last bounce: where, and the density of its choice of direction (0 for a mirror).
    FVector3f LastPoint;
    float LastPdf = 0;
    FLightChances LastChances;
    // Lights with their own specular scale scale the glossy share of what a bounce sees of them.
    FVector3f GlossyShare{0};
    // Of what the path carries beyond its first surface, the share that the glossy lobe there reflected.
    FVector3f FirstGlossyShare{0};
    // The chances of sampling each window at the last bounce, for the sky that the path may see ahead, which window
    // sampling also finds; they last until the path meets its next surface.
    const WindowSampler::FWeights* LastWindows = nullptr;
    // The last bounce was on the ground, which samples the whole sky.
    bool bLastOpen = false;
    float Travelled = 0;
    float RoughnessFloor = 0;
    int Bounces = 0;
    int Panes = 0;
    // The first pane from the eye has been met, and what it reflects followed apart.
    bool bPaneSplit = false;
    // A reflection off a pane followed apart, which chooses by their shares at the panes that it meets before its next
    // surface; and a path that always chooses so.
    bool bChoosesAtPanes = false;
    bool bAlwaysChoosesAtPanes = false;
    // Seen through the first pane: the surface met next lends the pixel its depth, so that what shows through a
    // window is smoothed apart from the sky beside it, and a dark frame behind the glass takes no light of the sky.
    bool bSeenThroughPane = false;
    // Whether the path may read the cache; and when it only looks for where it would read a cache of the cell
    // size, the place it found.
    bool bReadCache = true;
    float SurveyCell = 0;
    // Of the light of one sample that has bounced; what the cache gathers is an average, and is cut where it is read.
    float Brightest = Infinity;
    // The cache holds the light that reaches a surface by bouncing, and leaves the light that comes straight from
    // its source, which may be sharp or glossy, to the paths that read it.
    bool bSampleLights = true;
    std::optional<LightCache::FPlace> Place;
    FPathSample Result;

    FVector3f Scaled(float SpecularScale) const { return 1.0f + GlossyShare * (SpecularScale - 1); }

    // On from the surface along the way that its lobes chose, which the path takes once in Chance: what it carries
    // is divided by that. Chances are those with which the lights were sampled there, against which the way on is
    // weighed; beyond, no surface is smoother than RoughnessFloor.
    void GoOn(const FVertex& Vertex, const FLobes::FChoice& Choice, float Chance, const FLightChances& Chances,
              float InRoughnessFloor)
    {
        Throughput *= Choice.Weight / Chance;
        Direction = Choice.Direction;
        Origin = Vertex.OriginTowards(Direction);
        LastPoint = Vertex.Position;
        LastPdf = Choice.Pdf;
        LastChances = Chances;
        GlossyShare = Choice.GlossyShare;
        if (Bounces == 1)
            FirstGlossyShare = Choice.GlossyShare;
        LastWindows = Vertex.Windows;
        bLastOpen = Vertex.bOpen;
        Spread += std::sqrt(Vertex.Lobes.Alpha) * 0.25f;
        RoughnessFloor = InRoughnessFloor;
        bFromEye = false;
        bMirrored = false;
        Panes = 0;
        bChoosesAtPanes = false;
    }

    // Light of the first surface is direct; beyond it, it is bounced and cut to the brightest that one sample may
    // bring.
    void Add(const FVector3f& Light)
    {
        if (!Math::IsFinite(Light))
            return;
        if (Bounces < 2) {
            Result.Radiance += Light;
            return;
        }
        const FVector3f Bounced = Limited(Light, Brightest);
        Result.Radiance += Bounced;
        Result.Indirect += Bounced;
        Result.GlossyIndirect += Bounced * FirstGlossyShare;
    }
};

FPathSample PathTracer::Trace(FVector3f Origin, FVector3f Direction, float Spread, TraceSampler& Sampler) const
{
    FPath Path{.Origin = Origin, .Direction = Direction, .Spread = Spread, .LastPoint = Origin};
    Path.Brightest = Settings.Brightest;
    while (Step(Path, Sampler))
        ;
    return Path.Result;
}

std::optional<LightCache::FPlace> PathTracer::FindCachePlace(FVector3f Origin, FVector3f Direction, float Spread,
                                                             float CellSize, TraceSampler& Sampler) const
{
    FPath Path{.Origin = Origin, .Direction = Direction, .Spread = Spread, .LastPoint = Origin};
    Path.SurveyCell = CellSize;
    while (Step(Path, Sampler))
        ;
    return Path.Place;
}

FVector3f PathTracer::Gather(const LightCache::FPlace& Place, TraceSampler& Sampler) const
{
    FSurfacePoint White;
    White.Position = Place.Position;
    White.Normal = White.GeometricNormal = Place.Normal;
    White.Albedo = FVector3f(1);
    // As the second surface of a path from the eye, beyond which paths are as rough as they get.
    FPath Path{.Spread = 0.05f, .bFromEye = false, .bMirrored = false, .bGuided = true, .LastPoint = Place.Position};
    Path.RoughnessFloor = RoughestAfterBounce;
    Path.Bounces = 1;
    Path.bReadCache = false;
    Path.bSampleLights = false;
    FVertex Vertex{Place.Position, FLobes(White, Place.Normal, 1)};
    Vertex.bOpen = Place.bOpen;
    WeighWindows(Vertex);
    if (Bounce(Path, Vertex, Sampler, 0))
        while (Step(Path, Sampler))
            ;
    return Path.Result.Radiance;
}

FVector3f PathTracer::LightFrom(FVector3f Place, FVector3f Direction, TraceSampler& Sampler) const
{
    // As a ray that has bounced, so that the sky it meets lights as the sky does, but from no surface: the window
    // that it may see is found by this ray alone.
    FPath Path{.Origin = Place,
               .Direction = Direction,
               .Spread = 0.05f,
               .bFromEye = false,
               .bMirrored = false,
               .bGuided = true,
               .LastPoint = Place};
    Path.RoughnessFloor = RoughestAfterBounce;
    Path.bReadCache = false;
    // What the light from a direction brings is summed over many, so one way at each pane is enough.
    Path.bAlwaysChoosesAtPanes = true;
    while (Step(Path, Sampler))
        ;
    return Path.Result.Radiance;
}

bool PathTracer::Step(FPath& Path, TraceSampler& Sampler) const
{
    const std::optional<FSurfacePoint> Hit = Scene.Intersect(
        Path.Origin, Path.Direction, Infinity, Path.bFromEye ? TraceScene::ERay::Camera : TraceScene::ERay::Bounce,
        Path.Spread, Path.Travelled);
    float GroundDistance = Infinity;
    if (Environment.bGround && Path.Direction.z < 0 && Path.Origin.z > Environment.GroundHeight)
        GroundDistance = (Environment.GroundHeight - Path.Origin.z) / Path.Direction.z;
    // Where a floor lies on the ground, the floor shows.
    const bool bGround = GroundDistance < (Hit ? Hit->Distance - 0.05f : Infinity);
    const float Segment = bGround ? GroundDistance : Hit ? Hit->Distance : Infinity;

    if (!Path.bMirrored && Settings.bLamps)
        if (const auto [Light, Lamp] = LampsMet(Path.LastPoint, Path.Origin, Path.Direction, Segment,
                                                !bGround && Hit && Hit->Material && Hit->Material->bGlows, Path.LastPdf,
                                                Path.LastChances.Lamp);
            Lamp)
            Path.Add(Path.Throughput * Light * Path.Scaled(Scene.GetLampSpecular()[*Lamp]));
    if (!Hit && !bGround) {
        Miss(Path);
        return false;
    }

    const FSurfacePoint Point = bGround ? Ground(Path, GroundDistance) : *Hit;
    // A path beyond its first bounce is likely to read the cache here once the surface is weighed.
    if (Cache && Path.bReadCache && Path.SurveyCell <= 0 && Path.Bounces >= 1 && Path.LastPdf > 0)
        Cache->Prefetch(Point.Position, Point.Normal);
    Path.Travelled += Point.Distance;
    if (Point.bBackFace)
        return false;
    if (Settings.bLamps)
        Path.Add(Path.Throughput * Point.Glow);

    if (Point.Material && Point.Material->IsGlass())
        if (const std::optional<bool> bGoesOn = PassGlass(Path, Point, Sampler))
            return *bGoesOn;

    FVertex Vertex{Point.Position, FLobes(Point, -Path.Direction, Path.RoughnessFloor)};
    Vertex.bOpen = bGround;
    WeighWindows(Vertex);
    if (Path.bSeenThroughPane) {
        Path.bSeenThroughPane = false;
        if (Path.Travelled - Path.Result.Depth < NearBehindPane)
            Path.Result.Depth = Path.Travelled;
    }
    if (!Path.bGuided) {
        Path.bGuided = true;
        Path.Result.Albedo = Vertex.Lobes.Diffuse + Schlick(Vertex.Lobes.Specular, Vertex.Lobes.CosineToEye);
        Path.Result.DiffuseAlbedo = Vertex.Lobes.Diffuse;
        Path.Result.Normal = Point.Normal;
        Path.Result.Depth = Path.Travelled;
    }
    return Bounce(Path, Vertex, Sampler, Point.Distance);
}

void PathTracer::Miss(FPath& Path) const
{
    if (Path.bMirrored) {
        Path.Add(Path.Throughput * Environment.GetSeenSky(Path.Direction));
        return;
    }
    const float WindowPdf = Path.Direction.z <= 0 ? 0
                            : Path.bLastOpen      ? Path.Direction.z / Pi
                            : Path.LastWindows    ? Windows.Pdf(Path.LastPoint, Path.Direction, *Path.LastWindows)
                                                  : 0;
    const float SkyWeight = Path.LastPdf > 0 ? PowerHeuristic(Path.LastPdf, WindowPdf * Path.LastChances.Window) : 1;
    Path.Add(Path.Throughput * Environment.GetSkyLight(Path.Direction) * SkyWeight);
    if (Path.LastPdf > 0 && Largest(Environment.SunRadiance) > 0 &&
        glm::dot(Path.Direction, Environment.ToSun) >= Environment.SunCosine) {
        const float SunPdf = 1 / (2 * Pi * (1 - Environment.SunCosine));
        Path.Add(Path.Throughput * Environment.SunRadiance * Path.Scaled(Environment.SunSpecular) *
                 PowerHeuristic(Path.LastPdf, SunPdf * Path.LastChances.Sun));
    }
}

FSurfacePoint PathTracer::Ground(FPath& Path, float Distance) const
{
    FSurfacePoint Point;
    Point.Distance = Distance;
    Point.Position = Path.Origin + Path.Direction * Distance;
    Point.Position.z = Environment.GroundHeight;
    Point.Normal = Point.GeometricNormal = {0, 0, 1};
    Point.Albedo = Environment.GroundAlbedo;
    Point.bMatte = true;
    if (Path.bMirrored) {
        // The ground fades into the sky with distance.
        float Haze = Distance / (Distance + HazeDistance);
        Haze *= Haze;
        Path.Add(Path.Throughput * Environment.GetSeenSky(Path.Direction) * Haze);
        Path.Throughput *= 1 - Haze;
    }
    return Point;
}

std::optional<bool> PathTracer::PassGlass(FPath& Path, const FSurfacePoint& Point, TraceSampler& Sampler) const
{
    // What lies behind a pane is smoothed as part of the pane, for its reflections are noisy.
    if (!Path.bGuided) {
        Path.bGuided = true;
        Path.Result.Albedo = FVector3f(1);
        Path.Result.DiffuseAlbedo = FVector3f(1);
        Path.Result.Normal = Point.Normal;
        Path.Result.Depth = Path.Travelled;
    }
    const float Cosine = std::abs(glm::dot(Point.GeometricNormal, Path.Direction));
    const float Reflected = 0.04f + 0.96f * FifthPower(1 - Cosine);
    // The first pane that the eye sees through is a mirror, a window and a surface of its own colour, and each path
    // from the eye follows all three: choosing one, the few paths of a pixel that a pane reflects or shows lit would
    // speckle it, brightly so at night, when little else shows in the pane.
    if (Path.bFromEye && !Path.bPaneSplit && Path.SurveyCell <= 0) {
        Path.bPaneSplit = true;
        const auto FollowApart = [&](FPath& Apart) {
            Apart.Result = {.Depth = Path.Result.Depth};
            while (Step(Apart, Sampler))
                ;
            Path.Result.Radiance += Apart.Result.Radiance;
            Path.Result.Indirect += Apart.Result.Indirect;
            Path.Result.GlossyIndirect += Apart.Result.GlossyIndirect;
            return Apart.Result.Depth;
        };
        FPath Mirror = Path;
        Mirror.bChoosesAtPanes = true;
        Mirror.Throughput *= Reflected;
        Reflect(Mirror, Point);
        if (++Mirror.Bounces <= Settings.Bounces)
            FollowApart(Mirror);
        const float Own = (1 - Reflected) * Point.Alpha;
        const float Through = (1 - Reflected) * (1 - Point.Alpha);
        // A clear pane has no colour of its own to show: the path goes on through it.
        if (Own <= 0) {
            Path.bSeenThroughPane = true;
            Path.Throughput *= Through;
            Path.Origin = TraceScene::Offset(Point.Position, -Point.GeometricNormal);
            return ++Path.Panes <= MostPanes;
        }
        if (Through > 0) {
            FPath Beyond = Path;
            Beyond.Throughput *= Through;
            Beyond.Origin = TraceScene::Offset(Point.Position, -Point.GeometricNormal);
            Beyond.bSeenThroughPane = true;
            if (++Beyond.Panes <= MostPanes)
                Path.Result.Depth = FollowApart(Beyond);
        }
        Path.Throughput *= Own;
        return std::nullopt;
    }
    // The path follows what the pane reflects apart, by its share, and goes on with the rest through the pane or to
    // its colour. Chosen by its share, a lamp that either face of a window reflects, which no sample of the lamps
    // finds, came whole to one path in 25: a speck on every glossy floor and plain wall that sees a lamp in a window.
    // The reflection followed apart chooses at the panes that it meets before its next surface, so that panes facing
    // each other do not split it again and again.
    if (!Path.bChoosesAtPanes && !Path.bAlwaysChoosesAtPanes && Path.SurveyCell <= 0) {
        FPath Mirror = Path;
        Mirror.bChoosesAtPanes = true;
        Mirror.Throughput *= Reflected;
        Mirror.Result = {};
        Reflect(Mirror, Point);
        if (++Mirror.Bounces <= Settings.Bounces) {
            // The reflection's surfaces weigh the windows anew, and the path goes on with its last surface's weights.
            std::optional<WindowSampler::FWeights> Kept;
            if (Path.LastWindows)
                Kept = *Path.LastWindows;
            while (Step(Mirror, Sampler))
                ;
            if (Kept)
                std::swap(LastWindowWeights(), *Kept);
            Path.Result.Radiance += Mirror.Result.Radiance;
            Path.Result.Indirect += Mirror.Result.Indirect;
            Path.Result.GlossyIndirect += Mirror.Result.GlossyIndirect;
        }
        Path.Throughput *= 1 - Reflected;
        if (Sampler.Next1D() >= 1 - Point.Alpha)
            return std::nullopt;
        Path.Origin = TraceScene::Offset(Point.Position, -Point.GeometricNormal);
        return ++Path.Panes <= MostPanes;
    }
    const float Choice = Sampler.Next1D();
    // The rest shows the pane's own colour, as a surface.
    if (Choice >= Reflected + (1 - Reflected) * (1 - Point.Alpha))
        return std::nullopt;
    if (Choice < Reflected) {
        Reflect(Path, Point);
        return ++Path.Bounces <= Settings.Bounces;
    }
    Path.Origin = TraceScene::Offset(Point.Position, -Point.GeometricNormal);
    return ++Path.Panes <= MostPanes;
}

void PathTracer::Reflect(FPath& Path, const FSurfacePoint& Point) const
{
    Path.Direction = glm::reflect(Path.Direction, Point.GeometricNormal);
    Path.Origin = TraceScene::Offset(Point.Position, Point.GeometricNormal);
    Path.LastPoint = Point.Position;
    Path.LastPdf = 0;
    Path.GlossyShare = FVector3f(1);
    Path.LastWindows = nullptr;
    Path.bLastOpen = false;
    Path.bFromEye = false;
}

bool PathTracer::Bounce(FPath& Path, FVertex& Vertex, TraceSampler& Sampler, float Distance) const
{
    ++Path.Bounces;
    if (Path.Bounces == 2)
        Path.Result.FirstBounce = Distance;
    // Beyond the first bounce, the light of a path whose last bounce spread it wider than a cell comes from the
    // cache, as a matte surface of the same albedo reflects it.
    if (Path.bReadCache && Path.Bounces >= 2 && Path.LastPdf > 0) {
        const float Footprint = Distance * Distance / Path.LastPdf;
        if (Path.SurveyCell > 0 && Footprint > Path.SurveyCell * Path.SurveyCell) {
            Path.Place = {Vertex.Position, Vertex.Lobes.Frame.Normal, Vertex.bOpen};
            return false;
        }
        if (Cache && Path.SurveyCell <= 0 && Footprint > Cache->GetFootprint())
            if (const std::optional<FVector3f> Light = Cache->Find(Vertex.Position, Vertex.Lobes.Frame.Normal)) {
                // Nothing is cut here: the cache's light is an average, and the light sampled here is all that the
                // path brings, so neither leaves a speckle that cutting would remove, while cutting would darken
                // every surface that a sunny patch lights.
                const float Brightest = Path.Brightest;
                Path.Brightest = Infinity;
                Path.Add(Path.Throughput * SampleLights(Vertex, Sampler, Vertex.bOpen ? &Every : &AtCache));
                if (Vertex.Lobes.SpecularChance <= 0) {
                    Path.Add(Path.Throughput * Vertex.Lobes.Albedo * *Light);
                    return false;
                }
                // The cache holds what a matte surface reflects of the light around it. A glossy lobe reflects what
                // lies the mirror's way instead, which at a grazing angle is unlike the light around: a glossy floor
                // under a dark table mirrors the lit room. So the cache gives the diffuse lobe its light, and the
                // path follows the glossy lobe on, as often as its share, weighed against the lights sampled here.
                Path.Add(Path.Throughput * Vertex.Lobes.Diffuse * *Light);
                Path.Brightest = Brightest;
                const float Chance = Vertex.Lobes.SpecularChance;
                if (Sampler.Next1D() >= Chance || Path.Bounces > Settings.Bounces)
                    return false;
                const std::optional<FLobes::FChoice> Glossy = Vertex.Lobes.SampleGlossy(Sampler.Next2D());
                if (!Glossy)
                    return false;
                Path.GoOn(Vertex, *Glossy, Chance, Vertex.bOpen ? Every : AtCache, Path.RoughnessFloor);
                return true;
            }
    }
    // Every kind of light is sampled at the first surface and on the ground, whose light of sun and sky comes in
    // through the windows as the first bounce of the surfaces that see it; at a place where the cache is gathered
    // the path that reads it samples each kind by itself.
    const FLightChances* Each = Path.Bounces == 1 || Vertex.bOpen ? &Every : Path.bSampleLights ? nullptr : &AtCache;
    Vertex.bEnds = Path.Bounces > Settings.Bounces;
    if (Path.bSampleLights)
        Path.Add(Path.Throughput * SampleLights(Vertex, Sampler, Each));
    Path.bSampleLights = true;
    if (Path.Bounces > Settings.Bounces)
        return false;

    const float Lobe = Sampler.Next1D();
    const std::optional<FLobes::FChoice> Choice = Vertex.Lobes.Sample(Lobe, Sampler.Next2D());
    if (!Choice)
        return false;
    Path.GoOn(Vertex, *Choice, 1, Each ? *Each : OneOf, RoughestAfterBounce);

    if (Path.Bounces >= 3) {
        const float Survival = std::min(Largest(Path.Throughput), 0.95f);
        if (Sampler.Next1D() >= Survival)
            return false;
        Path.Throughput /= Survival;
    }
    return true;
}

void PathTracer::WeighWindows(FVertex& Vertex) const
{
    WindowSampler::FWeights& Weights = LastWindowWeights();
    if (!Vertex.bOpen && OneOf.Window > 0 && Windows.Weigh(Vertex.Position, Vertex.Lobes.Frame.Normal, Weights))
        Vertex.Windows = &Weights;
}

void PathTracer::WeighLightsAtCache(std::span<const LightCache::FPlace> Places)
{
    // The light of each kind that white matte surfaces at some of the places receive.
    constexpr std::size_t MostPlaces = 1 << 16;
    const std::size_t Step = std::max<std::size_t>(Places.size() / MostPlaces, 1);
    const std::size_t Count = Places.size() / Step;
    const FVector3f Found = tbb::parallel_reduce(
        tbb::blocked_range<std::size_t>(0, Count, 256), FVector3f(0),
        [&](const tbb::blocked_range<std::size_t>& Range, FVector3f Sum) {
            FSurfacePoint White;
            White.Albedo = FVector3f(1);
            for (std::size_t Index = Range.begin(); Index < Range.end(); ++Index) {
                const LightCache::FPlace& Place = Places[Index * Step];
                White.Position = Place.Position;
                White.Normal = White.GeometricNormal = Place.Normal;
                FVertex Vertex{Place.Position, FLobes(White, Place.Normal, 1)};
                WeighWindows(Vertex);
                TraceSampler Sampler(static_cast<std::uint32_t>(Index) ^ 0x1B873593U, 0);
                Sum += FVector3f(Luminance(SampleSun(Vertex, Sampler, 1)), Luminance(SampleLamp(Vertex, Sampler, 1)),
                                 Luminance(SampleWindows(Vertex, Sampler, 1)));
            }
            return Sum;
        },
        std::plus<>());
    // A kind that brings a good share of the light gets a sample at every place; one that brings less, a sample as
    // often as its share asks, but never so seldom that its rare samples speckle.
    constexpr float FullShare = 0.25f;
    constexpr float Seldomest = 0.1f;
    const float Total = Found.x + Found.y + Found.z;
    if (!(Total > 0) || !std::isfinite(Total))
        return;
    const auto Chance = [&](float Kind, float Light) {
        return Kind > 0 ? std::clamp(Light / (FullShare * Total), Seldomest, 1.0f) : 0;
    };
    AtCache = {Chance(OneOf.Sun, Found.x), Chance(OneOf.Lamp, Found.y), Chance(OneOf.Window, Found.z)};
}

FVector3f PathTracer::SampleLights(const FVertex& Vertex, TraceSampler& Sampler, const FLightChances* Each) const
{
    // Each kind by itself, as often as its chance.
    if (Each) {
        const auto Sampled = [&](float Chance) { return Chance >= 1 || (Chance > 0 && Sampler.Next1D() < Chance); };
        FVector3f Sum(0);
        if (Sampled(Each->Sun))
            Sum += SampleSun(Vertex, Sampler, Each->Sun);
        if (Sampled(Each->Lamp))
            Sum += SampleLamp(Vertex, Sampler, Each->Lamp);
        if (Sampled(Each->Window))
            Sum += SampleWindows(Vertex, Sampler, Each->Window);
        return Sum;
    }
    const float Pick = Sampler.Next1D();
    if (Pick < OneOf.Sun)
        return SampleSun(Vertex, Sampler, OneOf.Sun);
    if (Pick < OneOf.Sun + OneOf.Lamp)
        return SampleLamp(Vertex, Sampler, OneOf.Lamp);
    if (OneOf.Window > 0)
        return SampleWindows(Vertex, Sampler, OneOf.Window);
    return FVector3f(0);
}

FVector3f PathTracer::SampleSun(const FVertex& Vertex, TraceSampler& Sampler, float Chance) const
{
    const FVector2f U = Sampler.Next2D();
    if (Largest(Environment.SunRadiance) <= 0)
        return FVector3f(0);
    const FVector3f Direction = SampleCone(Environment.ToSun, 1 - Environment.SunCosine, U);
    const auto [DiffusePart, SpecularPart] = Vertex.Lobes.Evaluate(Direction);
    if (Largest(DiffusePart + SpecularPart) <= 0)
        return FVector3f(0);
    const float Through = Scene.Transmittance(Vertex.OriginTowards(Direction), Direction, Infinity);
    if (Through <= 0)
        return FVector3f(0);
    const float SunPdf = Chance / (2 * Pi * (1 - Environment.SunCosine));
    return (DiffusePart + SpecularPart * Environment.SunSpecular) * Environment.SunRadiance *
           (Through * PowerHeuristic(SunPdf, Vertex.ChoicePdf(Direction)) / SunPdf);
}

FVector3f PathTracer::LampRadiance(std::size_t Lamp, const FVector3f& Point) const
{
    // The sphere is as bright as it must be to give the viewport's light on a surface that faces it.
    const FLampBeam& Beam = Scene.GetLamps()[Lamp];
    const float Squared = std::max(Math::SizeSquared(Point - Beam.Position), 1e-4f);
    const float Radius = Beam.SourceRadius;
    const FVector3f Light = Beam.GetLightAt(Point);
    return Squared > Radius * Radius ? Light * (Squared / (Radius * Radius)) : Light;
}

float PathTracer::LampWeights(const FVector3f& Point, std::vector<float>& Weights) const
{
    // Each lamp's luminance at the point, by the falloff of FLampBeam::GetLightAt, worked out for several lamps at a
    // time.
    const FLampTable& Table = LampTable;
    const std::size_t Count = Table.Luminance.size();
    Weights.resize(Count);
    // In three passes, each of which the processor works out for several lamps at once: the square root, which the
    // compiler keeps to one lamp at a time, has a pass of its own.
    constexpr std::size_t Lanes = 4;
    std::array<float, TraceScene::MostLamps + Lanes> Squared;
    std::array<float, TraceScene::MostLamps + Lanes> Along;
    std::array<float, TraceScene::MostLamps + Lanes> Root;
    const std::size_t Padded = (Count + Lanes - 1) / Lanes * Lanes;
    {
        const float* __restrict const PlaceX = Table.X.data();
        const float* __restrict const PlaceY = Table.Y.data();
        const float* __restrict const PlaceZ = Table.Z.data();
        const float* __restrict const AxisX = Table.AxisX.data();
        const float* __restrict const AxisY = Table.AxisY.data();
        const float* __restrict const AxisZ = Table.AxisZ.data();
        float* __restrict const Distance = Squared.data();
        float* __restrict const Dot = Along.data();
        for (std::size_t Lamp = 0; Lamp < Count; ++Lamp) {
            const float X = Point.x - PlaceX[Lamp];
            const float Y = Point.y - PlaceY[Lamp];
            const float Z = Point.z - PlaceZ[Lamp];
            Distance[Lamp] = std::max(X * X + Y * Y + Z * Z, 1e-4f);
            Dot[Lamp] = X * AxisX[Lamp] + Y * AxisY[Lamp] + Z * AxisZ[Lamp];
        }
        for (std::size_t Lamp = Count; Lamp < Padded; ++Lamp)
            Distance[Lamp] = 1;
    }
    for (std::size_t Lamp = 0; Lamp < Padded; Lamp += Lanes)
        _mm_storeu_ps(&Root[Lamp], _mm_sqrt_ps(_mm_loadu_ps(&Squared[Lamp])));
    {
        const float* __restrict const Distance = Squared.data();
        const float* __restrict const Dot = Along.data();
        const float* __restrict const Length = Root.data();
        const float* __restrict const ReachSquared = Table.ReachSquared.data();
        const float* __restrict const ConeScale = Table.ConeScale.data();
        const float* __restrict const ConeOffset = Table.ConeOffset.data();
        const float* __restrict const Flat = Table.Flat.data();
        const float* __restrict const RadiusSquared = Table.RadiusSquared.data();
        const float* __restrict const Strength = Table.Luminance.data();
        float* __restrict const Out = Weights.data();
        for (std::size_t Lamp = 0; Lamp < Count; ++Lamp)
            Out[Lamp] =
                Strength[Lamp] * FLampBeam::Falloff(Distance[Lamp], Dot[Lamp] / Length[Lamp], ReachSquared[Lamp],
                                                    ConeScale[Lamp], ConeOffset[Lamp], Flat[Lamp], RadiusSquared[Lamp]);
    }
    float Sum = 0;
    for (float& Weight : Weights)
        Weight = Sum += Weight;
    return Sum;
}

namespace {

// Of a sphere as seen from a point: the density of choosing a direction within it, uniformly, and the cone's
// 1 minus cosine; the whole sphere of directions from inside.
std::pair<float, float> ConeOf(const FVector3f& Point, const FLampBeam& Beam)
{
    const float Squared = Math::SizeSquared(Beam.Position - Point);
    const float Radius = Beam.SourceRadius * Beam.SourceRadius;
    if (Squared <= Radius)
        return {1 / (4 * Pi), 2};
    const float OneMinusCos = OneMinusCosine(Radius / Squared);
    return {1 / (2 * Pi * OneMinusCos), OneMinusCos};
}

// The distance to the sphere's surface along a ray, from inside or out.
std::optional<float> HitSphere(const FVector3f& Origin, const FVector3f& Direction, const FVector3f& Centre,
                               float Radius)
{
    const FVector3f Towards = Centre - Origin;
    const float Along = glm::dot(Towards, Direction);
    const float Aside = Math::SizeSquared(Towards) - Along * Along;
    if (Aside > Radius * Radius)
        return std::nullopt;
    const float Half = std::sqrt(Radius * Radius - Aside);
    const float Near = Along - Half;
    const float Far = Along + Half;
    if (Near > 0)
        return Near;
    if (Far > 0)
        return Far;
    return std::nullopt;
}

} // namespace

FVector3f PathTracer::SampleLamp(const FVertex& Vertex, TraceSampler& Sampler, float LampChance) const
{
    const float Pick = Sampler.Next1D();
    const FVector2f U = Sampler.Next2D();
    if (Scene.GetLamps().empty() || !Settings.bLamps)
        return FVector3f(0);
    thread_local std::vector<float> Weights;
    const float Sum = LampWeights(Vertex.Position, Weights);
    if (!(Sum > 0))
        return FVector3f(0);
    const std::size_t Lamp =
        std::min<std::size_t>(std::ranges::upper_bound(Weights, Pick * Sum) - Weights.begin(), Weights.size() - 1);
    const float Chance = (Weights[Lamp] - (Lamp > 0 ? Weights[Lamp - 1] : 0)) / Sum;
    const FLampBeam& Beam = Scene.GetLamps()[Lamp];
    const auto [ConePdf, OneMinusCos] = ConeOf(Vertex.Position, Beam);
    const FVector3f Axis = Math::SafeNormal(Beam.Position - Vertex.Position, 0);
    const FVector3f Direction = OneMinusCos >= 2 || glm::dot(Axis, Axis) == 0 ? SampleCone(FVector3f(0, 0, 1), 2, U)
                                                                              : SampleCone(Axis, OneMinusCos, U);
    const auto [DiffusePart, SpecularPart] = Vertex.Lobes.Evaluate(Direction);
    const FVector3f Reflected = DiffusePart + SpecularPart * Scene.GetLampSpecular()[Lamp];
    if (Largest(Reflected) <= 0)
        return FVector3f(0);
    const FVector3f Origin = Vertex.OriginTowards(Direction);
    const float Distance = HitSphere(Origin, Direction, Beam.Position, Beam.SourceRadius).value_or(0);
    const float Through = Distance > 0 ? Scene.TransmittanceToLamp(Origin, Direction, Distance) : 0;
    if (Through <= 0)
        return FVector3f(0);
    const float LightPdf = LampChance * Chance * ConePdf;
    return Reflected * LampRadiance(Lamp, Vertex.Position) *
           (Through * PowerHeuristic(LightPdf, Vertex.ChoicePdf(Direction)) / LightPdf);
}

std::pair<FVector3f, std::optional<std::size_t>> PathTracer::LampsMet(const FVector3f& From, const FVector3f& Origin,
                                                                      const FVector3f& Direction, float Length,
                                                                      bool bPastGlow, float BsdfPdf,
                                                                      float LampChance) const
{
    const std::vector<FLampBeam>& Lamps = Scene.GetLamps();
    std::optional<std::size_t> Nearest;
    float NearestDistance = bPastGlow ? Infinity : Length;
    for (std::size_t Lamp = 0; Lamp < Lamps.size(); ++Lamp)
        if (const auto Distance = HitSphere(Origin, Direction, Lamps[Lamp].Position, Lamps[Lamp].SourceRadius);
            Distance && *Distance < NearestDistance) {
            Nearest = Lamp;
            NearestDistance = *Distance;
        }
    if (!Nearest)
        return {FVector3f(0), std::nullopt};
    // A lamp within its glowing bulb or shade shines through it, as lamp sampling sees it.
    const float Through = NearestDistance > Length ? Scene.TransmittanceToLamp(Origin, Direction, NearestDistance) : 1;
    if (Through <= 0)
        return {FVector3f(0), std::nullopt};
    const FVector3f Light = LampRadiance(*Nearest, From) * Through;
    if (BsdfPdf <= 0)
        return {Light, Nearest};
    thread_local std::vector<float> Weights;
    const float Sum = LampWeights(From, Weights);
    if (!(Sum > 0))
        return {Light, Nearest};
    const float Chance = (Weights[*Nearest] - (*Nearest > 0 ? Weights[*Nearest - 1] : 0)) / Sum;
    return {Light * PowerHeuristic(BsdfPdf, LampChance * Chance * ConeOf(From, Lamps[*Nearest]).first), Nearest};
}

FVector3f PathTracer::SampleWindows(const FVertex& Vertex, TraceSampler& Sampler, float Chance) const
{
    const float Pick = Sampler.Next1D();
    const FVector2f U = Sampler.Next2D();
    if (Vertex.bOpen && Largest(Environment.SkyLight) > 0 && !Environment.bUniform)
        return SampleOpenSky(Vertex, U, Chance);
    if (!Vertex.Windows)
        return FVector3f(0);
    const FVector3f Direction = Windows.Sample(Vertex.Position, *Vertex.Windows, Pick, U);
    // Below the horizon lies the ground, whose light the path finds where it meets it.
    if (Direction.z <= 0)
        return FVector3f(0);
    const auto [DiffusePart, SpecularPart] = Vertex.Lobes.Evaluate(Direction);
    if (Largest(DiffusePart + SpecularPart) <= 0)
        return FVector3f(0);
    const float WindowPdf = Chance * Windows.Pdf(Vertex.Position, Direction, *Vertex.Windows);
    if (!(WindowPdf > 0))
        return FVector3f(0);
    const float Through = Scene.Transmittance(Vertex.OriginTowards(Direction), Direction, Infinity);
    if (Through <= 0)
        return FVector3f(0);
    return (DiffusePart + SpecularPart) * Environment.GetSkyLight(Direction) *
           (Through * PowerHeuristic(WindowPdf, Vertex.ChoicePdf(Direction)) / WindowPdf);
}

FVector3f PathTracer::SampleOpenSky(const FVertex& Vertex, FVector2f U, float Chance) const
{
    // By the cosine over the sky above.
    const float Radius = std::sqrt(U.x);
    const FVector2f Turn = CosineAndSine(2 * Pi * U.y);
    const FVector3f Direction(Radius * Turn.x, Radius * Turn.y, std::sqrt(std::max(0.0f, 1 - U.x)));
    const float SkyPdf = Chance * Direction.z / Pi;
    if (!(SkyPdf > 0))
        return FVector3f(0);
    const auto [DiffusePart, SpecularPart] = Vertex.Lobes.Evaluate(Direction);
    if (Largest(DiffusePart + SpecularPart) <= 0)
        return FVector3f(0);
    const float Through = Scene.Transmittance(Vertex.OriginTowards(Direction), Direction, Infinity);
    if (Through <= 0)
        return FVector3f(0);
    return (DiffusePart + SpecularPart) * Environment.GetSkyLight(Direction) *
           (Through * PowerHeuristic(SkyPdf, Vertex.ChoicePdf(Direction)) / SkyPdf);
}
