#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Reflection.h"

enum class ELineStyle : std::uint8_t { Solid, Dashed };
BOOST_DESCRIBE_ENUM(ELineStyle, Solid, Dashed)

// One line of the plan.
struct FLineProxyData {
    FVector2D Start{0};
    FVector2D End{0};
    FLinearColor Color = FLinearColor::FromSrgb({.B = 18, .G = 156, .R = 243});
    ELineStyle Style = ELineStyle::Solid;
    // Multiplied by the view's scale when it is drawn.
    double Width = 1;
    // Radians, for arcs only.
    double StartAngle = 0;
    double EndAngle = 0;
    double Angle = 0;
};
BOOST_DESCRIBE_STRUCT(FLineProxyData, (), ())

// An arc sweeps Angle from StartAngle when Direction is positive, else from EndAngle. It ignores Start and End.
struct FArcProxyData : FLineProxyData {
    double Direction = 1;
    FVector2D Center{0};
    double Radius = 100;
};
BOOST_DESCRIBE_STRUCT(FArcProxyData, (FLineProxyData), ())
