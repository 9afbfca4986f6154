#include "Platform/Raster/Light/BouncedLight.h"

void BouncedLight::ShowOpenAir(const FSunLight& Sun, const FLightEmission& Sky)
{
    FProbeField Open{FBox3f()};
    std::ranges::fill(Open.Light, OpenAirLight(Sun, Sky));
    Show(std::move(Open));
    bBaked = false;
}

void BouncedLight::StartBaking(FLightingSetup Setup, float Quality)
{
    constexpr int FewestRounds = 3;
    const int Rounds = FewestRounds + std::clamp(Math::RoundToInt(Quality), 1, 10);
    // A rough field is better than none, but would be a flicker after a good one.
    const int FirstShown = bBaked ? Rounds : FewestRounds;
    StopBaking();
    Worker = std::jthread([=, this, Setup = std::move(Setup)](const std::stop_token& Stop) {
        ProbeBaker Baker(Setup);
        for (int Round = 1; Round <= Rounds; ++Round) {
            Baker.RunRound(Stop);
            if (Stop.stop_requested())
                return;
            if (Round != FirstShown && Round != Rounds)
                continue;
            FProbeField Result = Baker.GetField();
            const std::scoped_lock Lock(Mutex);
            Ready = std::move(Result);
            bFinished = Round == Rounds;
        }
    });
}

void BouncedLight::StopBaking()
{
    Worker = {};
    Ready.reset();
    bFinished = false;
}

bool BouncedLight::TakeResult(bool bWait)
{
    if (bWait && Worker.joinable())
        Worker.join();
    const std::scoped_lock Lock(Mutex);
    if (!Ready)
        return false;
    Show(*std::exchange(Ready, {}));
    bBaked = true;
    if (bFinished)
        Worker = {};
    return true;
}

void BouncedLight::SetUniforms(GlProgram& Program) const
{
    Program.Set("ProbeLight", *LightTexture);
    Program.Set("ProbePlanes", *PlaneTexture);
    Program.Set("ProbeOrigin", Field->Origin);
    Program.Set("ProbeStep", Field->Step);
    Program.Set("LastProbe", Field->Counts - 1);
    Program.Set("PlaneRange", Field->GetPlaneRange());
}

FVector3f BouncedLight::GetLightAround(const FVector3f& Point) const
{
    const FIntVector Nearest(
        glm::clamp((Point - Field->Origin) / Field->Step + 0.5f, FVector3f(0), FVector3f(Field->Counts - 1)));
    const int Seen = Field->FindProbe(Point);
    return LightOnSurface(Field->Light[Seen >= 0 ? Seen : Field->IndexOf(Nearest)], {});
}

void BouncedLight::Show(FProbeField NewField)
{
    Field = std::move(NewField);
    std::vector<glm::u8vec4> Planes;
    for (const FProbeField::FPlanes& OfProbe : Field->Planes)
        for (const FVector4f& Plane : OfProbe)
            Planes.emplace_back(glm::round((Plane + 1.0f) * 127.0f));
    const FIntVector Extent = Field->Counts * FIntVector(3, 1, 1);
    LightTexture.emplace(GL_TEXTURE_3D, GlFormats::Float4, Extent, GL_NEAREST, Field->Light.data());
    PlaneTexture.emplace(GL_TEXTURE_3D, GlFormats::Bytes, Extent, GL_NEAREST, Planes.data());
}
