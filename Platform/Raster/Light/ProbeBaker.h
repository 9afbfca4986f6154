#pragma once

#include "Platform/Raster/Light/LampShadow.h"
#include "Platform/Raster/Light/ProbeField.h"
#include "Platform/Raster/Light/RayScene.h"

#include <stop_token>

// All that bounced light depends on. None of it changes, so another thread may work on it.
struct FLightingSetup {
    std::shared_ptr<const RayScene> Scene;
    FBox3f Bounds;
    std::vector<FLamp> Lamps;
    FSunLight Sun;
    FLightEmission Sky;
};

// The light that an empty scene has everywhere.
FProbeLight OpenAirLight(const FSunLight& Sun, const FLightEmission& Sky);

// Finds the light at the probes with rays. Each round adds a bounce and lowers the noise.
class ProbeBaker {
public:
    explicit ProbeBaker(FLightingSetup InSetup);

    // Uses all processors. After a stop the baker is of no further use.
    void RunRound(const std::stop_token& Stop);
    FProbeField GetField() const;

private:
    // Daylight and lamplight are kept apart, because the eye adapts to the one only.
    struct FLightPair {
        FProbeLight Day{0};
        FProbeLight Lamps{0};
    };

    struct FProbe {
        // What comes straight from the sky and from directly lit surfaces, summed over the rounds.
        FLightPair DirectSum;
        FLightPair Bounced;
        bool bBuried = false;
        // Nothing stands between it and the next probe along X, Y and Z.
        glm::bvec3 bLinked{false};
    };

    void Survey(int Index);
    void Gather(int Index);
    FVector3f SunAt(const FVector3f& Point, const FVector3f& Normal) const;
    FVector3f LampsAt(const FVector3f& Point, const FVector3f& Normal) const;
    template <class T>
    void Diffuse(std::vector<T>& Values, int Times) const;
    void FillBuried(std::vector<FProbeLight>& Light) const;

    FLightingSetup Setup;
    FProbeField Field;
    std::vector<FProbe> Probes;
    // The result of the rounds so far.
    std::vector<FLightPair> Known;
    int Rounds = 0;
};
