#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Math.h"

#include <vector>

// What is in the foreground group is never hidden by the world.
enum class EDepthGroup { World, Foreground };

struct FLine {
    FVector Start{0};
    FVector End{0};
    FLinearColor Color;
    // In centimetres. No line is drawn thinner than one pixel.
    float Thickness = 0;
    EDepthGroup DepthGroup = EDepthGroup::World;
    // Thickness is in pixels. Such a line without length is a dot.
    bool bScreenSpace = false;

    bool operator==(const FLine&) const = default;
};

// Lines that stay until their time is up.
class FLineBatch {
public:
    // In seconds; a line with no life time stays until the next flush.
    void Add(const FLine& Line, float LifeTime = 0);
    void Flush();
    void Age(float DeltaSeconds);

    const std::vector<FLine>& GetLines() const { return Lines; }

private:
    std::vector<FLine> Lines;
    std::vector<float> SecondsLeft;
};
