#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

// The world is left-handed and in centimetres: X forward, Y right, Z up. Vectors start at zero.
using FVector = glm::dvec3;
using FVector2D = glm::dvec2;
using FVector4 = glm::dvec4;
using FVector2f = glm::vec2;
using FVector3f = glm::vec3;
using FVector4f = glm::vec4;
using FIntPoint = glm::ivec2;
using FIntVector = glm::ivec3;
using FQuat = glm::dquat;

// Starts as the identity. M[0], M[1] and M[2] are the axes and M[3] the translation, so the sixteen numbers are
// those of a row-vector matrix read row by row. Products are GLM's: `B * A` applies A first.
using FMatrix = glm::dmat4;

namespace Math {

inline constexpr double Pi = std::numbers::pi;
inline constexpr double SmallNumber = 1e-8;
inline constexpr double KindaSmallNumber = 1e-4;

inline constexpr FVector Forward{1, 0, 0};
inline constexpr FVector Right{0, 1, 0};
inline constexpr FVector Up{0, 0, 1};

inline bool IsNearlyZero(double Value, double Tolerance = SmallNumber)
{
    return std::abs(Value) <= Tolerance;
}

inline bool IsNearlyEqual(double A, double B, double Tolerance = SmallNumber)
{
    return IsNearlyZero(A - B, Tolerance);
}

// Component by component.
template <glm::length_t N, class T>
bool IsNearlyEqual(const glm::vec<N, T>& A, const glm::vec<N, T>& B, double Tolerance = KindaSmallNumber)
{
    return glm::all(glm::lessThanEqual(glm::abs(A - B), glm::vec<N, T>(static_cast<T>(Tolerance))));
}

template <glm::length_t N, class T>
bool IsNearlyZero(const glm::vec<N, T>& Vector, double Tolerance = KindaSmallNumber)
{
    return IsNearlyEqual(Vector, glm::vec<N, T>(0), Tolerance);
}

template <glm::length_t N, class T>
bool IsFinite(const glm::vec<N, T>& Vector)
{
    return !glm::any(glm::isnan(Vector)) && !glm::any(glm::isinf(Vector));
}

template <glm::length_t N, class T>
T SizeSquared(const glm::vec<N, T>& Vector)
{
    return glm::dot(Vector, Vector);
}

// The unit vector, or zero when the squared length is not above the tolerance.
template <glm::length_t N, class T>
glm::vec<N, T> SafeNormal(const glm::vec<N, T>& Vector, double Tolerance = SmallNumber)
{
    const T Squared = SizeSquared(Vector);
    return Squared > Tolerance ? Vector / std::sqrt(Squared) : glm::vec<N, T>(0);
}

// The level direction of a vector.
inline FVector SafeNormal2D(const FVector& Vector)
{
    return SafeNormal(FVector(Vector.x, Vector.y, 0));
}

inline double Cross(const FVector2D& A, const FVector2D& B)
{
    return A.x * B.y - A.y * B.x;
}

// Towards zero. NaN gives 0 and what is out of range the nearest int, so any number from outside is safe.
inline int TruncateToInt(double Value)
{
    using Limits = std::numeric_limits<int>;
    return std::isnan(Value) ? 0 : static_cast<int>(glm::clamp<double>(Value, Limits::min(), Limits::max()));
}

// Halves go up, also below zero: -0.5 gives 0.
inline int RoundToInt(double Value)
{
    return TruncateToInt(std::floor(Value + 0.5));
}

// Into [0, 1]; NaN stays NaN.
inline float Saturate(float Value)
{
    return std::clamp(Value, 0.0f, 1.0f);
}

// The nearest multiple of Step, halves up; a step of 0 snaps nothing.
inline double GridSnap(double Value, double Step)
{
    return Step == 0 ? Value : std::floor(Value / Step + 0.5) * Step;
}

// Degrees, into [0, 360).
inline double ClampAxis(double Angle)
{
    const double Rest = std::fmod(Angle, 360.0);
    return Rest < 0 ? std::fmod(Rest + 360, 360.0) : Rest;
}

// Degrees, into (-180, 180].
inline double NormalizeAxis(double Angle)
{
    const double Clamped = ClampAxis(Angle);
    return Clamped > 180 ? Clamped - 360 : Clamped;
}

inline FVector TransformPosition(const FMatrix& Matrix, const FVector& Position)
{
    return FVector(Matrix * FVector4(Position, 1));
}

inline FVector TransformVector(const FMatrix& Matrix, const FVector& Vector)
{
    return FVector(Matrix * FVector4(Vector, 0));
}

// The inverse, or the identity when there is none.
inline FMatrix SafeInverse(const FMatrix& Matrix)
{
    return std::isnormal(glm::determinant(Matrix)) ? glm::inverse(Matrix) : FMatrix(1);
}

} // namespace Math
