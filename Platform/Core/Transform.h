#pragma once

#include "Platform/Core/Math.h"

// A rotation in degrees: roll first, then pitch, then yaw. Positive yaw turns X towards Y, positive pitch turns X
// towards Z, and positive roll turns Y towards minus Z.
struct FRotator {
    double Pitch = 0;
    double Yaw = 0;
    double Roll = 0;

    // Euler angles as the editors show them: X is roll, Y pitch, Z yaw.
    static FRotator FromEuler(const FVector& Euler) { return {Euler.y, Euler.z, Euler.x}; }
    static FRotator FromQuat(const FQuat& Rotation);
    // The rotation without roll that turns X into the direction.
    static FRotator FromDirection(const FVector& Direction);

    FVector Euler() const { return {Roll, Pitch, Yaw}; }
    FQuat Quaternion() const;
    FRotator GetNormalized() const;

    FVector RotateVector(const FVector& Vector) const { return Quaternion() * Vector; }
    FVector GetForwardVector() const { return RotateVector(Math::Forward); }
    FVector GetRightVector() const { return RotateVector(Math::Right); }
    FVector GetUpVector() const { return RotateVector(Math::Up); }

    bool operator==(const FRotator&) const = default;
};

// Scale, then rotation, then translation.
struct FTransform {
    FQuat Rotation{1, 0, 0, 0};
    FVector Translation{0};
    FVector Scale3D{1};

    // A mirrored matrix gives a negative X scale; an axis without length gives a scale of zero.
    static FTransform FromMatrix(const FMatrix& Matrix);

    FMatrix ToMatrix() const;
    FRotator Rotator() const { return FRotator::FromQuat(Rotation); }
    bool IsFinite() const;

    FVector TransformVector(const FVector& Vector) const { return Rotation * (Scale3D * Vector); }
    FVector TransformPosition(const FVector& Position) const { return TransformVector(Position) + Translation; }
    // An axis that is scaled to nothing comes back as 0.
    FVector InverseTransformVector(const FVector& Vector) const;
    FVector InverseTransformPosition(const FVector& Position) const;

    // This transform, then Parent: where a child with this relative transform lies in the world.
    FTransform Then(const FTransform& Parent) const;
    // The reverse of Then: the relative transform that puts a child of Parent here.
    FTransform RelativeTo(const FTransform& Parent) const;

    bool operator==(const FTransform&) const = default;
};
