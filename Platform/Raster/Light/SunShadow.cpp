#include "Platform/Raster/Light/SunShadow.h"

#include "Platform/Scene/Photometry.h"
#include "Platform/Scene/SceneView.h"

namespace {

constexpr int MapSize = 2048;
// Texels at the edge that stay empty: whatever lies outside the map reads them.
constexpr int Rim = 4;

} // namespace

SunShadow::SunShadow() : Map(GlFormats::Depth, {MapSize, MapSize}, GL_LINEAR)
{
    Map.SetParameter(GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
}

void SunShadow::Draw(MeshDrawer& Drawer, const std::vector<FSurface>& Blockers, const FBox3f& Bounds,
                     const FSunLight& Sun)
{
    const FMatrix ToSunView = FSceneView{.Rotation = FRotator::FromDirection(Sun.Direction)}.GetViewMatrix();
    const FBox Seen = TransformBox(ToSunView, FBox(Bounds.Min, Bounds.Max).ExpandBy(1));
    const FVector HalfSize = Seen.GetExtent() * (1 + 4.0 * Rim / MapSize);
    ToClip = FTransform{.Translation = -Seen.GetCenter() / HalfSize, .Scale3D = 1.0 / HalfSize}.ToMatrix() * ToSunView;
    TexelWidth = static_cast<float>(2 * std::max(HalfSize.x, HalfSize.y) / MapSize);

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

void SunShadow::SetUniforms(GlProgram& Program, const FSunLight& Sun) const
{
    Program.Set("SunLight", Photometry::SunLight(Sun));
    Program.Set("ToSun", FVector3f(-Sun.Direction));
    Program.Set("SunSpecular", Sun.Emission.SpecularScale);
    Program.Set("SunShadowMap", Map);
    Program.Set("ToSunShadow", FTransform{.Translation = FVector(0.5), .Scale3D = FVector(0.5)}.ToMatrix() * ToClip);
    Program.Set("SunTexel", FVector2f(TexelWidth, 1.0f / MapSize));
}
