#include "Platform/Raster/Light/SunShadow.h"

#include "Platform/Scene/Photometry.h"

#include <array>
#include <cmath>

namespace {

constexpr int MapSize = 2048;
// Texels at the edge that stay empty: whatever lies outside the map reads them.
constexpr int Rim = 4;
// In cm: the near map spans no less than this across, so that the step off a surface, a few texels, stays well above
// the depth's precision.
constexpr double LeastSpan = 200;
// The map's span grows and shrinks in steps of this ratio, and its middle moves in steps of this share of the span,
// with as much again to spare on each side; so the map is drawn again only now and then while the camera moves, and
// a shadow's edge does not crawl from one frame to the next.
const double SpanStep = std::sqrt(std::sqrt(2.0));
constexpr double MoveShare = 1.0 / 16;
// In cm ahead of the camera: how far the near map reaches.
constexpr double NearReach = 400;
// The near map is drawn only where its texels are at least this many times finer than the whole map's.
constexpr double FinerAtLeast = 1.5;

using FPlane = glm::dvec4;

// One of the eight corners of a box: bits 0, 1 and 2 choose the largest x, y and z.
FVector CornerOf(const FBox& Box, int Bits)
{
    return {Bits & 1 ? Box.Max.x : Box.Min.x, Bits & 2 ? Box.Max.y : Box.Min.y, Bits & 4 ? Box.Max.z : Box.Min.z};
}

// What is left of a convex polygon on the side of the plane where the plane's equation is not negative.
std::vector<FVector> Clip(const std::vector<FVector>& Polygon, const FPlane& Plane)
{
    std::vector<FVector> Kept;
    const auto Side = [&](const FVector& Point) { return glm::dot(FVector(Plane), Point) + Plane.w; };
    for (std::size_t Index = 0; Index < Polygon.size(); ++Index) {
        const FVector& From = Polygon[Index];
        const FVector& To = Polygon[(Index + 1) % Polygon.size()];
        const double FromSide = Side(From);
        const double ToSide = Side(To);
        if (FromSide >= 0)
            Kept.push_back(From);
        if ((FromSide >= 0) != (ToSide >= 0))
            Kept.push_back(glm::mix(From, To, FromSide / (FromSide - ToSide)));
    }
    return Kept;
}

// The corners of the part of the box that a perspective view sees up to Reach ahead of the camera: what is left of
// each face within the view's four sides and that depth, and the eye where it lies inside. None where the view sees
// nothing of the box.
std::vector<FVector> SeenCorners(const FBox& Box, const FSceneView& View, double Reach)
{
    const FMatrix ToClip = View.GetViewProjectionMatrix();
    const auto Row = [&](int Index) {
        return FPlane(ToClip[0][Index], ToClip[1][Index], ToClip[2][Index], ToClip[3][Index]);
    };
    const FVector Ahead = View.Rotation.GetForwardVector();
    const std::array<FPlane, 5> Sides = {Row(3) + Row(0), Row(3) - Row(0), Row(3) + Row(1), Row(3) - Row(1),
                                         FPlane(-Ahead, glm::dot(Ahead, View.Location) + Reach)};
    // Each face by its corners in turn round it.
    constexpr int Faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    std::vector<FVector> Seen;
    for (const auto& Face : Faces) {
        std::vector<FVector> Polygon;
        for (const int Bits : Face)
            Polygon.push_back(CornerOf(Box, Bits));
        for (const FPlane& Side : Sides)
            Polygon = Clip(Polygon, Side);
        Seen.insert(Seen.end(), Polygon.begin(), Polygon.end());
    }
    if (Box.Contains(View.Location))
        Seen.push_back(View.Location);
    return Seen;
}

// The bounds with the shadow that they cast on the plane of their floor: all that the sun's shadows fall on.
FBox WithShadowOnTheGround(const FBox& Bounds, const FVector& SunDirection)
{
    // A sun this low casts its shadows so far that they are not worth the texels.
    constexpr double LeastFall = 0.05;
    FBox Receivers = Bounds;
    if (SunDirection.z > -LeastFall)
        return Receivers;
    for (int Bits = 0; Bits < 8; ++Bits) {
        const FVector Corner = CornerOf(Bounds, Bits);
        Receivers += Corner + SunDirection * ((Corner.z - Bounds.Min.z) / -SunDirection.z);
    }
    return Receivers;
}

// The rectangle of the near map in the sun's view space: around what the view sees, up to the near map's reach, of
// all that can lie in the casters' shadow, within what the casters cover, in steps of size and place. Nothing where
// the view sees none of it or is not a perspective one, or where its texels would not be FinerAtLeast times as fine as
// those of the map that the view's part would read without it, of Coarser's span across.
template <class FCoarser>
FBox2D FitNearSpan(const FMatrix& ToSunView, const FBox& Casting, const FVector& SunDirection, const FSceneView& View,
                   FCoarser Coarser)
{
    const FBox All = TransformBox(ToSunView, Casting);
    const FBox2D Casters(FVector2D(All.Min), FVector2D(All.Max));
    if (!View.IsPerspective() || View.Size.isEmpty())
        return {};
    FBox2D Seen;
    for (const FVector& Corner : SeenCorners(WithShadowOnTheGround(Casting, SunDirection), View, NearReach))
        Seen += FVector2D(Math::TransformPosition(ToSunView, Corner));
    if (!Seen.Intersects(Casters))
        return {};
    Seen = {glm::max(Seen.Min, Casters.Min), glm::min(Seen.Max, Casters.Max)};
    const double Wanted = std::max({Seen.GetSize().x, Seen.GetSize().y, LeastSpan});
    const double Size = LeastSpan * std::pow(SpanStep, std::ceil(std::log(Wanted / LeastSpan) / std::log(SpanStep)));
    const double Step = Size * MoveShare;
    if ((Size + 2 * Step) * FinerAtLeast >= Coarser(Seen))
        return {};
    const FVector2D Middle = glm::round(Seen.GetCenter() / Step) * Step;
    const double Half = Size / 2 + Step;
    return {Middle - Half, Middle + Half};
}

double Across(const FBox2D& Span)
{
    return std::max(Span.GetSize().x, Span.GetSize().y);
}

bool Holds(const FBox2D& Outer, const FBox2D& Inner)
{
    return Outer.Contains(Inner.Min) && Outer.Contains(Inner.Max);
}

} // namespace

SunShadow::FMap::FMap() : Map(GlFormats::Depth, {MapSize, MapSize}, GL_LINEAR)
{
    Map.SetParameter(GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
}

void SunShadow::FMap::Draw(MeshDrawer& Drawer, const std::vector<FSurface>& Blockers, const FMatrix& ToSunView,
                           const FBox& Seen, const FSunLight& Sun)
{
    // Across, the span and its rim; in depth, all that Seen spans, and the depth clamp keeps casters nearer the sun.
    const FVector Middle(Span.GetCenter(), Seen.GetCenter().z);
    const FVector HalfSize = FVector(Span.GetExtent(), Seen.GetExtent().z) * (1 + 4.0 * Rim / MapSize);
    ToClip = FTransform{.Translation = -Middle / HalfSize, .Scale3D = 1.0 / HalfSize}.ToMatrix() * ToSunView;
    TexelWidth = static_cast<float>(2 * std::max(HalfSize.x, HalfSize.y) / MapSize);

    // The target leaves culling off, whatever the pass before had: both faces of every caster cast, mirrored or not.
    Target.Use();
    GlState::ClearDepth();
    if (!Sun.Emission.bCastShadows || Sun.Emission.Intensity <= 0)
        return;
    FSurfaceRefs Casters;
    for (const FSurface& Blocker : Blockers)
        Casters.push_back(&Blocker);
    GlState::TestDepth(true);
    GlState::Scissor(Target.GetRect().adjusted(Rim, Rim, -Rim, -Rim));
    glEnable(GL_DEPTH_CLAMP);
    Drawer.DrawSilhouettes(std::move(Casters), ToClip);
    glDisable(GL_DEPTH_CLAMP);
}

SunShadow::SunShadow() = default;

void SunShadow::Draw(MeshDrawer& Drawer, const std::vector<FSurface>& Blockers, const FBox3f& Bounds,
                     const FBox3f& Casters, const FSunLight& Sun)
{
    ToSunView = FSceneView{.Rotation = FRotator::FromDirection(Sun.Direction)}.GetViewMatrix();
    Lit = FBox(Bounds.Min, Bounds.Max).ExpandBy(1);
    Casting = Lit;
    if (Casters.bIsValid)
        Casting += FBox(Casters.Min, Casters.Max).ExpandBy(1);
    const FBox Seen = TransformBox(ToSunView, Lit);
    const FBox AllSeen = TransformBox(ToSunView, Casting);
    Whole.Span = {FVector2D(Seen.Min), FVector2D(Seen.Max)};
    // In depth every caster, also one that stands farther from the sun than the home, within the home's span.
    Whole.Draw(Drawer, Blockers, ToSunView, AllSeen, Sun);

    // The map over every caster only where one lies beyond the home's map: its texels are coarser, and the home's
    // shadows keep to the home's map.
    const FBox2D AllSpan(FVector2D(AllSeen.Min), FVector2D(AllSeen.Max));
    bFarUsed = !Holds(Whole.Span, AllSpan);
    if (bFarUsed) {
        if (!Far)
            Far.emplace();
        Far->Span = AllSpan;
        Far->Draw(Drawer, Blockers, ToSunView, AllSeen, Sun);
    }
    Near.Span = {};
    bNearUsed = false;
}

void SunShadow::FollowView(MeshDrawer& Drawer, const std::vector<FSurface>& Blockers, const FSunLight& Sun,
                           const FSceneView& View)
{
    // Without the near map, the view's part reads the home's map where that holds it all, and else the map over every
    // caster.
    const auto Coarser = [&](const FBox2D& Seen) {
        return Across(bFarUsed && !Holds(Whole.Span, Seen) ? Far->Span : Whole.Span);
    };
    const FBox2D NearSpan = FitNearSpan(ToSunView, Casting, Sun.Direction, View, Coarser);
    bNearUsed = NearSpan.bIsValid;
    if (bNearUsed && NearSpan != Near.Span) {
        Near.Span = NearSpan;
        Near.Draw(Drawer, Blockers, ToSunView, TransformBox(ToSunView, Casting), Sun);
    }
}

void SunShadow::SetUniforms(GlProgram& Program, const FSunLight& Sun) const
{
    const FMatrix ToTexture = FTransform{.Translation = FVector(0.5), .Scale3D = FVector(0.5)}.ToMatrix();
    Program.Set("SunLight", Photometry::SunLight(Sun));
    Program.Set("ToSun", FVector3f(-Sun.Direction));
    Program.Set("SunSpecular", Sun.Emission.SpecularScale);
    Program.Set("SunShadowMap", Whole.Map);
    Program.Set("ToSunShadow", ToTexture * Whole.ToClip);
    Program.Set("SunTexel", FVector2f(Whole.TexelWidth, 1.0f / MapSize));
    // Where the near map or the one over every caster is not used, every point lies outside it.
    const FMatrix Nowhere = FTransform{.Translation = FVector(-1), .Scale3D = FVector(0)}.ToMatrix();
    Program.Set("SunFarMap", bFarUsed ? Far->Map : Whole.Map);
    Program.Set("ToSunFar", bFarUsed ? ToTexture * Far->ToClip : Nowhere);
    Program.Set("SunFarTexel", FVector2f(bFarUsed ? Far->TexelWidth : Whole.TexelWidth, 1.0f / MapSize));
    Program.Set("SunNearMap", Near.Map);
    Program.Set("ToSunNear", bNearUsed ? ToTexture * Near.ToClip : Nowhere);
    Program.Set("SunNearTexel", FVector2f(Near.TexelWidth, 1.0f / MapSize));
}
