#include "Platform/Trace/PathTracer.h"

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float Infinity = std::numeric_limits<float>::infinity();
// The sun's disk is drawn a little larger than it is, for shadows with a soft edge.
constexpr float SunHalfAngle = 0.5f * Pi / 180;
constexpr FVector3f NightSky{0.01f, 0.014f, 0.03f};
constexpr FVector3f Zenith{0.16f, 0.33f, 0.80f};
constexpr FVector3f Horizon{0.80f, 0.90f, 1.05f};
constexpr float HazeDistance = 9000;
// Glass passed between two surfaces; beyond that a path is lost between panes.
constexpr int MostPanes = 32;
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

// Uniformly within the cone around the axis, given 1 minus the cosine of its half angle.
FVector3f SampleCone(const FVector3f& Axis, float OneMinusCos, FVector2f U)
{
    const float Cosine = 1 - U.x * OneMinusCos;
    const float Sine = std::sqrt(std::max(0.0f, 1 - Cosine * Cosine));
    const float Turn = 2 * Pi * U.y;
    return FFrame(Axis).ToWorld({Sine * std::cos(Turn), Sine * std::sin(Turn), Cosine});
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
    const float Turn = 2 * Pi * U.y;
    const float T1 = Radius * std::cos(Turn);
    const float Mix = 0.5f * (1 + Stretched.z);
    const float T2 = (1 - Mix) * std::sqrt(std::max(0.0f, 1 - T1 * T1)) + Mix * Radius * std::sin(Turn);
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

// The sky's brightness by height, as a share of what a level surface gets on average from all of it.
float SkyShape(float Height)
{
    const auto Brightness = [](float Z) {
        const float Low = 1 - std::clamp(Z, 0.0f, 1.0f);
        return Luminance(glm::mix(Zenith, Horizon, Low * Low * Low * Low));
    };
    static const float Mean = [&] {
        constexpr int Steps = 1024;
        float Sum = 0;
        for (int Step = 0; Step < Steps; ++Step) {
            const float Z = (static_cast<float>(Step) + 0.5f) / Steps;
            Sum += Brightness(Z) * 2 * Z / Steps;
        }
        return Sum;
    }();
    return Brightness(Height) / Mean;
}

} // namespace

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

    FLobes(const FSurfacePoint& Point, const FVector3f& InToEye, float RoughnessFloor)
        : Frame(Point.Normal),
          GeometricNormal(Point.GeometricNormal),
          ToEye(InToEye),
          CosineToEye(std::max(glm::dot(Point.Normal, InToEye), 1e-4f)),
          Diffuse(Point.GetDiffuse()),
          Specular(Point.GetSpecular()),
          Alpha(std::max(Point.Roughness, RoughnessFloor) * std::max(Point.Roughness, RoughnessFloor))
    {
        const FVector2f Parts = GlossyAlbedo::Get().At(CosineToEye, Alpha);
        const float Single = std::max(Parts.x + Parts.y, 1e-3f);
        Compensation = 1.0f + Specular * (1 / Single - 1);
        const FVector3f Reflected = glm::min((Specular * Parts.x + Parts.y) * Compensation, 1.0f);
        Diffuse *= 1.0f - Reflected;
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
        const float Masking = SmithMasking(CosineToEye, Alpha) * SmithMasking(Cosine, Alpha);
        const FVector3f Fresnel = Schlick(Specular, glm::dot(ToEye, Half));
        return {Diffuse * (Cosine / Pi), Fresnel * Compensation * (Distribution * Masking / (4 * CosineToEye))};
    }

    float Pdf(const FVector3f& ToLight) const
    {
        const float Cosine = glm::dot(Frame.Normal, ToLight);
        if (Cosine <= 0)
            return 0;
        const FVector3f Half = glm::normalize(ToEye + ToLight);
        const float Glossy = SmithMasking(CosineToEye, Alpha) *
                             GgxDistribution(std::max(glm::dot(Frame.Normal, Half), 0.0f), Alpha) / (4 * CosineToEye);
        return SpecularChance * Glossy + (1 - SpecularChance) * Cosine / Pi;
    }

    struct FChoice {
        FVector3f Direction;
        FVector3f Weight;
        float Pdf;
        // Of the weight, what the glossy lobe gave.
        FVector3f GlossyShare;
    };

    std::optional<FChoice> Sample(float Lobe, FVector2f U) const
    {
        FVector3f Direction;
        if (Lobe < SpecularChance) {
            const FVector3f Half = Frame.ToWorld(SampleVisibleNormal(Frame.ToLocal(ToEye), Alpha, U));
            Direction = glm::reflect(-ToEye, Half);
        } else {
            const float Radius = std::sqrt(U.x);
            const float Turn = 2 * Pi * U.y;
            Direction =
                Frame.ToWorld({Radius * std::cos(Turn), Radius * std::sin(Turn), std::sqrt(std::max(0.0f, 1 - U.x))});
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
    : Scene(InScene), Environment(InEnvironment), Settings(InSettings)
{
    const bool bSun = Largest(Environment.SunRadiance) > 0;
    const bool bLamps = !Scene.GetLamps().empty();
    const bool bWindows = !Environment.bUniform && !Scene.GetPortals().empty() && Largest(Environment.SkyLight) > 0;
    const float Kinds = static_cast<float>(bSun + bLamps + bWindows);
    if (Kinds > 0)
        OneOf = {bSun / Kinds, bLamps / Kinds, bWindows / Kinds};
}

FPathSample PathTracer::Trace(FVector3f Origin, FVector3f Direction, float Spread, TraceSampler& Sampler) const
{
    FPathSample Result;
    FVector3f Throughput(1);
    // Nothing but glass passed yet, and nothing but mirrors and glass.
    bool bFromEye = true;
    bool bMirrored = true;
    bool bGuided = false;
    // Of the last bounce: where, and the density of its choice of direction (0 for a mirror).
    FVector3f LastPoint = Origin;
    float LastPdf = 0;
    FLightChances LastChances;
    FVector3f GlossyShare(0);
    // Lights with their own specular scale scale the glossy share of what a bounce sees of them.
    const auto Scaled = [&](float SpecularScale) { return 1.0f + GlossyShare * (SpecularScale - 1); };
    // The density with which window sampling would have chosen the way since the last bounce.
    float WindowPdf = 0;
    float Travelled = 0;
    float RoughnessFloor = 0;
    int Bounces = 0;
    int Panes = 0;

    const auto Add = [&](const FVector3f& Light) {
        if (!Math::IsFinite(Light))
            return;
        if (Bounces < 2) {
            Result.Radiance += Light;
            return;
        }
        const FVector3f Bounced = Limited(Light, Settings.Brightest);
        Result.Radiance += Bounced;
        Result.Indirect += Bounced;
    };

    for (;;) {
        const std::optional<FSurfacePoint> Hit =
            Scene.Intersect(Origin, Direction, Infinity, bFromEye ? TraceScene::ERay::Camera : TraceScene::ERay::Bounce,
                            Spread, Travelled);
        float GroundDistance = Infinity;
        if (Environment.bGround && Direction.z < 0 && Origin.z > Environment.GroundHeight)
            GroundDistance = (Environment.GroundHeight - Origin.z) / Direction.z;
        // Where a floor lies on the ground, the floor shows.
        const bool bGround = GroundDistance < (Hit ? Hit->Distance - 0.05f : Infinity);
        const float Segment = bGround ? GroundDistance : Hit ? Hit->Distance : Infinity;

        if (!bMirrored)
            if (const auto [Light, Lamp] =
                    LampsMet(LastPoint, Origin, Direction, Segment,
                             !bGround && Hit && Hit->Material && Hit->Material->bGlows, LastPdf, LastChances.Lamp);
                Lamp)
                Add(Throughput * Light * Scaled(Scene.GetLampSpecular()[*Lamp]));
        if (!Hit && !bGround) {
            if (bMirrored) {
                Add(Throughput * Environment.GetSeenSky(Direction));
                break;
            }
            const float SkyWeight = LastPdf > 0 ? PowerHeuristic(LastPdf, WindowPdf * LastChances.Window) : 1;
            Add(Throughput * Environment.GetSkyLight(Direction) * SkyWeight);
            if (LastPdf > 0 && Largest(Environment.SunRadiance) > 0 &&
                glm::dot(Direction, Environment.ToSun) >= Environment.SunCosine) {
                const float SunPdf = 1 / (2 * Pi * (1 - Environment.SunCosine));
                Add(Throughput * Environment.SunRadiance * Scaled(Environment.SunSpecular) *
                    PowerHeuristic(LastPdf, SunPdf * LastChances.Sun));
            }
            break;
        }

        FSurfacePoint Point;
        if (bGround) {
            Point.Distance = GroundDistance;
            Point.Position = Origin + Direction * GroundDistance;
            Point.Position.z = Environment.GroundHeight;
            Point.Normal = Point.GeometricNormal = {0, 0, 1};
            Point.Albedo = Environment.GroundAlbedo;
            if (bMirrored) {
                // The ground fades into the sky with distance.
                float Haze = GroundDistance / (GroundDistance + HazeDistance);
                Haze *= Haze;
                Add(Throughput * Environment.GetSeenSky(Direction) * Haze);
                Throughput *= 1 - Haze;
            }
        } else {
            Point = *Hit;
        }
        Travelled += Point.Distance;

        const FTraceMaterial* Material = Point.Material;
        if (Point.bBackFace)
            break;
        Add(Throughput * Point.Glow);

        if (Material && Material->IsGlass()) {
            // What lies behind a pane is smoothed as part of the pane, for its reflections are noisy.
            if (!bGuided) {
                bGuided = true;
                Result.Albedo = FVector3f(1);
                Result.Normal = Point.Normal;
                Result.Depth = Travelled;
            }
            const float Cosine = std::abs(glm::dot(Point.GeometricNormal, Direction));
            const float Reflected = 0.04f + 0.96f * FifthPower(1 - Cosine);
            const float Choice = Sampler.Next1D();
            if (Choice < Reflected + (1 - Reflected) * (1 - Point.Alpha)) {
                if (Choice < Reflected) {
                    Direction = glm::reflect(Direction, Point.GeometricNormal);
                    Origin = TraceScene::Offset(Point.Position, Point.GeometricNormal);
                    LastPoint = Point.Position;
                    LastPdf = 0;
                    GlossyShare = FVector3f(1);
                    WindowPdf = 0;
                    bFromEye = false;
                    if (++Bounces > Settings.Bounces)
                        break;
                } else {
                    if (LastPdf > 0 && Scene.GetPortalArea() > 0 && !Environment.bUniform)
                        WindowPdf += Math::SizeSquared(Point.Position - LastPoint) /
                                     (std::max(Cosine, 1e-4f) * Scene.GetPortalArea());
                    Origin = TraceScene::Offset(Point.Position, -Point.GeometricNormal);
                    if (++Panes > MostPanes)
                        break;
                }
                continue;
            }
        }

        const FVertex Vertex{Point.Position, FLobes(Point, -Direction, RoughnessFloor)};
        if (!bGuided) {
            bGuided = true;
            Result.Albedo = Vertex.Lobes.Diffuse + Schlick(Vertex.Lobes.Specular, Vertex.Lobes.CosineToEye);
            Result.Normal = Point.Normal;
            Result.Depth = Travelled;
        }
        ++Bounces;
        Add(Throughput * SampleLights(Vertex, Sampler, Bounces == 1));
        if (Bounces > Settings.Bounces)
            break;

        const float Lobe = Sampler.Next1D();
        const std::optional<FLobes::FChoice> Choice = Vertex.Lobes.Sample(Lobe, Sampler.Next2D());
        if (!Choice)
            break;
        Throughput *= Choice->Weight;
        Direction = Choice->Direction;
        Origin = Vertex.OriginTowards(Direction);
        LastPoint = Point.Position;
        LastPdf = Choice->Pdf;
        LastChances = Bounces == 1 ? FLightChances{} : OneOf;
        GlossyShare = Choice->GlossyShare;
        WindowPdf = 0;
        Spread += std::sqrt(Vertex.Lobes.Alpha) * 0.25f;
        RoughnessFloor = RoughestAfterBounce;
        bFromEye = false;
        bMirrored = false;
        Panes = 0;

        if (Bounces >= 3) {
            const float Survival = std::min(Largest(Throughput), 0.95f);
            if (Sampler.Next1D() >= Survival)
                break;
            Throughput /= Survival;
        }
    }
    return Result;
}

FVector3f PathTracer::SampleLights(const FVertex& Vertex, TraceSampler& Sampler, bool bEvery) const
{
    if (bEvery)
        return SampleSun(Vertex, Sampler, 1) + SampleLamp(Vertex, Sampler, 1) + SampleWindows(Vertex, Sampler, 1);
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
           (Through * PowerHeuristic(SunPdf, Vertex.Lobes.Pdf(Direction)) / SunPdf);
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

float PathTracer::LampWeight(std::size_t Lamp, const FVector3f& Point) const
{
    return Luminance(Scene.GetLamps()[Lamp].GetLightAt(Point));
}

float PathTracer::LampWeights(const FVector3f& Point, std::vector<float>& Weights) const
{
    Weights.clear();
    float Sum = 0;
    for (std::size_t Lamp = 0; Lamp < Scene.GetLamps().size(); ++Lamp)
        Weights.push_back(Sum += LampWeight(Lamp, Point));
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
    if (Scene.GetLamps().empty())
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
           (Through * PowerHeuristic(LightPdf, Vertex.Lobes.Pdf(Direction)) / LightPdf);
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
    if (Environment.bUniform || Scene.GetPortals().empty())
        return FVector3f(0);
    const FPortal& Portal = Scene.PickPortal(Pick);
    const float Root = std::sqrt(U.x);
    const FVector3f Target = Portal.Corner + Portal.EdgeA * (Root * (1 - U.y)) + Portal.EdgeB * (Root * U.y);
    const FVector3f Direction = Math::SafeNormal(Target - Vertex.Position, 0);
    // Below the horizon lies the ground, which is not the sky.
    if (Direction.z <= 0)
        return FVector3f(0);
    const auto [DiffusePart, SpecularPart] = Vertex.Lobes.Evaluate(Direction);
    if (Largest(DiffusePart + SpecularPart) <= 0)
        return FVector3f(0);
    float WindowPdf = 0;
    const float Through =
        Scene.Transmittance(Vertex.OriginTowards(Direction), Direction, Infinity, &WindowPdf, Vertex.Position);
    if (Through <= 0 || !(WindowPdf > 0))
        return FVector3f(0);
    WindowPdf *= Chance;
    return (DiffusePart + SpecularPart) * Environment.GetSkyLight(Direction) *
           (Through * PowerHeuristic(WindowPdf, Vertex.Lobes.Pdf(Direction)) / WindowPdf);
}
