#pragma once

#include "Platform/Core/Math.h"

#include <QString>

#include <gmock/gmock.h>

// How our values appear in a failed expectation.
inline void PrintTo(const QString& Text, std::ostream* Stream)
{
    *Stream << '"' << Text.toStdString() << '"';
}

namespace glm {

template <length_t N, class T>
void PrintTo(const vec<N, T>& Vector, std::ostream* Stream)
{
    for (length_t Index = 0; Index < N; ++Index)
        *Stream << (Index == 0 ? "(" : ", ") << Vector[Index];
    *Stream << ')';
}

} // namespace glm

// EXPECT_THAT(Vector, IsNear(FVector(1, 2, 3), 0.01))
MATCHER_P2(IsNear, Expected, Tolerance, "")
{
    return Math::IsNearlyEqual(arg, Expected, Tolerance);
}

auto IsNear(const auto& Expected)
{
    return IsNear(Expected, Math::KindaSmallNumber);
}
