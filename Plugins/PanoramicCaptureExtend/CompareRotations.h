#pragma once

#include "Platform/Core/Transform.h"

#include <array>

// A rotation for row vectors: row i is where the i-th axis goes (X forward, Y right, Z up), so a direction v turns
// into v times the matrix, and in A * B the rotation A comes first.
struct FRowRotation {
    std::array<FVector, 3> Rows{FVector(1, 0, 0), FVector(0, 1, 0), FVector(0, 0, 1)};

    // With the sines and cosines of the angles in degrees, as a rotator's matrix is always built.
    static FRowRotation Of(const FRotator& Rotator);

    FVector Apply(const FVector& Direction) const
    {
        return Direction.x * Rows[0] + Direction.y * Rows[1] + Direction.z * Rows[2];
    }
    FRowRotation Inverse() const;
    // Keeps the roll also where the pitch is 90 degrees.
    FRotator ToRotator() const;

    // This rotation first, then Next.
    FRowRotation operator*(const FRowRotation& Next) const;
};

// The turns of the three compare passes of a panorama cut: the first is a yaw of 45 degrees, the others turn that
// on its side in two ways, so that between them every seam of the cube's faces falls inside a face of some pass.
namespace CompareRotations {

const FRowRotation& Get(int Pass);

} // namespace CompareRotations
