#include "Platform/UI/CanvasPanel.h"

UCanvasPanel::UCanvasPanel()
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    SetVisibility(EVisibility::SelfHitTestInvisible);
}

void UCanvasPanel::SetSlot(UWidget* Child, const FCanvasSlot& Slot)
{
    std::erase_if(Slots, [&](const auto& Each) { return !Each.first || Each.first == Child; });
    Slots.emplace_back(Child, Slot);
    if (Child->parentWidget() != this) {
        Child->setParent(this);
        Arrange(*Child, Slot);
        Child->AttachToParent(this);
    }
    Arrange(*Child, Slot);
}

FCanvasSlot UCanvasPanel::GetSlot(const UWidget* Child) const
{
    const auto Found = std::ranges::find_if(Slots, [&](const auto& Each) { return Each.first.data() == Child; });
    return Found == Slots.end() ? FCanvasSlot{} : Found->second;
}

void UCanvasPanel::SetPosition(UWidget* Child, FVector2D Position)
{
    FCanvasSlot Slot = GetSlot(Child);
    Slot.Position = Position;
    SetSlot(Child, Slot);
}

void UCanvasPanel::SetSizeToContent(bool bSize)
{
    bSizeToContent = bSize;
    updateGeometry();
}

QSize UCanvasPanel::sizeHint() const
{
    if (!bSizeToContent)
        return UWidget::sizeHint();
    QSize Needed(0, 0);
    for (const auto& [Child, Slot] : Slots) {
        if (!Child || Child->parentWidget() != this || Child->isHidden())
            continue;
        const QSize Own = Child->sizeHint().expandedTo(Child->minimumSize()).boundedTo(Child->maximumSize());
        const glm::bvec2 Spans = glm::notEqual(Slot.AnchorMin, Slot.AnchorMax);
        const auto Extent = [&](bool bSpans, double Given, int OwnSize, double Offset, int Before, int After) {
            return bSpans ? OwnSize + Before + After
                          : static_cast<int>(std::max(0.0, Offset)) + (Given > 0 ? static_cast<int>(Given) : OwnSize);
        };
        Needed = Needed.expandedTo(
            {Extent(Spans.x, Slot.Size.x, Own.width(), Slot.Position.x, Slot.Margins.left(), Slot.Margins.right()),
             Extent(Spans.y, Slot.Size.y, Own.height(), Slot.Position.y, Slot.Margins.top(), Slot.Margins.bottom())});
    }
    return Needed;
}

bool UCanvasPanel::event(QEvent* Event)
{
    if (Event->type() == QEvent::Resize || Event->type() == QEvent::LayoutRequest || Event->type() == QEvent::Show)
        for (const auto& [Child, Slot] : std::vector(Slots))
            if (Child && Child->parentWidget() == this)
                Arrange(*Child, Slot);
    // A child that changed its size changes what this canvas asks for.
    if (bSizeToContent && Event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return UWidget::event(Event);
}

void UCanvasPanel::Arrange(UWidget& Child, const FCanvasSlot& Slot) const
{
    const FVector2D Canvas(width(), height());
    const FVector2D SpanStart = Slot.AnchorMin * Canvas + FVector2D(Slot.Margins.left(), Slot.Margins.top());
    const FVector2D SpanEnd = Slot.AnchorMax * Canvas - FVector2D(Slot.Margins.right(), Slot.Margins.bottom());
    const glm::bvec2 Spans = glm::notEqual(Slot.AnchorMin, Slot.AnchorMax);
    const QSize Given = ToSize(glm::mix(Slot.Size, SpanEnd - SpanStart, Spans));
    const auto Limit = [&](QSize Size) { return Size.expandedTo(Child.minimumSize()).boundedTo(Child.maximumSize()); };

    QSize Size = Given;
    if (Given.width() <= 0)
        Size.setWidth(Child.sizeHint().width());
    if (Given.height() <= 0)
        Size.setHeight(Child.hasHeightForWidth() ? Child.heightForWidth(Limit(Size).width())
                                                 : Child.sizeHint().height());
    Size = Limit(Size);

    const FVector2D Pinned =
        Slot.AnchorMin * Canvas + Slot.Position - Slot.Alignment * FVector2D(Size.width(), Size.height());
    Child.setGeometry({ToPoint(glm::mix(Pinned, SpanStart, Spans)).toPoint(), Size});
}
