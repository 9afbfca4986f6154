#include "ViewBase/Widget/Buttons.h"

#include <QPainter>

void UButtonCaptionWidget::SetText(const FCaption& Text)
{
    NameText = Text;
    updateGeometry();
    update();
}

QSize UButtonCaptionWidget::GetTextSize() const
{
    return {MeasureText(NameFont, GetText()), QFontMetrics(NameFont).height()};
}

QSize UButtonCaptionWidget::sizeHint() const
{
    return GetTextSize().grownBy(Padding);
}

void UButtonTextWidget::PaintContent(QPainter& Painter)
{
    PaintText(Painter, rect() - Padding, GetText(), NameFont, GetStyleColor(), HorizontalAlignment);
}

void UButtonBorderTextWidget::PaintContent(QPainter& Painter)
{
    FBrush Tinted = BorderBrush;
    (Tinted.Fill.A > 0 ? Tinted.Fill : Tinted.Outline) = GetStyleColor();
    Tinted.Paint(Painter, rect());
    // A button that is short of room gives up its padding before its caption.
    PaintText(Painter, rect(), GetText(), NameFont, bStyleIncludeText ? GetStyleColor() : NameColor, Qt::AlignHCenter);
}

UButtonBottomTextWidget::UButtonBottomTextWidget()
{
    bStyleIncludeText = false;
    BorderBrush = {Colors::White, Colors::Black, FVector4(8)};
    ColorMap[EViewStyleStateType::Normal] = {0.7f, 0.7f, 0.7f};
    NativeSetStyleColor(false, false);
}

void UButtonImageWidget::SetIconTexture(FPicture Icon)
{
    IconTexture = std::move(Icon);
    update();
}

void UButtonImageWidget::PaintContent(QPainter& Painter)
{
    const QRectF Room = rect() - Padding;
    QRectF Area({}, QSizeF(IconTexture.GetSize()).scaled(Room.size(), Qt::KeepAspectRatio));
    Area.moveCenter(Room.center());
    IconTexture.Paint(Painter, Area, GetStyleColor());
}

void UButtonImageTextWidget::SetIconTexture(FPicture Icon)
{
    IconTexture = std::move(Icon);
    update();
}

QSize UButtonImageTextWidget::sizeHint() const
{
    const QSize Icon = ToSize(IconSize);
    const QSize Text = GetTextSize();
    const int Gap = qRound(IconTextSpace);
    QSize Content = Icon.expandedTo(Text);
    if (bHorizontal)
        Content.setWidth(Icon.width() + Gap + Text.width());
    else
        Content.setHeight(Icon.height() + Gap + Text.height());
    return Content.grownBy(Padding);
}

void UButtonImageTextWidget::PaintContent(QPainter& Painter)
{
    // Worked out for a row; a stack is a row with its axes swapped.
    const auto Turn = [&](QRect Area) {
        return bHorizontal ? Area : QRect(Area.topLeft().transposed(), Area.size().transposed());
    };
    const QRect Room = Turn(rect() - Padding);
    const QSize Icon = Turn({{}, ToSize(IconSize)}).size();
    const int Lead = Icon.width() + qRound(IconTextSpace);
    const int TextLength = std::min(Turn({{}, GetTextSize()}).width(), Room.width() - Lead);
    const int Start = bCentered ? (Room.width() - Lead - TextLength) / 2 : 0;
    const auto Place = [&](int Offset, QSize Size) {
        const int Along = bReverse ? Room.width() - Offset - Size.width() : Offset;
        return Turn({Room.topLeft() + QPoint(Along, (Room.height() - Size.height()) / 2), Size});
    };

    IconTexture.Paint(Painter, Place(Start, Icon), bStyleIncludeIcon ? GetStyleColor() : Colors::White);
    PaintText(Painter, Place(Start + Lead, {TextLength, Room.height()}), GetText(), NameFont, GetStyleColor(),
              bHorizontal ? Qt::AlignLeft : Qt::AlignHCenter);
}
