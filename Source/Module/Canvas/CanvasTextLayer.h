#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Scene/SceneView.h"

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

    std::vector<WeakObject<ACanvasText>> Texts;
    QPointer<UCanvasTextWidget> FocusedBox;
    FSceneView View;
    FMatrix ViewProjection{1};
};
