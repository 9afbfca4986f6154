#include "Platform/World/Viewport.h"

#include "Platform/Core/Console.h"
#include "Platform/World/DebugDraw.h"
#include "Platform/World/GameViewportClient.h"
#include "Platform/World/GameWindow.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

#include <QElapsedTimer>
#include <QPainter>

namespace {

ConsoleVariable ScreenPercentage("r.ScreenPercentage", FRenderSettings().ScreenPercentage,
                                 "The resolution at which the scene is shaded, 25 to 200.");
ConsoleVariable Sharpen("r.Tonemapper.Sharpen", FRenderSettings().Sharpen,
                        "How much the picture is sharpened, 0 to 10.");

// A hand that drags pauses for a frame or two; refining then would only make it stutter.
constexpr float RestBeforeRefining = 0.06f;
// Quick slices are run together, up to this long in one frame.
constexpr int RefiningMsPerFrame = 12;
constexpr int MostSlicesPerFrame = 8;

void ApplyConsoleVariables(FRenderSettings& Settings, const UGameViewportClient& Client)
{
    Settings.ScreenPercentage = static_cast<float>(ScreenPercentage.GetNumber());
    Settings.Sharpen = static_cast<float>(Sharpen.GetNumber());
    Settings.bLit = Client.ViewModeIndex != UGameViewportClient::ViewModeUnlit;
    Settings.bAntiAliasing = Client.EngineShowFlags.AntiAliasing;
}

} // namespace

Viewport::Viewport(GameWindow& InWindow, UGameViewportClient& InClient) : Window(InWindow), Client(InClient)
{
    Window.OnPaint.Bind(this, [this](QPainter& Painter) { Paint(Painter); });
}

void Viewport::Draw(const UWorld& World, float DeltaSeconds)
{
    const FSceneView View = GetView(World);
    const FPrimitiveDrawInterface Overlay = CollectOverlay(World, View);
    RecordCanvas(World, View);
    if (!bDrawingEnabled || !Window.IsViewportInSight())
        return;

    ApplyConsoleVariables(World.GetScene().Settings, Client);
    const int ShadedBefore = Renderer.GetShadedCount();
    bool bChanged = Renderer.Update(World.GetScene(), View, Overlay);
    SecondsAtRest = Renderer.GetShadedCount() == ShadedBefore ? SecondsAtRest + DeltaSeconds : 0;
    if (SecondsAtRest >= RestBeforeRefining) {
        QElapsedTimer Clock;
        Clock.start();
        for (int Slice = 0; Slice < MostSlicesPerFrame && !Clock.hasExpired(RefiningMsPerFrame); ++Slice)
            bChanged |= Renderer.Refine();
    }
    if (bChanged)
        Window.update();
    OnFrameDrawn.Broadcast(*this);
}

void Viewport::Settle(const UWorld& World)
{
    if (!Window.IsViewportInSight())
        return;
    const FSceneView View = GetView(World);
    ApplyConsoleVariables(World.GetScene().Settings, Client);
    Renderer.Render(World.GetScene(), View, CollectOverlay(World, View));
    Window.update();
    OnFrameDrawn.Broadcast(*this);
}

QImage Viewport::RenderWithoutHelpers(const UWorld& World)
{
    const FSceneView View = GetView(World);
    FPrimitiveDrawInterface Overlay;
    World.Draw(View, Overlay, false);
    FScene Scene = World.GetScene().WithoutHelpers();
    ApplyConsoleVariables(Scene.Settings, Client);
    return Renderer.Render(Scene, View, Overlay);
}

FSceneView Viewport::GetView(const UWorld& World) const
{
    const APlayerController* Controller = World.GetFirstPlayerController();
    return Controller ? Controller->GetSceneView() : FSceneView();
}

FPrimitiveDrawInterface Viewport::CollectOverlay(const UWorld& World, const FSceneView& View)
{
    FPrimitiveDrawInterface Overlay;
    World.Draw(View, Overlay);
    Client.Draw(View, Overlay);
    return Overlay;
}

void Viewport::RecordCanvas(const UWorld& World, const FSceneView& View)
{
    QPicture Recorded;
    QPainter Painter(&Recorded);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setFont(Window.font());
    for (const FDebugDraw::FText& Text : World.GetDebugDraw().GetTexts())
        if (const std::optional<FVector2D> Pixel = View.Project(Text.Position)) {
            Painter.setPen(Text.Color.ToQColor());
            Painter.drawText(QRectF(Pixel->x, Pixel->y, 0, 0), Qt::AlignCenter | Qt::TextDontClip, Text.Text);
        }
    Client.PostRender(View, Painter);
    Painter.end();

    if (QByteArrayView(Recorded.data(), Recorded.size()) == QByteArrayView(Canvas.data(), Canvas.size()))
        return;
    Canvas = Recorded;
    Window.update();
}

void Viewport::Paint(QPainter& Painter) const
{
    if (!Renderer.GetPicture().isNull()) {
        Painter.drawImage(Window.rect(), Renderer.GetPicture());
    } else {
        Painter.fillRect(Window.rect(), FSceneView().BackgroundColor.ToQColor());
        Painter.setPen(Qt::white);
        Painter.drawText(Window.rect(), Qt::AlignCenter | Qt::TextWordWrap, Renderer.GetError());
    }
    if (!Canvas.isNull())
        Painter.drawPicture(0, 0, Canvas);
}
