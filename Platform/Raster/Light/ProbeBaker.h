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

// The eye adapts to the daylight of the room that it stands in, and sees every other room in that light, as a
// photograph does: a dim room seen through a doorway stays dim.
struct FEyeAdaptation {
    // For an eye at the point.
    static FEyeAdaptation At(const FProbeField& Field, const FVector3f& Eye);
    bool IsNear(const FEyeAdaptation& Other) const;

    // The factor on daylight in the eye's room.
    float Scale = 1;
    // From 0 in the open air to 1 in a room. Outdoors there is no room to adapt to, and each room is shown as an eye
    // that stood in it would see it.
    float Indoors = 0;
};

// Sums the field's parts into its Light, for the eye.
void AdaptField(FProbeField& Field, const FEyeAdaptation& Eye);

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
        // Of the rays so far, those that went upwards and those of them that reached the sky.
        int RaysUp = 0;
        int RaysToSky = 0;
        // Nothing stands between it and the next probe along X, Y and Z.
        glm::bvec3 bLinked{false};
    };

    void Survey(int Index);
    void Gather(int Index);
    FVector3f SunAt(const FVector3f& Point, const FVector3f& Normal) const;
    FVector3f LampsAt(const FVector3f& Point, const FVector3f& Normal) const;
    template <class T>
    void Diffuse(std::vector<T>& Values, int Times) const;
    template <class T>
    void FillBuried(std::vector<T>& Values) const;

    FLightingSetup Setup;
    FProbeField Field;
    std::vector<FProbe> Probes;
    // The result of the rounds so far.
    std::vector<FLightPair> Known;
    int Rounds = 0;
};
