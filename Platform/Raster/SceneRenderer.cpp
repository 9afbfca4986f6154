#include "Platform/Raster/SceneRenderer.h"

#include "Platform/Raster/Passes/OverlayPass.h"
#include "Platform/Raster/ScenePicture.h"

#include <QDebug>

namespace {

bool IsDrawable(const FSceneView& View)
{
    return !View.GetDeviceSize().isEmpty() &&
           Math::IsFinite(View.Location + View.Rotation.Euler() + View.FieldOfView + View.OrthoWidth);
}

} // namespace

struct SceneRenderer::FState {
    explicit FState(std::shared_ptr<GlDevice> InDevice) : Device(std::move(InDevice)) {}
    ~FState() { Device->MakeCurrent(); }

    std::shared_ptr<GlDevice> Device;
    MeshDrawer Drawer{*Device};
    ScenePicture Scene{*Device, Drawer};
    std::optional<OverlayPass> Composer;
    FSceneView View;
    SurfaceList Outlined;
    FPrimitiveDrawInterface Overlay;
};

SceneRenderer::SceneRenderer() = default;
SceneRenderer::~SceneRenderer() = default;

QImage SceneRenderer::Render(const FScene& Scene, const FSceneView& View, const FPrimitiveDrawInterface& Overlay)
{
    if (!Prepare(View))
        return {};
    AcceptScene(Scene, View);
    AcceptOverlay(Scene, Overlay);
    while (!State->Scene.IsSettled())
        ShadedCount += State->Scene.Refine(true);
    Compose();
    return Picture;
}

bool SceneRenderer::Update(const FScene& Scene, const FSceneView& View, const FPrimitiveDrawInterface& Overlay)
{
    const bool bHadError = !Error.isEmpty();
    if (!Prepare(View))
        return !bHadError && !Error.isEmpty();
    const bool bSceneChanged = AcceptScene(Scene, View);
    if (!AcceptOverlay(Scene, Overlay) && !bSceneChanged)
        return false;
    if (bSceneChanged) {
        State->Scene.DrawQuickly();
        ++ShadedCount;
    }
    Compose();
    return true;
}

bool SceneRenderer::Load(const FScene& Scene, const FSceneView& View)
{
    if (!Prepare(View))
        return false;
    const bool bSceneChanged = AcceptScene(Scene, View);
    return AcceptOverlay(Scene, {}) || bSceneChanged;
}

bool SceneRenderer::Refine()
{
    if (IsSettled() || !State->Device->MakeCurrent())
        return false;
    if (!State->Scene.Refine(false)) {
        // Work left in the queue would hold up the next quick picture.
        glFinish();
        return false;
    }
    ++ShadedCount;
    Compose();
    return true;
}

bool SceneRenderer::IsSettled() const
{
    return !State || State->Scene.IsSettled();
}

bool SceneRenderer::Prepare(const FSceneView& View)
{
    if (!Error.isEmpty() || !IsDrawable(View))
        return false;
    if (!State)
        if (auto Device = GlDevice::Acquire())
            State = std::make_unique<FState>(std::move(Device));
    if (State && State->Device->MakeCurrent())
        return true;
    Fail("无法显示三维视图：需要 OpenGL 3.3 或更高版本。请更新显卡驱动，或安装 Mesa 软件渲染器。");
    return false;
}

bool SceneRenderer::AcceptScene(const FScene& Scene, const FSceneView& View)
{
    const int Largest = State->Device->GetMaxTextureSize();
    const QSize Size = View.GetDeviceSize().boundedTo({Largest, Largest});
    if (!State->Composer || State->Composer->GetTarget().GetRect().size() != Size)
        State->Composer.emplace(*State->Device, State->Drawer, Size);
    State->View = View;

    // An orthographic view is a drawing: never lit, and so always at full resolution.
    FRenderSettings Settings = Scene.Settings;
    Settings.bLit &= View.IsPerspective();
    return State->Scene.Accept(Scene, View, Settings, Size);
}

bool SceneRenderer::AcceptOverlay(const FScene& Scene, const FPrimitiveDrawInterface& Overlay)
{
    const bool bOutlineChanged = State->Outlined.Update(Scene.Outlined);
    if (Overlay == State->Overlay)
        return bOutlineChanged;
    State->Overlay = Overlay;
    return true;
}

void SceneRenderer::Compose()
{
    const GlFramebuffer& Target = State->Composer->GetTarget();
    State->Scene.Present(Target);
    State->Composer->Draw(State->View, State->Scene.GetDepth(), State->Outlined, State->Overlay);
    if (State->Device->HasBrokenShader())
        return Fail("无法显示三维视图：着色器文件缺失或无法编译，详情见日志。");

    if (Picture.size() != Target.GetRect().size() || !Picture.isDetached())
        Picture = QImage(Target.GetRect().size(), QImage::Format_RGB32);
    if (Picture.isNull())
        return;
    Picture.setDevicePixelRatio(State->View.DevicePixelRatio);
    Target.Read(GlFormats::Color, Picture.bits());
}

void SceneRenderer::Fail(const QString& Reason)
{
    qWarning().noquote() << Reason;
    Error = Reason;
    Picture = {};
    State.reset();
}
