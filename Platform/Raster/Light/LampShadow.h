#pragma once

#include "Platform/Core/Box.h"
#include "Platform/Scene/Photometry.h"

class RayScene;

// How far a lamp's light gets in each direction, blurred by the size of its source. The directions are folded onto a
// square as an octahedron, straight down in the middle.
class LampShadow {
public:
    static constexpr int Size = 256;
    // The square goes on beyond its edges by this many texels, so the blur crosses no seam.
    static constexpr int Border = 8;
    // From -1..1 on the octahedron to a share of the whole map.
    static constexpr float Scale = (Size / 2.0f - Border) / Size;

    // Without a scene nothing is in the way.
    LampShadow(const FLampBeam& Beam, const RayScene* Scene);

    // Mean, deviation and greatest distance around each direction, as shares of the reach.
    const std::vector<glm::u16vec4>& GetTexels() const { return Texels; }
    // Around all that the lamp lights.
    const FBox3f& GetLitBounds() const { return LitBounds; }
    bool Reaches(const FVector3f& Point) const;

private:
    FVector3f Position;
    float Reach;
    std::vector<glm::u16vec4> Texels;
    FBox3f LitBounds;
};

// A lamp, ready to shade with.
struct FLamp {
    FLocalLight Light;
    FLampBeam Beam;
    std::shared_ptr<const LampShadow> Shadow;
};
