#pragma once

#include "Platform/Raster/Light/LampShadow.h"
#include "Platform/Raster/Light/ProbeField.h"
#include "Platform/Raster/Light/RayScene.h"

#include <functional>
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

// Finds the light at the probes with rays. Each round holds the light of every bounce and lowers the noise of the
// light that comes straight from its source.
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

    // Where a ray of the last round ended: the probe whose light its surface gives back, or -1.
    struct FBounceRay {
        int Near = -1;
        FVector3f Direction{0};
        FVector3f Albedo{0};
        FVector3f Normal{0};
    };

    struct FProbe {
        // What comes straight from the sky and from directly lit surfaces, summed over the rounds.
        FLightPair DirectSum;
        bool bBuried = false;
        // Nothing stands between it and the next probe along X, Y and Z.
        glm::bvec3 bLinked{false};
    };

    void Survey(int Index);
    void Gather(int Index);
    // The light of one more bounce off what the rays of the last round met, lit as Light says.
    FLightPair BounceAt(int Index, const std::vector<FLightPair>& Light) const;
    // The light of the last round's rays followed through every bounce, from Start on.
    std::vector<FLightPair> Settle(const std::vector<FLightPair>& Direct, std::vector<FLightPair> Start,
                                   const std::stop_token& Stop);
    void ForEachProbe(const std::stop_token& Stop, const std::function<void(int)>& Work) const;
    FVector3f SunAt(const FVector3f& Point, const FVector3f& Normal) const;
    FVector3f LampsAt(const FVector3f& Point, const FVector3f& Normal) const;
    template <class T>
    void Diffuse(std::vector<T>& Values, int Times) const;
    void FillBuried(std::vector<FProbeLight>& Light) const;

    FLightingSetup Setup;
    FProbeField Field;
    std::vector<FProbe> Probes;
    std::vector<FBounceRay> Rays;
    // The result of the rounds so far.
    std::vector<FLightPair> Known;
    int Rounds = 0;
};
