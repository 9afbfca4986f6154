#pragma once

#include "Platform/Raster/Gl/GlProgram.h"
#include "Platform/Raster/Light/ProbeBaker.h"

#include <mutex>
#include <thread>

// The probe field in use, and the thread that bakes the next one.
class BouncedLight {
public:
    // Shows the light of the open air at once.
    void ShowOpenAir(const FSunLight& Sun, const FLightEmission& Sky);
    bool HasField() const { return Field.has_value(); }

    // The field in use stays until the new one is ready.
    void StartBaking(FLightingSetup Setup, float Quality);
    void StopBaking();
    bool IsBaking() const { return Worker.joinable(); }
    // Puts a field that has become ready to use. With bWait it waits for the final one.
    bool TakeResult(bool bWait);

    void SetUniforms(GlProgram& Program) const;
    // Averaged over all directions.
    FVector3f GetLightAround(const FVector3f& Point) const;

private:
    void Show(FProbeField NewField);

    std::optional<FProbeField> Field;
    bool bBaked = false;
    std::optional<GlTexture> LightTexture;
    std::optional<GlTexture> PlaneTexture;

    std::mutex Mutex;
    std::optional<FProbeField> Ready;
    bool bFinished = false;
    std::jthread Worker;
};
