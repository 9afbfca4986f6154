#include "ModuleBase/Element/Light/LightWires.h"

namespace {

using Math::Forward;
using Math::Right;
using Math::Up;

constexpr FColor ReachColor{.B = 255, .G = 255, .R = 200};
constexpr FColor SourceColor{.B = 0, .G = 239, .R = 231};
constexpr float Thickness = 1;
// A length or an angle below this is none.
constexpr double Negligible = 0.001;
constexpr FVector Origin{0};

// Draws in one colour. Lengths are in cm and angles in degrees.
class WirePen {
public:
    WirePen(std::vector<FLine>& InLines, FColor InColor) : Lines(InLines), Color(FLinearColor::FromSrgb(InColor)) {}

    void Line(const FVector& Start, const FVector& End) { Lines.push_back({Start, End, Color, Thickness}); }

    void Arc(const FVector& Centre, const FVector& A, const FVector& B, double From, double To, double Radius)
    {
        const int SidesOfCircle = std::clamp(Math::TruncateToInt(Radius / 4), 32, 64);
        const int Segments = Math::TruncateToInt(std::ceil(std::abs(To - From) * SidesOfCircle / 360));
        const auto PointAt = [&](int Index) {
            const double Angle = glm::radians(From + (To - From) * Index / Segments);
            return Centre + Radius * (A * std::cos(Angle) + B * std::sin(Angle));
        };
        for (int Index = 0; Index < Segments; ++Index)
            Line(PointAt(Index), PointAt(Index + 1));
    }

    void Sphere(double Radius)
    {
        Arc(Origin, Forward, Right, 0, 360, Radius);
        Arc(Origin, Forward, Up, 0, 360, Radius);
        Arc(Origin, Right, Up, 0, 360, Radius);
    }

    void Capsule(double Radius, double Length)
    {
        if (Length < Negligible)
            return Sphere(Radius);
        for (const FVector& Outwards : {Up, -Up}) {
            const FVector End = Outwards * (Length / 2);
            Arc(End, Forward, Right, 0, 360, Radius);
            Arc(End, Right, Outwards, 0, 180, Radius);
            Arc(End, Forward, Outwards, 0, 180, Radius);
        }
        for (const FVector& Side : {Forward, Right, -Forward, -Right})
            Line(Side * Radius + Up * (Length / 2), Side * Radius - Up * (Length / 2));
    }

    void Cone(double Length, double HalfAngle)
    {
        constexpr int Sides = 32;
        HalfAngle = std::clamp(HalfAngle, 0.0, 90.0);
        const double RimRadius = Length * std::sin(glm::radians(HalfAngle));
        const auto RimPoint = [&](int Index) {
            const double Turn = 2 * Math::Pi * Index / Sides;
            return FVector(Length * std::cos(glm::radians(HalfAngle)), RimRadius * std::sin(Turn),
                           RimRadius * std::cos(Turn));
        };
        for (int Index = 0; Index < Sides; ++Index) {
            Line(Origin, RimPoint(Index));
            Line(RimPoint(Index - 1), RimPoint(Index));
        }
        Arc(Origin, Forward, Up, -HalfAngle, HalfAngle, Length);
        Arc(Origin, Forward, Right, -HalfAngle, HalfAngle, Length);
    }

    void PanelWithDoors(const FVector2D& Size, double DoorLength, double DoorAngle)
    {
        constexpr FVector2D Corners[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
        const double Angle = glm::radians(std::clamp(DoorAngle, 0.0, 90.0));
        const auto CornerAt = [&](int Index, double Along) {
            return FVector(Along * std::cos(Angle), Corners[Index % 4] * (Size / 2.0 + Along * std::sin(Angle)));
        };
        for (int Index = 0; Index < 4; ++Index) {
            Line(CornerAt(Index, 0), CornerAt(Index + 1, 0));
            Line(CornerAt(Index, DoorLength), CornerAt(Index + 1, DoorLength));
            Line(CornerAt(Index, 0), CornerAt(Index, DoorLength));
        }
    }

private:
    std::vector<FLine>& Lines;
    FLinearColor Color;
};

} // namespace

std::vector<FLine> MakeLightWires(const FLocalLight& Light)
{
    std::vector<FLine> Lines;
    WirePen Reach(Lines, ReachColor);
    WirePen Source(Lines, SourceColor);
    switch (Light.Type) {
    case ELocalLightType::Point:
        Reach.Sphere(Light.AttenuationRadius);
        Source.Capsule(Light.SourceRadius, Light.SourceLength);
        break;
    case ELocalLightType::Rect:
        Reach.Sphere(Light.AttenuationRadius);
        Source.PanelWithDoors({Light.SourceWidth, Light.SourceHeight}, Light.BarnDoorLength, Light.BarnDoorAngle);
        break;
    case ELocalLightType::Spot:
        if (Light.InnerConeAngle > Negligible)
            Source.Cone(Light.AttenuationRadius, Light.InnerConeAngle);
        if (Light.OuterConeAngle > Negligible)
            Reach.Cone(Light.AttenuationRadius, Light.OuterConeAngle);
        else
            Reach.Line(Origin, FVector(Light.AttenuationRadius, 0, 0));
        break;
    }
    return Lines;
}
