#include "ViewBase/Widget/StyledWidgets.h"

#include <QScrollArea>
#include <QScrollBar>

void UBaseRoundedImageWidget::SynchronizeProperties()
{
    SetBrush({GetBrush().Fill, BorderColor, bCornersRounded ? Corners : FVector4(FBrush::Round), BorderWidth});
}

void UBaseScrollBoxWidget::SynchronizeProperties()
{
    const auto Name = [](const FLinearColor& Color) { return Color.ToQColor().name(QColor::HexArgb); };
    const QMargins Room = Padding | QMargins();
    Area->verticalScrollBar()->setStyleSheet(
        QString("QScrollBar:vertical { width: %1px; margin: %2px %3px %4px %5px; background: %6; }")
            .arg(qRound(Width) + Room.left() + Room.right())
            .arg(Room.top())
            .arg(Room.right())
            .arg(Room.bottom())
            .arg(Room.left())
            .arg(Name(SlotColor)) +
        QString("QScrollBar::handle { margin: 0; border-radius: %1px; background: %2; }"
                "QScrollBar::handle:hover { background: %3; } QScrollBar::handle:pressed { background: %4; }")
            .arg(CornerRadii.x)
            .arg(Name(ThumbColor), Name(HoveredColor), Name(DraggedColor)));
}
