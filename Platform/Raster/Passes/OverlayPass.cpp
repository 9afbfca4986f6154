#include "Platform/Raster/Passes/OverlayPass.h"

namespace {

constexpr FVector3f OutlineColor{1.0f, 0.62f, 0.12f};
constexpr double OutlineWidth = 2;

// All of the picture when a box reaches behind the camera.
QRect PixelsAround(const FSurfaceRefs& Surfaces, const FFrameView& View)
{
    const QRect Picture({}, View.Size);
    FBox2D Seen;
    for (const FSurface* Surface : Surfaces)
        for (int Corner = 0; Corner < 8; ++Corner) {
            const glm::bvec3 bHigh(Corner & 1, Corner & 2, Corner & 4);
            const FVector4 Clip = View.ToClip * FVector4(glm::mix(Surface->Bounds.Min, Surface->Bounds.Max, bHigh), 1);
            if (Clip.w <= 0)
                return Picture;
            Seen += (glm::clamp(FVector2D(Clip) / Clip.w, -1.0, 1.0) + 1.0) / 2.0 *
                    FVector2D(Picture.width(), Picture.height());
        }
    return QRectF(Seen.Min.x, Seen.Min.y, Seen.GetSize().x, Seen.GetSize().y).toAlignedRect();
}

} // namespace

OverlayPass::OverlayPass(GlDevice& InDevice, MeshDrawer& InDrawer, QSize Size)
    : Device(InDevice),
      Drawer(InDrawer),
      Color(GlFormats::Color, Size),
      Depth(GlFormats::Depth, Size),
      Mask(GlFormats::Color, Size, GL_LINEAR)
{
    glBindVertexArray(Layout);
    glBindBuffer(GL_ARRAY_BUFFER, Buffer);
    for (GLuint Attribute = 0; Attribute < 3; ++Attribute)
        SetFloatAttribute(Attribute, 4, sizeof(FOverlayVertex), Attribute * sizeof(FVector4f));
}

void OverlayPass::Draw(const FSceneView& SceneView, const GlTexture& SceneDepth, const SurfaceList& Outlined,
                       const FPrimitiveDrawInterface& Overlay)
{
    const FFrameView View(SceneView, Color.GetSize());
    const OverlayGeometry Geometry(SceneView, View);
    for (const EDepthGroup Group : {EDepthGroup::World, EDepthGroup::Foreground}) {
        Target.Use();
        DrawVertices(Geometry.OfLines(Overlay.GetLines(), Group), SceneDepth);
        if (Group == EDepthGroup::World) {
            for (const FBillboard& Billboard : Overlay.GetBillboards())
                DrawVertices(Geometry.OfBillboard(Billboard), SceneDepth, &Device.GetTexture(Billboard.Sprite));
            DrawOutline(SceneView, View, Outlined);
        }
        DrawSolids(Geometry, Overlay, Group, SceneDepth);
    }
}

void OverlayPass::DrawOutline(const FSceneView& SceneView, const FFrameView& View, const SurfaceList& Outlined)
{
    const FSurfaceRefs Surfaces = Outlined.FindInView(View.ToClip);
    if (Surfaces.empty())
        return;
    MaskTarget.Use();
    GlState::ClearColor(0, {});
    Drawer.DrawSilhouettes(Surfaces, View.ToClip);

    const double Width = OutlineWidth * SceneView.DevicePixelRatio;
    const int Margin = Math::RoundToInt(Width) + 1;
    Target.Use();
    GlState::Scissor(PixelsAround(Surfaces, View).adjusted(-Margin, -Margin, Margin, Margin));
    GlState::BlendOver();
    GlProgram& Program = Device.UseScreenProgram("Outline.frag");
    Program.Set("Mask", Mask);
    Program.Set("PixelSize", Mask.GetTexelSize());
    Program.Set("Width", static_cast<float>(Width));
    Program.Set("Color", OutlineColor);
    Device.DrawScreen();
}

void OverlayPass::DrawSolids(const OverlayGeometry& Geometry, const FPrimitiveDrawInterface& Overlay, EDepthGroup Group,
                             const GlTexture& SceneDepth)
{
    if (Overlay.GetTriangles(Group, false).empty() && Overlay.GetTriangles(Group, true).empty())
        return;
    TargetWithDepth.Use();
    GlState::ClearDepth();
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    for (const bool bTranslucent : {false, true}) {
        GlState::TestDepth(!bTranslucent);
        DrawVertices(Geometry.OfTriangles(Overlay.GetTriangles(Group, bTranslucent), Group), SceneDepth);
    }
}

void OverlayPass::DrawVertices(const OverlayGeometry::Vertices& Vertices, const GlTexture& SceneDepth,
                               const GlTexture* Sprite)
{
    if (Vertices.empty())
        return;
    GlProgram& Program = Device.UseProgram("Overlay.vert", "Overlay.frag", Sprite ? "SPRITE" : "");
    Program.Set("DepthMap", SceneDepth);
    Program.Set("PixelSize", Color.GetTexelSize());
    if (Sprite)
        Program.Set("Sprite", *Sprite);
    GlState::BlendOver();
    glBindVertexArray(Layout);
    FillBuffer(GL_ARRAY_BUFFER, Buffer, Vertices, GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(Vertices.size()));
}
