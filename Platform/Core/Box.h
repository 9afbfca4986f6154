#pragma once

#include "Platform/Core/Math.h"

// An axis-aligned box. It starts empty and grows around what is added; an empty box has no size and lies at zero.
template <class Vector>
struct AxisAlignedBox {
    Vector Min{0};
    Vector Max{0};
    bool bIsValid = false;

    AxisAlignedBox() = default;
    AxisAlignedBox(const Vector& InMin, const Vector& InMax) : Min(InMin), Max(InMax), bIsValid(true) {}

    static AxisAlignedBox Around(const auto& Points)
    {
        AxisAlignedBox Box;
        for (const auto& Point : Points)
            Box += Vector(Point);
        return Box;
    }

    AxisAlignedBox& operator+=(const Vector& Point) { return *this += AxisAlignedBox(Point, Point); }

    AxisAlignedBox& operator+=(const AxisAlignedBox& Other)
    {
        if (Other.bIsValid)
            *this = bIsValid ? AxisAlignedBox(glm::min(Min, Other.Min), glm::max(Max, Other.Max)) : Other;
        return *this;
    }

    Vector GetCenter() const { return (Min + Max) / Vector(2); }
    Vector GetSize() const { return Max - Min; }
    // Half the size.
    Vector GetExtent() const { return GetSize() / Vector(2); }

    AxisAlignedBox ExpandBy(typename Vector::value_type Margin) const
    {
        return bIsValid ? AxisAlignedBox(Min - Margin, Max + Margin) : *this;
    }

    // The surface counts as inside.
    bool Contains(const Vector& Point) const { return Intersects({Point, Point}); }

    bool Intersects(const AxisAlignedBox& Other) const
    {
        return bIsValid && Other.bIsValid && glm::all(glm::lessThanEqual(Min, Other.Max)) &&
               glm::all(glm::lessThanEqual(Other.Min, Max));
    }

    bool operator==(const AxisAlignedBox&) const = default;
};

using FBox = AxisAlignedBox<FVector>;
using FBox2D = AxisAlignedBox<FVector2D>;
using FBox3f = AxisAlignedBox<FVector3f>;

// The box around a transformed box.
inline FBox TransformBox(const FMatrix& Matrix, const FBox& Box)
{
    if (!Box.bIsValid)
        return Box;
    const FVector Centre = Math::TransformPosition(Matrix, Box.GetCenter());
    FVector Extent(0);
    for (int Axis = 0; Axis < 3; ++Axis)
        Extent += glm::abs(FVector(Matrix[Axis])) * Box.GetExtent()[Axis];
    return {Centre - Extent, Centre + Extent};
}
