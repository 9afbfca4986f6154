#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Scene/SceneView.h"

#include <QPolygonF>
#include <QWidget>

class ACanvasText;
class UCanvasTextWidget;

// Shows the plan's texts over the viewport and under all other interface. The pointer passes through it.
class CanvasTextLayer : public QWidget {
public:
    CanvasTextLayer();

    void Add(ACanvasText* Text);
    // The box keeps the keyboard whenever the viewport would have it.
    void FocusEditBox(const ACanvasText& Text);
    // Once a frame. It paints again only when the view or a text has changed.
    void Refresh(const FSceneView& NewView, bool bTextsChanged);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    QPointF GetAnchor(const ACanvasText& Text) const;
    QPointF ToScreen(const FVector2D& Point) const;
    QPolygonF ToScreen(const std::vector<FVector2D>& Ring) const;

    std::vector<WeakObject<ACanvasText>> Texts;
    QPointer<UCanvasTextWidget> FocusedBox;
    FSceneView View;
    FMatrix ViewProjection{1};
};

// The nearest place for a label's box, moved across, along or both, where it covers none of the taken boxes and
// stays within the region; where there is none, or the region is empty, the box stays where it is.
QRectF PlaceClear(const QRectF& Box, const std::vector<QRectF>& Taken, const QPolygonF& Region);

// The nearest place for a dimension's box, slid either way along the unit direction in which it reads by at most
// Reach, where it covers none of the taken boxes; where there is none, the box stays where it is.
QRectF SlideClear(const QRectF& Box, const QPointF& Along, const std::vector<QRectF>& Taken, double Reach);
