#pragma once

#include "Module/Canvas/CanvasProxy.h"
#include "Platform/World/Actor.h"

#include <QImage>

#include <optional>

class QPainter;
class UCanvasTextWidget;

// A text of the plan, which keeps its size on the screen. Hundreds are shown at once, so a label is only a small
// picture that the text layer paints; an editable text has a real box.
class ACanvasText : public AActor {
public:
    // The box, for an editable text, becomes a child of the layer.
    ACanvasText(const TextProxyPtr& InProxy, QWidget* Layer);

    void UpdateProxy();
    // Both take the place of the proxy's location on the screen. A label too long for its edge has no box.
    std::optional<QRectF> GetLabelBox(const QPointF& Anchor, double PixelsPerCm);
    void PlaceEditBox(const QPointF& Anchor) const;
    void PaintLabel(QPainter& Painter, const QPointF& Centre);

    const FVector2D& GetPlanLocation() const { return Proxy->Location; }
    // A label that measures nothing, and may give way to those that do.
    bool IsFree() const;
    // On the screen, the unit direction along which a text turned to its edge reads; none for one that is not turned.
    std::optional<QPointF> GetReadingDirection() const;
    const std::vector<FVector2D>& GetRegion() const { return Proxy->Region; }
    // Null for a label.
    UCanvasTextWidget* GetEditBox() const;

protected:
    void EndPlay() override;

private:
    void RenderLabel(double DevicePixelRatio);

    const TextProxyPtr Proxy;
    QPointer<UCanvasTextWidget> EditBox;
    QString Text;
    // In degrees, within (-90, 90], so that a label is never upside down.
    double Rotation = 0;
    // Both are made when they are first needed. The size is that of the unturned text, in logical pixels.
    QSizeF TextSize;
    QImage Label;
};
