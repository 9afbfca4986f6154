#pragma once

#include "Platform/Core/Color.h"
#include "Platform/Core/Math.h"

#include <QPainterPath>

#include <string_view>

class QPainter;

// A box with rounded corners, filled, with its outline drawn inside.
struct FBrush {
    // A radius that makes the short sides half circles.
    static constexpr double Round = 1e6;

    // From names of the style sheet: FBrush::Themed("Raised", "Outline", "PanelRadius").
    static FBrush Themed(std::string_view Fill, std::string_view Outline = "Clear", std::string_view Radius = {});

    QPainterPath GetShape(const QRectF& Area) const;
    void Paint(QPainter& Painter, const QRectF& Area) const;

    FLinearColor Fill = Colors::Transparent;
    FLinearColor Outline = Colors::Transparent;
    // Top left, top right, bottom right, bottom left.
    FVector4 Radii{0};
    double OutlineWidth = 1;
};
