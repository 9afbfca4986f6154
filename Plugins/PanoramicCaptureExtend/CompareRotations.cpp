#include "Plugins/PanoramicCaptureExtend/CompareRotations.h"

#include <glm/gtc/quaternion.hpp>

namespace {

// The single-precision value of pi / 180, which the passes were made with.
constexpr double DegreeToRadian = 0.01745329238474369;

} // namespace

FRowRotation FRowRotation::Of(const FRotator& Rotator)
{
    const double SP = std::sin(Rotator.Pitch * DegreeToRadian), CP = std::cos(Rotator.Pitch * DegreeToRadian);
    const double SY = std::sin(Rotator.Yaw * DegreeToRadian), CY = std::cos(Rotator.Yaw * DegreeToRadian);
    const double SR = std::sin(Rotator.Roll * DegreeToRadian), CR = std::cos(Rotator.Roll * DegreeToRadian);
    return {{FVector(CP * CY, CP * SY, SP), FVector(SR * SP * CY - CR * SY, SR * SP * SY + CR * CY, -SR * CP),
             FVector(-(CR * SP * CY + SR * SY), CY * SR - CR * SP * SY, CR * CP)}};
}

FRowRotation FRowRotation::Inverse() const
{
    FRowRotation Result;
    for (int Row = 0; Row < 3; ++Row)
        for (int Column = 0; Column < 3; ++Column)
            Result.Rows[Row][Column] = Rows[Column][Row];
    return Result;
}

FRowRotation FRowRotation::operator*(const FRowRotation& Next) const
{
    return {{Next.Apply(Rows[0]), Next.Apply(Rows[1]), Next.Apply(Rows[2])}};
}

FRotator FRowRotation::ToRotator() const
{
    // The rows are the turned axes, which are the columns of the same rotation for column vectors.
    const glm::dmat3 Columns(glm::normalize(Rows[0]), glm::normalize(Rows[1]), glm::normalize(Rows[2]));
    return FRotator::FromQuat(glm::quat_cast(Columns));
}

const FRowRotation& CompareRotations::Get(int Pass)
{
    static const FRowRotation Turned = FRowRotation::Of({0, 45, 0});
    static const std::array<FRowRotation, 3> Passes{Turned, Turned * FRowRotation::Of({90, 180, 0}),
                                                    Turned * FRowRotation::Of({90, 180, 90})};
    return Passes[static_cast<std::size_t>(std::clamp(Pass, 0, 2))];
}
