#pragma once

#include "Platform/UI/Widget.h"

// Where a child of a canvas stands. Anchors and alignment are fractions, from (0, 0) at the top left to (1, 1).
struct FCanvasSlot {
    // Covers the canvas, less the margins.
    static FCanvasSlot Filling(QMargins Margins = {}) { return {.AnchorMax = {1, 1}, .Margins = Margins}; }
    // Puts the child's own point at Anchor on the canvas's: At({1, 1}, {-8, -8}) is the bottom right corner.
    static FCanvasSlot At(FVector2D Anchor, FVector2D Offset = {})
    {
        return {.AnchorMin = Anchor, .AnchorMax = Anchor, .Position = Offset, .Alignment = Anchor};
    }

    // Along an axis on which the two differ, the child spans them less its margins.
    FVector2D AnchorMin;
    FVector2D AnchorMax;
    QMargins Margins;
    // Along any other axis: the offset from the anchor, the size (0 is the child's own), and the child's point there.
    FVector2D Position;
    FVector2D Size;
    FVector2D Alignment;
};

// Places its children freely, the later above the earlier. It lets the pointer through where it has none.
class UCanvasPanel : public UWidget {
public:
    UCanvasPanel();

    template <std::derived_from<UWidget> Child>
    Child* AddChild(Child* Widget, const FCanvasSlot& Slot = {})
    {
        SetSlot(Widget, Slot);
        return Widget;
    }

    // Moves a child at once, adopting it first when it is new.
    void SetSlot(UWidget* Child, const FCanvasSlot& Slot);
    FCanvasSlot GetSlot(const UWidget* Child) const;
    void SetPosition(UWidget* Child, FVector2D Position);

    // A canvas that sizes to its content asks for the room its shown children take: along an axis on which a child
    // spans the canvas, the child's own size and its margins; along any other, its offset and size. Otherwise a
    // canvas asks for nothing and takes what its parent gives it.
    void SetSizeToContent(bool bSize);
    QSize sizeHint() const override;

protected:
    bool IsBareContainer() const override { return true; }
    bool event(QEvent* Event) override;

private:
    void Arrange(UWidget& Child, const FCanvasSlot& Slot) const;

    std::vector<std::pair<QPointer<UWidget>, FCanvasSlot>> Slots;
    bool bSizeToContent = false;
};
