#include "Module/SceneTool/SceneToolGizmo.h"
#include "Module/SceneTool/SceneToolGizmoDraw.h"
#include "Platform/Scene/MeshData.h"
#include "Platform/Scene/PrimitiveDrawInterface.h"
#include "Platform/Scene/SceneView.h"

#include <QPainter>

using namespace GizmoDraw;

namespace {

constexpr double ConeHalfAngle = 0.27415568;
constexpr double ShaftRadius = 1.2;
constexpr int ShaftSides = 16;
constexpr int ConeSides = 32;
// How far along an axis its direction on the screen is probed, and how far in front of the camera a probe that falls
// behind it is pushed.
constexpr double ScreenProbe = 64;
constexpr double ProbePush = 100;

struct FAxisLook {
    // The arrow's own X, and the shaft's own Z, along the axis.
    FMatrix AxisRotation;
    FMatrix ShaftTilt;
    int Bit;
};

FMatrix FromAxes(const FVector& X, const FVector& Y, const FVector& Z)
{
    FMatrix Matrix(1);
    Matrix[0] = FVector4(X, 0);
    Matrix[1] = FVector4(Y, 0);
    Matrix[2] = FVector4(Z, 0);
    return Matrix;
}

const FAxisLook& LookOf(int Axis)
{
    static const FAxisLook Looks[] = {
        {FMatrix(1), FromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0}), GizmoAxis::X},
        {FromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}), FromAxes({1, 0, 0}, {0, 0, -1}, {0, 1, 0}), GizmoAxis::Y},
        {FromAxes({0, 0, 1}, {0, 1, 0}, {-1, 0, 0}), FMatrix(1), GizmoAxis::Z},
    };
    return Looks[Axis];
}

// One bar of a plane handle along its own X, mitred at +X and open there, so that two bars meet in an L.
FMeshData CornerBar(const FVector& Length, double Thickness)
{
    const float TX = static_cast<float>(Length.x / 2), TY = static_cast<float>(Length.y / 2);
    const float TZ = static_cast<float>(Length.z / 2), TH = static_cast<float>(Thickness);
    FMeshData Mesh;
    const auto Face = [&](std::initializer_list<FVector3f> Corners, std::initializer_list<std::uint32_t> Triangles) {
        const auto First = static_cast<std::uint32_t>(Mesh.Vertices.size());
        for (const FVector3f& Corner : Corners)
            Mesh.Vertices.push_back({.Position = Corner});
        for (const std::uint32_t Index : Triangles)
            Mesh.Indices.push_back(First + Index);
    };
    Face({{-TX, -TY, TZ}, {-TX, TY, TZ}, {TX, TY, TZ}, {TX, -TY, TZ}}, {0, 1, 2, 0, 2, 3});
    Face({{-TX, -TY, TZ - TH}, {-TX, -TY, TZ}, {-TX, TY, TZ}, {-TX, TY, TZ - TH}}, {0, 1, 2, 0, 2, 3});
    Face({{-TX, TY, TZ - TH}, {-TX, TY, TZ}, {TX - TH, TY, TZ}, {TX, TY, TZ}, {TX - TH, TY, TZ - TH}},
         {0, 1, 2, 0, 2, 4, 4, 2, 3});
    Face({{-TX, -TY, TZ - TH}, {-TX, -TY, TZ}, {TX - TH, -TY, TZ}, {TX, -TY, TZ}, {TX - TH, -TY, TZ - TH}},
         {0, 1, 2, 0, 2, 4, 4, 2, 3});
    Face({{-TX, -TY, TZ - TH}, {-TX, TY, TZ - TH}, {TX - TH, TY, TZ - TH}, {TX - TH, -TY, TZ - TH}},
         {0, 1, 2, 0, 2, 3});
    return Mesh;
}

// Us of the axis routine: the scale that the whole arrow takes, and what flattens the view's own axis again.
std::pair<double, FVector> UniformAndFlatten(const FVector& Scale)
{
    const double Largest = glm::max(Scale.x, glm::max(Scale.y, Scale.z));
    const double Smallest = glm::min(Scale.x, glm::min(Scale.y, Scale.z));
    const double Uniform = Largest > 1 ? Largest : Smallest < 1 ? Smallest : 1;
    FVector Flatten(1);
    for (int Axis = 0; Axis < 3; ++Axis)
        if (Scale[Axis] == 1 && Uniform != 0)
            Flatten[Axis] = 1 / Uniform;
    return {Uniform, Flatten};
}

FMatrix Scaling(const FVector& Scale)
{
    return glm::scale(FMatrix(1), Scale);
}

FMatrix Translation(const FVector& Offset)
{
    return glm::translate(FMatrix(1), Offset);
}

// What every handle of the move and scale gizmo is drawn with.
struct FHandleDrawing {
    const FSceneView& View;
    FPrimitiveDrawInterface& Drawer;
    SceneToolGizmoState& S;
    const FGizmoSpaceDescriptor& Space;
    // The gizmo's own space at its centre, and what flattens the view's own axis in an orthographic view.
    const FMatrix& Widget;
    const FMatrix& Flat;
};

const UMaterialInterface& AxisMaterial(const SceneToolGizmoState& S, int Axis)
{
    const UMaterialInterface* const Materials[] = {S.XMaterial.get(), S.YMaterial.get(), S.ZMaterial.get()};
    return *Materials[Axis];
}

// A shaft for each shown axis, tipped with a cone to move or a cube to scale; and where each axis points on the
// screen, which the drag follows.
void DrawAxisArrows(const FHandleDrawing& D, double Uniform, bool bScale)
{
    SceneToolGizmoState& S = D.S;
    const FGizmoSpaceDescriptor& Space = D.Space;
    const bool bShowAxis[] = {Space.bPerspective || Space.bLocalSpace || !Space.bOrthoYZ,
                              Space.bPerspective || Space.bLocalSpace || !Space.bOrthoXZ,
                              Space.bPerspective || Space.bLocalSpace || !Space.bOrthoXY};
    FVector2D* ScreenDirs[] = {&S.XAxisDir, &S.YAxisDir, &S.ZAxisDir};
    const double Base = bScale ? 25 : 35;
    const double ShaftOffset = bScale ? 5 : 0;
    for (int Axis = 0; Axis < 3; ++Axis) {
        const FAxisLook& Look = LookOf(Axis);
        if (!(S.AxesToDraw & Look.Bit) || !bShowAxis[Axis])
            continue;
        const FMatrix ArrowToWorld = D.Widget * Look.AxisRotation * Scaling(FVector(Uniform));
        const double Length = S.SizeAdjustment + Base;
        const double Half = Length / 2;
        const UMaterialInterface& Material =
            (S.CurrentAxis & Look.Bit) ? *S.CurrentAxisMaterial : AxisMaterial(S, Axis);
        D.Drawer.DrawCylinder(D.Flat * D.Widget * Look.ShaftTilt * Scaling(FVector(Uniform)),
                              {0, 0, Half + ShaftOffset}, ShaftRadius, Half, ShaftSides, Material,
                              EDepthGroup::Foreground);
        if (bScale)
            D.Drawer.DrawBox(D.Flat * ArrowToWorld * Translation({Length + 8, 0, 0}) * Scaling(FVector(4)), FVector(1),
                             Material, EDepthGroup::Foreground);
        else
            D.Drawer.DrawCone(D.Flat * ArrowToWorld * Translation({Length + 12, 0, 0}) * Scaling(FVector(-13)),
                              ConeHalfAngle, ConeSides, Material, EDepthGroup::Foreground);
        const FVector End = Math::TransformPosition(ArrowToWorld, {ScreenProbe, 0, 0});
        *ScreenDirs[Axis] = ScreenDirection(D.View, FVector(D.Widget[3]), End, *ScreenDirs[Axis]);
    }
}

// The scale gizmo's plane handles, a bent line between two axes each in their colours, and its cube at the centre
// that scales all three at once. U is the gizmo's scale on the screen.
void DrawScaleHandles(FPrimitiveDrawInterface& Drawer, const SceneToolGizmoState& S, const FMatrix& Widget, double U)
{
    const auto P = [&](double X, double Y, double Z) { return Math::TransformPosition(Widget, {X * U, Y * U, Z * U}); };
    const FLinearColor X = Highlight(S, GizmoAxis::X, S.AxisColorX), Y = Highlight(S, GizmoAxis::Y, S.AxisColorY),
                       Z = Highlight(S, GizmoAxis::Z, S.AxisColorZ);
    const auto Line = [&](const FVector& A, const FVector& B, const FLinearColor& Color) {
        Drawer.DrawLine(A, B, Color, EDepthGroup::Foreground);
    };
    if ((S.AxesToDraw & GizmoAxis::XY) == GizmoAxis::XY) {
        Line(P(24, 0, 0), P(12, 12, 0), X);
        Line(P(12, 12, 0), P(0, 24, 0), Y);
    }
    if ((S.AxesToDraw & GizmoAxis::XZ) == GizmoAxis::XZ) {
        Line(P(24, 0, 0), P(12, 0, 12), X);
        Line(P(12, 0, 12), P(0, 0, 24), Z);
    }
    if ((S.AxesToDraw & GizmoAxis::YZ) == GizmoAxis::YZ) {
        Line(P(0, 24, 0), P(0, 12, 12), Y);
        Line(P(0, 12, 12), P(0, 0, 24), Z);
    }
    if ((S.AxesToDraw & GizmoAxis::XYZ) == GizmoAxis::XYZ)
        Drawer.DrawBox(Widget * Scaling(FVector(4 * U)), FVector(1),
                       (S.CurrentAxis & GizmoAxis::XYZ) ? *S.CurrentAxisMaterial : *S.OpaquePlaneMaterial,
                       EDepthGroup::Foreground);
}

// The move gizmo's plane handles, two bars meeting in an L in the corner of their plane, and in a perspective view
// the sphere at the centre that moves along the screen.
void DrawPlaneHandles(const FHandleDrawing& D, const FVector& Centre)
{
    const SceneToolGizmoState& S = D.S;
    const FGizmoSpaceDescriptor& Space = D.Space;
    const double U = Space.UniformScale;
    const FMeshData Bar = CornerBar({12 * U, 1.2 * U, 12 * U}, 1.2 * U);
    const FMatrix Corner = Translation({7 * U, 0, 7 * U});
    const FMatrix SecondBar = FromAxes({0, 0, -1}, {0, 1, 0}, {1, 0, 0}) * Scaling({-1, 1, 1});
    struct FPlaneLook {
        int Bits;
        bool bShown;
        FMatrix Turn;
        int FirstAxis;
        int SecondAxis;
    };
    const FPlaneLook Planes[] = {
        {GizmoAxis::XY, Space.bOrthoXY, FromAxes({1, 0, 0}, {0, 0, -1}, {0, 1, 0}), 0, 1},
        {GizmoAxis::XZ, Space.bOrthoXZ, FMatrix(1), 0, 2},
        {GizmoAxis::YZ, Space.bOrthoYZ, FromAxes({0, 1, 0}, {-1, 0, 0}, {0, 0, 1}), 1, 2},
    };
    for (const FPlaneLook& Plane : Planes) {
        if (!(Space.bPerspective || Space.bLocalSpace || Plane.bShown) || (S.AxesToDraw & Plane.Bits) != Plane.Bits)
            continue;
        const bool bCurrent = (S.CurrentAxis & Plane.Bits) == Plane.Bits;
        const FMatrix Box = D.Flat * D.Widget * Plane.Turn * Corner;
        D.Drawer.DrawMesh(Bar, Box, bCurrent ? *S.CurrentAxisMaterial : AxisMaterial(S, Plane.SecondAxis),
                          EDepthGroup::Foreground);
        D.Drawer.DrawMesh(Bar, Box * SecondBar, bCurrent ? *S.CurrentAxisMaterial : AxisMaterial(S, Plane.FirstAxis),
                          EDepthGroup::Foreground);
    }
    if ((S.AxesToDraw & GizmoAxis::Screen) && Space.bPerspective)
        D.Drawer.DrawSphere(Centre, 4.0 * Space.Scale, 10, 5,
                            (S.CurrentAxis & GizmoAxis::Screen) ? *S.CurrentAxisMaterial : *S.OpaquePlaneMaterial,
                            EDepthGroup::Foreground);
}

} // namespace

FGizmoSpaceDescriptor::FGizmoSpaceDescriptor(const FSceneView& View, const FVector& Location, bool bInLocalSpace,
                                             float SizeFactor)
    : bPerspective(View.IsPerspective()), bLocalSpace(bInLocalSpace)
{
    // A camera straight above has view directions like 1e-17 along X and Y, which count as none.
    constexpr double Tolerance = 1e-6;
    const FVector Forward = View.Rotation.GetForwardVector();
    bOrthoXY = !bPerspective && std::abs(Forward.z) > Tolerance;
    bOrthoXZ = !bPerspective && std::abs(Forward.y) > Tolerance;
    bOrthoYZ = !bPerspective && std::abs(Forward.x) > Tolerance;
    UniformScale = GetScreenScale(View, Location, SizeFactor);
    Scale = FVector(UniformScale);
    if (bOrthoXY)
        Scale.z = 1;
    else if (bOrthoXZ)
        Scale.y = 1;
    else if (bOrthoYZ)
        Scale.x = 1;
}

double GizmoDraw::GetScreenScale(const FSceneView& View, const FVector& Location, float SizeFactor)
{
    // The world size of two pixels where the gizmo stands; never zero, so that nothing is scaled away.
    constexpr double Smallest = 1e-3;
    const double Scale = 2 * View.GetPixelWorldSize(Location) * SizeFactor;
    return std::isfinite(Scale) ? std::max(Scale, Smallest) : Smallest;
}

FVector2D GizmoDraw::ScreenDirection(const FSceneView& View, const FVector& Origin, const FVector& End,
                                     const FVector2D& Previous)
{
    const auto Direction = [](const FVector2D& From, const FVector2D& To) { return Math::SafeNormal(To - From); };
    const std::optional<FVector2D> A = View.Project(Origin), B = View.Project(End);
    if (A && B)
        return Direction(*A, *B);
    // One of them lies behind the camera: both are pushed in front of it, which turns the direction round.
    const FVector Ahead = View.Rotation.GetForwardVector();
    const FVector Offset = Ahead * (glm::dot(View.Location - Origin, Ahead) + ProbePush);
    const std::optional<FVector2D> PushedA = View.Project(Origin + Offset), PushedB = View.Project(End + Offset);
    if (PushedA && PushedB)
        return -Direction(*PushedA, *PushedB);
    return Previous;
}

FLinearColor GizmoDraw::Highlight(const SceneToolGizmoState& State, int Bit, const FLinearColor& Own)
{
    return (State.CurrentAxis & Bit) ? FLinearColor::FromSrgb(State.CurrentColor) : Own;
}

void ASceneToolGizmo::Render(const FSceneView& View, FPrimitiveDrawInterface& Drawer)
{
    const bool bOrtho = IsOrthographicView();
    if (!State || !bShown || IsHidden() || (!bOrtho && (!bHasTarget || Mode == GizmoMode::None)))
        return;
    if (Mode != GizmoMode::Move && Mode != GizmoMode::Rotate && Mode != GizmoMode::Scale)
        return;
    FVector Centre = GetTargetLocation();
    if (bOrtho)
        Centre = GetRootComponent() ? GetRootComponent()->GetComponentLocation() : FVector(0);
    State->bSnappingEnabled = IsLocked(GizmoMode::Rotate);
    State->SnapStep = static_cast<float>(LockSteps.contains(GizmoMode::Rotate) ? LockSteps[GizmoMode::Rotate] : 0);
    if (Mode == GizmoMode::Rotate)
        RenderRotate(View, Drawer, Centre);
    else
        RenderMoveOrScale(View, Drawer, Centre);
    _UpdateLocation(true);
}

void ASceneToolGizmo::RenderMoveOrScale(const FSceneView& View, FPrimitiveDrawInterface& Drawer, const FVector& Centre)
{
    SceneToolGizmoState& S = *State;
    const bool bScale = Mode == GizmoMode::Scale;
    const FMatrix Widget = Translation(Centre) * S.CustomCoordSystem;
    const FGizmoSpaceDescriptor Space(View, Centre, S.bLocalSpace, S.bSizeFactorEnabled ? S.SizeFactor : 1);
    S.DrawScale = bScale ? FVector(Space.UniformScale) : Space.Scale;
    const auto [Uniform, Flatten] = UniformAndFlatten(S.DrawScale);
    const FMatrix Flat = Scaling(Flatten);
    DrawAxisArrows({View, Drawer, S, Space, Widget, Flat}, Uniform, bScale);
    if (bScale)
        DrawScaleHandles(Drawer, S, Widget, Space.UniformScale);
    else
        DrawPlaneHandles({View, Drawer, S, Space, Widget, Flat}, Centre);
}

void ASceneToolGizmo::DrawLabel(const FSceneView& /*View*/, QPainter& Canvas) const
{
    if (!bDragging || !IsActive() || !State || State->LabelText.isEmpty())
        return;
    constexpr int Margin = 5;
    const QFontMetrics Metrics(Canvas.font());
    const int X = static_cast<int>(std::floor(State->LabelPosition.x));
    const int Y = static_cast<int>(std::floor(State->LabelPosition.y));
    const int W = Metrics.horizontalAdvance(State->LabelText), H = Metrics.height();
    const QRect Back(X - W / 2 - Margin, Y - Margin, W + 2 * Margin, H + 2 * Margin);
    Canvas.fillRect(Back, QColor(0, 0, 0, 64));
    Canvas.setPen(Qt::white);
    Canvas.drawText(QRect(X - W / 2, Y, W, H), Qt::AlignCenter, State->LabelText);
}
