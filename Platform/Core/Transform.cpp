#include "Platform/Core/Transform.h"

namespace {

FVector SafeReciprocal(const FVector& Scale)
{
    const auto Reciprocal = [](double Value) { return Math::IsNearlyZero(Value) ? 0 : 1 / Value; };
    return {Reciprocal(Scale.x), Reciprocal(Scale.y), Reciprocal(Scale.z)};
}

// A rotation under a mirroring parent: seen through the mirror, it turns the other way.
FQuat Mirrored(const FQuat& Rotation, const FVector& ParentScale)
{
    const FVector Signs = glm::mix(FVector(1), FVector(-1), glm::lessThan(ParentScale, FVector(0)));
    return FQuat(Rotation.w, FVector(Rotation.x, Rotation.y, Rotation.z) * Signs * (Signs.x * Signs.y * Signs.z));
}

} // namespace

FRotator FRotator::FromQuat(const FQuat& Rotation)
{
    const FVector X = Rotation * Math::Forward, Y = Rotation * Math::Right, Z = Rotation * Math::Up;
    // Looking straight up or down, yaw and roll are one turn; it is all given to yaw.
    constexpr double PoleTolerance = 1e-7;
    if (std::hypot(X.x, X.y) < PoleTolerance)
        return {std::copysign(90.0, X.z), glm::degrees(std::atan2(-Y.x, Y.y)), 0};
    FRotator Result = FromDirection(X);
    Result.Roll = glm::degrees(std::atan2(0.0 - Y.z, Z.z));
    return Result;
}

FRotator FRotator::FromDirection(const FVector& Direction)
{
    return {glm::degrees(std::atan2(Direction.z, std::hypot(Direction.x, Direction.y))),
            glm::degrees(std::atan2(Direction.y, Direction.x)), 0};
}

FQuat FRotator::Quaternion() const
{
    const auto Turn = [](double Degrees, const FVector& Axis) {
        return glm::angleAxis(glm::radians(std::fmod(Degrees, 360.0)), Axis);
    };
    return Turn(Yaw, Math::Up) * Turn(-Pitch, Math::Right) * Turn(-Roll, Math::Forward);
}

FRotator FRotator::GetNormalized() const
{
    return {Math::NormalizeAxis(Pitch), Math::NormalizeAxis(Yaw), Math::NormalizeAxis(Roll)};
}

FTransform FTransform::FromMatrix(const FMatrix& Matrix)
{
    FTransform Result{.Translation = FVector(Matrix[3])};
    glm::dmat3 Axes(Matrix);
    const bool bMirrored = glm::determinant(Axes) < 0;
    for (int Axis = 0; Axis < 3; ++Axis) {
        const double Sign = bMirrored && Axis == 0 ? -1 : 1;
        Result.Scale3D[Axis] = Sign * glm::length(Axes[Axis]);
        Axes[Axis] = Sign * Math::SafeNormal(Axes[Axis], 0);
    }
    // One flattened axis follows from the other two; with more, the rotation is lost.
    for (int Axis = 0; Axis < 3; ++Axis)
        if (Axes[Axis] == FVector(0))
            Axes[Axis] = glm::cross(Axes[(Axis + 1) % 3], Axes[(Axis + 2) % 3]);
    if (glm::determinant(Axes) > Math::SmallNumber)
        Result.Rotation = glm::normalize(glm::quat_cast(Axes));
    return Result;
}

FMatrix FTransform::ToMatrix() const
{
    FMatrix Matrix = glm::mat4_cast(Rotation);
    for (int Axis = 0; Axis < 3; ++Axis)
        Matrix[Axis] *= Scale3D[Axis];
    Matrix[3] = FVector4(Translation, 1);
    return Matrix;
}

bool FTransform::IsFinite() const
{
    return std::isfinite(glm::length(Rotation)) && Math::IsFinite(Translation) && Math::IsFinite(Scale3D);
}

FVector FTransform::InverseTransformVector(const FVector& Vector) const
{
    return (glm::conjugate(Rotation) * Vector) * SafeReciprocal(Scale3D);
}

FVector FTransform::InverseTransformPosition(const FVector& Position) const
{
    return InverseTransformVector(Position - Translation);
}

FTransform FTransform::Then(const FTransform& Parent) const
{
    return {Parent.Rotation * Mirrored(Rotation, Parent.Scale3D), Parent.TransformPosition(Translation),
            Scale3D * Parent.Scale3D};
}

FTransform FTransform::RelativeTo(const FTransform& Parent) const
{
    return {Mirrored(glm::conjugate(Parent.Rotation) * Rotation, Parent.Scale3D),
            Parent.InverseTransformPosition(Translation), Scale3D * SafeReciprocal(Parent.Scale3D)};
}
