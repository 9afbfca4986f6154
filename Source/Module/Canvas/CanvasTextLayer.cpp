#include "Module/Canvas/CanvasTextLayer.h"

#include "Module/Canvas/CanvasText.h"
#include "Module/Canvas/CanvasTextWidget.h"

#include <QPainter>

CanvasTextLayer::CanvasTextLayer()
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CanvasTextLayer::Add(ACanvasText* Text)
{
    Texts.emplace_back(Text);
    FocusEditBox(*Text);
}

void CanvasTextLayer::FocusEditBox(const ACanvasText& Text)
{
    if (!Text.GetEditBox())
        return;
    FocusedBox = Text.GetEditBox();
    FocusedBox->FocusEditBox();
}

void CanvasTextLayer::Refresh(const FSceneView& NewView, bool bTextsChanged)
{
    bTextsChanged |= std::erase_if(Texts, [](const WeakObject<ACanvasText>& Text) { return !Text; }) > 0;
    if (bTextsChanged || (NewView != View && !Texts.empty())) {
        View = NewView;
        ViewProjection = View.GetViewProjectionMatrix();
        for (const ACanvasText* Text : Texts)
            if (Text->GetEditBox())
                Text->PlaceEditBox(GetAnchor(*Text));
        update();
    }
    if (FocusedBox && FocusedBox->isVisible() && window()->focusWidget() == window())
        FocusedBox->FocusEditBox();
}

QPointF CanvasTextLayer::GetAnchor(const ACanvasText& Text) const
{
    const FVector4 Clip = ViewProjection * FVector4(Text.GetPlanLocation(), 0, 1);
    return {(1 + Clip.x) * View.Size.width() / 2, (1 - Clip.y) * View.Size.height() / 2};
}

void CanvasTextLayer::paintEvent(QPaintEvent* Event)
{
    if (View.IsPerspective())
        return;
    // In pixels: no label reaches further from its anchor.
    constexpr int Reach = 240;
    const QRectF Near = Event->rect().adjusted(-Reach, -Reach, Reach, Reach);
    QPainter Painter(this);
    for (ACanvasText* Text : Texts) {
        if (!Text || Text->IsHidden() || Text->GetEditBox())
            continue;
        if (const QPointF Anchor = GetAnchor(*Text); Near.contains(Anchor))
            Text->PaintLabel(Painter, Anchor, View.Size.width() / View.OrthoWidth);
    }
}
