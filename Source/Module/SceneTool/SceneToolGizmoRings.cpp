#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolGizmoDraw.h"
#include "Platform/Scene/MeshData.h"
#include "Platform/Scene/PrimitiveDrawInterface.h"
#include "Platform/Scene/SceneView.h"

namespace {

constexpr double InnerRadius = 48;
constexpr double OuterRadius = 56;
// Between a frame that the ring lies round and the ring's inside, in the ring's own units.
constexpr double RingClearanceMargin = 8;
constexpr double LabelDistance = 75;
constexpr double ArcBallRadius = 36;
constexpr double ScreenRingInner = 68.75;
constexpr double ScreenRingOuter = 70;
constexpr std::uint8_t OuterAlphaLarge = 127;
constexpr std::uint8_t OuterAlphaSmall = 15;
constexpr std::uint8_t InnerAlphaLarge = 63;
constexpr std::uint8_t InnerAlphaSmall = 15;
constexpr double HalfPi = Math::Pi / 2;
constexpr double TwoPi = 2 * Math::Pi;

FColor WithAlpha(FColor Color, std::uint8_t Alpha)
{
    Color.A = Alpha;
    return Color;
}

FVector4f ToVertexColor(FColor Color)
{
    const FLinearColor Linear = FLinearColor::FromSrgb(Color);
    return {Linear.R, Linear.G, Linear.B, Linear.A};
}

FLinearColor ToLineColor(FColor Color, std::uint8_t Alpha)
{
    FLinearColor Linear = FLinearColor::FromSrgb(Color);
    Linear.A = static_cast<float>(Alpha) / 255;
    return Linear;
}

FVector Turned(const FVector& Axis, const FVector& About, double Degrees)
{
    return glm::angleAxis(glm::radians(Degrees), About) * Axis;
}

int SidesPerQuarter(int Adjustment)
{
    return Adjustment < 1 ? 24 : Adjustment / 5 + 24;
}

// The band from Start to End (radians) turned from Axis0 towards Axis1, filled and outlined.
void DrawThickArc(const FGizmoThickArcParams& P, const FVector& Axis0, const FVector& Axis1, double Start, double End,
                  FColor Color, int Adjustment)
{
    if (Color.A == 0 || End <= Start)
        return;
    const int Points = Math::TruncateToInt(SidesPerQuarter(Adjustment) * (End - Start) / HalfPi) + 1;
    const FVector Normal = Math::SafeNormal(glm::cross(Axis0, Axis1));
    const FLinearColor Edge = ToLineColor(Color, 255);
    FMeshData Mesh;
    Mesh.Vertices.reserve(2 * (Points + 1));
    for (const double Radius : {double{P.OuterRadius}, double{P.InnerRadius}}) {
        FVector Previous{0};
        for (int V = 0; V <= Points; ++V) {
            const double Angle = Start + (End - Start) * V / Points;
            const FVector Direction = Math::SafeNormal(Turned(Axis0, Normal, glm::degrees(Angle)));
            const FVector Position = P.Position + Direction * Radius;
            Mesh.Vertices.push_back({.Position = FVector3f(Position), .Color = ToVertexColor(Color)});
            if (V > 0)
                P.Drawer->DrawLine(Previous, Position, Edge, EDepthGroup::Foreground);
            Previous = Position;
        }
    }
    const auto Inner = static_cast<std::uint32_t>(Points + 1);
    for (std::uint32_t V = 0; V < static_cast<std::uint32_t>(Points); ++V)
        Mesh.Indices.insert(Mesh.Indices.end(), {V, V + 1, Inner + V, V + 1, Inner + V + 1, Inner + V});
    P.Drawer->DrawMesh(Mesh, FMatrix(1), *P.Material, EDepthGroup::Foreground);
}

// A small block across the band at its outer edge, Width and Height as fractions of the band.
void DrawRingTick(const FGizmoThickArcParams& P, const FVector& Radial, const FVector& Across, FColor Color,
                  double Width, double Height)
{
    const double Band = P.OuterRadius - P.InnerRadius;
    const double TickWidth = Band * Width, TickHeight = Band * Height;
    const FVector V0 = P.Position + double{P.OuterRadius} * Radial - TickWidth / 2 * Across;
    const FVector V1 = V0 + TickWidth * Across;
    const FVector V2 = P.Position + (P.OuterRadius - TickHeight) * Radial - TickWidth / 2 * Across;
    const FVector V3 = V2 + TickWidth * Across;
    const FLinearColor Line = ToLineColor(Color, Color.A);
    P.Drawer->DrawLine(V0, V2, Line, EDepthGroup::Foreground);
    if (Width <= 0)
        return;
    P.Drawer->DrawLine(V0, V1, Line, EDepthGroup::Foreground);
    P.Drawer->DrawLine(V1, V3, Line, EDepthGroup::Foreground);
    P.Drawer->DrawLine(V2, V3, Line, EDepthGroup::Foreground);
    FMeshData Quad;
    for (const FVector& Corner : {V0, V1, V2, V3})
        Quad.Vertices.push_back({.Position = FVector3f(Corner), .Color = ToVertexColor(Color)});
    Quad.Indices = {0, 1, 2, 1, 3, 2};
    P.Drawer->DrawMesh(Quad, FMatrix(1), *P.Material, EDepthGroup::Foreground);
}

// One of the three rings, turned from Axis0 towards Axis1.
struct FRing {
    int Bit;
    bool bDrawn;
    FVector Axis0;
    FVector Axis1;
    FLinearColor Color;
    FVector2D* ScreenDir;
};

// What every ring of one frame is drawn with.
struct FRingFrame {
    const FSceneView& View;
    SceneToolGizmoState& S;
    FVector Centre;
    // Pixels to world units at the centre, and the size adjustment on top.
    double U;
    double Adjust;
    bool bPerspective;
    FGizmoThickArcParams Outer;
    FGizmoThickArcParams Filled;
};

// The colours of a ring: its band where it is lit, its arc, and the alpha of its filled part.
struct FRingColors {
    FColor Lit;
    FColor Arc;
    std::uint8_t InnerAlpha;
};

// At rest each ring shows the quarter that faces the camera, and notes which way a drag along it turns on screen.
void DrawRestingQuarter(const FRingFrame& F, const FRing& Ring, const FVector& ToWidget, const FRingColors& Colors)
{
    const bool bMirror0 = glm::dot(Ring.Axis0, ToWidget) > 0, bMirror1 = glm::dot(Ring.Axis1, ToWidget) > 0;
    const FVector Render0 = bMirror0 ? -Ring.Axis0 : Ring.Axis0;
    const FVector Render1 = bMirror1 ? -Ring.Axis1 : Ring.Axis1;
    const double Direction = bMirror0 == bMirror1 ? 1 : -1;
    const int Adjustment = F.S.SizeAdjustment;
    DrawThickArc(F.Outer, Render0, Render1, 0, HalfPi, WithAlpha(Colors.Lit, OuterAlphaLarge), Adjustment);
    if (F.bPerspective)
        DrawThickArc(F.Filled, Render0, Render1, 0, HalfPi, WithAlpha(Colors.Arc, Colors.InnerAlpha), Adjustment);
    const auto Pixel = [&](const FVector& Point) { return F.View.Project(Point).value_or(FVector2D(0)); };
    const FVector2D Along = (Pixel(F.Centre + Render1 * 64.0) - Pixel(F.Centre + Render0 * 64.0)) * Direction;
    *Ring.ScreenDir = Math::SafeNormal(Along);
}

// The first of the four places around the ring where the label of the angle lands on screen.
void PlaceAngleLabel(const FRingFrame& F, const FRing& Ring, const FVector& Normal, double Delta)
{
    SceneToolGizmoState& S = F.S;
    const double LabelAngle = S.RotationDirectionMode == 1 ? 0 : Delta;
    for (const FVector& Candidate : {Ring.Axis0, Ring.Axis1, -Ring.Axis0, -Ring.Axis1}) {
        const FVector Position = F.Centre + Turned(Candidate, Normal, LabelAngle) * (LabelDistance * F.U + F.Adjust);
        const std::optional<FVector2D> Pixel = F.View.Project(Position);
        S.LabelPosition = Pixel.value_or(FVector2D(0));
        if (Pixel && Pixel->x >= 0 && Pixel->x < F.View.Size.width() && Pixel->y >= 0 &&
            Pixel->y < F.View.Size.height()) {
            S.LabelText = QString::asprintf("%3.2f", S.RotationDelta);
            return;
        }
    }
}

// A ring that is dragged, or seen face on in the plan: the swept part, the rest, the snap ticks, the four blocks and,
// while dragged, the label.
void DrawWholeRing(const FRingFrame& F, const FRing& Ring, const FRingColors& Colors)
{
    const SceneToolGizmoState& S = F.S;
    const int Adjustment = S.SizeAdjustment;
    const double Raw = S.RotationDelta;
    const double Delta = S.RotationDirectionMode == 1 ? -Raw : Raw;
    const double Swept = glm::radians(std::fmod(std::abs(Raw), 360.0));
    const double Start = Delta < 0 ? -Swept : 0;
    const FVector Normal = glm::cross(Ring.Axis0, Ring.Axis1);
    const auto Band = [&](double From, double To, std::uint8_t OuterAlpha, std::uint8_t InnerAlpha) {
        DrawThickArc(F.Outer, Ring.Axis0, Ring.Axis1, From, To, WithAlpha(Colors.Lit, OuterAlpha), Adjustment);
        if (F.bPerspective)
            DrawThickArc(F.Filled, Ring.Axis0, Ring.Axis1, From, To, WithAlpha(Colors.Arc, InnerAlpha), Adjustment);
    };
    Band(Start, Start + Swept, OuterAlphaLarge, InnerAlphaSmall);
    Band(Start + Swept, Start + TwoPi, OuterAlphaSmall, Colors.InnerAlpha);
    if (S.bSnappingEnabled && S.SnapStep > 0) {
        for (double Angle = 0; Angle < 360; Angle += S.SnapStep) {
            if (std::fmod(Angle, 90.0) == 0)
                continue;
            const FVector Radial = Turned(Ring.Axis0, Normal, Angle);
            const double Size = std::fmod(Angle, 22.5) == 0 ? 0.75 : 0.25;
            DrawRingTick(F.Outer, Radial, glm::cross(Normal, Radial), WithAlpha(Colors.Arc, OuterAlphaSmall), 0, Size);
        }
    }
    const std::pair<double, std::pair<FVector, FVector>> Blocks[] = {
        {0, {Ring.Axis0, Ring.Axis1}},
        {180, {-Ring.Axis0, -Ring.Axis1}},
        {90, {Ring.Axis1, -Ring.Axis0}},
        {270, {-Ring.Axis1, Ring.Axis0}},
    };
    for (const auto& [Angle, Axes] : Blocks)
        DrawRingTick(F.Outer, Axes.first, Axes.second, WithAlpha(Colors.Arc, Delta == Angle ? 255 : 127), 0.25, 1);
    if (S.bDragging)
        PlaceAngleLabel(F, Ring, Normal, Delta);
}

// The ball inside the rings that turns about every axis at once.
void DrawArcBall(FPrimitiveDrawInterface& Drawer, const SceneToolGizmoState& S, const FVector& Centre, double Radius)
{
    FColor Ball = S.ArcBallColor;
    if (S.CurrentAxis == GizmoAxis::XYZ)
        Ball.A = static_cast<std::uint8_t>(std::min(255, Ball.A + 5));
    FMeshData Sphere;
    constexpr int Segments = 32, Stacks = 24;
    for (int Ring = 0; Ring <= Stacks; ++Ring)
        for (int Segment = 0; Segment <= Segments; ++Segment) {
            const double Polar = Math::Pi * Ring / Stacks, Around = TwoPi * Segment / Segments;
            const FVector Direction{std::sin(Polar) * std::cos(Around), std::sin(Polar) * std::sin(Around),
                                    std::cos(Polar)};
            Sphere.Vertices.push_back({.Position = FVector3f(Centre + Direction * Radius),
                                       .UV = {float(Segment) / Segments, float(Ring) / Stacks},
                                       .Color = ToVertexColor(Ball)});
        }
    for (int Ring = 0; Ring < Stacks; ++Ring)
        for (int Segment = 0; Segment < Segments; ++Segment) {
            const auto A = static_cast<std::uint32_t>(Ring * (Segments + 1) + Segment), B = A + Segments + 1;
            Sphere.Indices.insert(Sphere.Indices.end(), {A, B, A + 1, A + 1, B, B + 1});
        }
    Drawer.DrawMesh(Sphere, FMatrix(1), *S.TransparentPlaneMaterial, EDepthGroup::Foreground);
}

} // namespace

namespace {

// The quarter of a ring in which its handle is caught, as the axes that it runs between.
std::optional<std::pair<FVector, FVector>> CaughtQuarter(const ASceneToolGizmo& Gizmo, const FRing& Ring)
{
    const USceneComponent* Root = Gizmo.GetCollisionRoot();
    if (!Root)
        return std::nullopt;
    for (ISceneToolDragInterface* Handle : Gizmo.GetHandles()) {
        if (Handle->GizmoMode != GizmoMode::Rotate || Handle->HandleAxes != Ring.Bit)
            continue;
        // The handle's box covers the quarter that it answers in; its centre lies in the middle of that quarter.
        const FVector Towards = Handle->GetHandleComponent().GetComponentLocation() - Root->GetComponentLocation();
        const double Along0 = glm::dot(Towards, Ring.Axis0), Along1 = glm::dot(Towards, Ring.Axis1);
        if (std::abs(Along0) < 1e-6 || std::abs(Along1) < 1e-6)
            return std::nullopt;
        return std::pair{Along0 > 0 ? Ring.Axis0 : -Ring.Axis0, Along1 > 0 ? Ring.Axis1 : -Ring.Axis1};
    }
    return std::nullopt;
}

} // namespace

void ASceneToolGizmo::RenderRotate(const FSceneView& View, FPrimitiveDrawInterface& Drawer, const FVector& Centre)
{
    SceneToolGizmoState& S = *State;
    const bool bPerspective = View.IsPerspective();
    double U = GizmoDraw::GetScreenScale(View, Centre, S.bSizeFactorEnabled ? S.SizeFactor : 1);
    // Round a frame larger than itself the ring grows, so that it lies outside the frame with a margin.
    if (!bPerspective && S.RingClearance > 0)
        U = std::max(U, S.RingClearance / InnerRadius + U * RingClearanceMargin / InnerRadius);
    S.DrawScale = FVector(U);
    const double Adjust = S.SizeAdjustment;
    const bool bAnyAxis = (S.AxesToDraw & GizmoAxis::XYZ) != 0;

    FVector X = Math::TransformVector(S.CustomCoordSystem, Math::Forward);
    FVector Y = Math::TransformVector(S.CustomCoordSystem, Math::Right);
    FVector Z = Math::TransformVector(S.CustomCoordSystem, Math::Up);
    if (bAnyAxis && S.CurrentAxis == GizmoAxis::XYZ && S.bDragging) {
        X = Math::Forward;
        Y = Math::Right;
        Z = Math::Up;
    }
    const FVector Forward = View.Rotation.GetForwardVector();
    const FVector ToWidget = bPerspective ? Math::SafeNormal(Centre - View.Location) : -Forward;
    S.bFullRing = false;

    const FGizmoThickArcParams Outer{&Drawer, Centre, S.TransparentPlaneMaterial.get(),
                                     static_cast<float>(InnerRadius * U + Adjust),
                                     static_cast<float>(OuterRadius * U + Adjust)};
    const FRingFrame Frame{
        View, S, Centre, U, Adjust, bPerspective, Outer, {&Drawer, Centre, S.GridMaterial.get(), 0, Outer.InnerRadius}};
    const FRing Rings[] = {
        {GizmoAxis::X, (S.AxesToDraw & GizmoAxis::X) && bPerspective, Z, Y, S.AxisColorX, &S.XAxisDir},
        {GizmoAxis::Y, (S.AxesToDraw & GizmoAxis::Y) && bPerspective, X, Z, S.AxisColorY, &S.YAxisDir},
        {GizmoAxis::Z, (S.AxesToDraw & GizmoAxis::Z) != 0, X, Y, S.AxisColorZ, &S.ZAxisDir},
    };
    for (const FRing& Ring : Rings) {
        if (!Ring.bDrawn)
            continue;
        const FColor ArcColor = WithAlpha(Ring.Color.ToSrgb(), 127);
        const bool bCurrent = (S.CurrentAxis & Ring.Bit) != 0;
        const FRingColors Colors{bCurrent && S.CurrentAxis != GizmoAxis::XYZ ? S.CurrentColor : ArcColor, ArcColor,
                                 bCurrent && !S.bDragging ? InnerAlphaLarge : InnerAlphaSmall};
        if (!bPerspective && std::abs(glm::dot(Ring.Axis0, ToWidget)) < 1e-4 &&
            std::abs(glm::dot(Ring.Axis1, ToWidget)) < 1e-4)
            S.bFullRing = true;
        if (!S.bDragging && !S.bFullRing) {
            DrawRestingQuarter(Frame, Ring, ToWidget, Colors);
        } else if (bCurrent || S.bFullRing) {
            DrawWholeRing(Frame, Ring, Colors);
            // Seen face on, the ring is caught only in its quarter that faces the camera: at rest that quarter is lit
            // over the faint ring, so that the part that answers is the part that shows.
            if (!S.bDragging)
                if (const std::optional<std::pair<FVector, FVector>> Quarter = CaughtQuarter(*this, Ring))
                    DrawThickArc(Outer, Quarter->first, Quarter->second, 0, HalfPi,
                                 WithAlpha(Colors.Lit, OuterAlphaLarge), S.SizeAdjustment);
        }
    }

    if (bAnyAxis && S.bArcBallEnabled && (!S.bDragging || S.CurrentAxis == GizmoAxis::XYZ))
        DrawArcBall(Drawer, S, Centre, ArcBallRadius * U + Adjust);

    if ((S.AxesToDraw & GizmoAxis::Screen) && S.bScreenRingEnabled &&
        (!S.bDragging || S.CurrentAxis == GizmoAxis::Screen)) {
        const FColor Color = S.CurrentAxis == GizmoAxis::Screen ? S.CurrentColor : S.ScreenAxisColor.ToSrgb();
        const FGizmoThickArcParams Screen{&Drawer, Centre, S.TransparentPlaneMaterial.get(),
                                          static_cast<float>(ScreenRingInner * U + Adjust),
                                          static_cast<float>(ScreenRingOuter * U + Adjust)};
        DrawThickArc(Screen, View.Rotation.GetUpVector(), View.Rotation.GetRightVector(), 0, TwoPi, Color,
                     S.SizeAdjustment);
    }
}
