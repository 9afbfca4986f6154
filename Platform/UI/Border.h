#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/Layout.h"

// A brush behind some content.
class UBorder : public UWidget {
public:
    explicit UBorder(const FBrush& InBrush = {}) : Brush(InBrush) {}
    UBorder(const FBrush& InBrush, const LayoutItem& Content) : Brush(InBrush) { Content.AttachTo(this); }

    void SetBrush(const FBrush& NewBrush);
    const FBrush& GetBrush() const { return Brush; }
    void SetBrushColor(const FLinearColor& Color);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    FBrush Brush;
};

// The two surfaces that lie over the viewport; both block the pointer. A panel is square and stands at an edge of the
// window, a card is rounded and floats.
UBorder* NewPanel(const LayoutItem& Content);
UBorder* NewCard(const LayoutItem& Content);
