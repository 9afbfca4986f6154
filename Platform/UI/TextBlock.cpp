#include "Platform/UI/TextBlock.h"

#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

namespace {

// Wrapped lines need more air than the font gives them.
constexpr double LineSpacing = 1.3;

// Breaks the text into lines, and gives their height.
int BreakLines(QTextLayout& Lines, int Width, Qt::Alignment Justification)
{
    QTextOption Option(Justification & Qt::AlignHorizontal_Mask);
    Option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Lines.setTextOption(Option);
    Lines.setText(Lines.text().replace(u'\n', QChar::LineSeparator));
    double Top = 0;
    double Bottom = 0;
    Lines.beginLayout();
    for (QTextLine Line = Lines.createLine(); Line.isValid(); Line = Lines.createLine()) {
        Line.setLineWidth(Width);
        Line.setPosition({0, Top});
        Bottom = Top + Line.height();
        Top += std::round(Line.height() * LineSpacing);
    }
    Lines.endLayout();
    return qCeil(Bottom);
}

} // namespace

UTextBlock::UTextBlock(const FCaption& InText, EFontSize FontSize, std::string_view ColorName)
    : Text(InText.ToString()), Color(Style::Color(ColorName))
{
    setFont(Style::Font(FontSize));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void UTextBlock::SetText(const FCaption& NewText)
{
    if (std::exchange(Text, NewText.ToString()) == NewText.ToString())
        return;
    updateGeometry();
    update();
}

void UTextBlock::SetColor(const FLinearColor& NewColor)
{
    if (std::exchange(Color, NewColor) != NewColor)
        update();
}

void UTextBlock::SetJustification(Qt::Alignment NewJustification)
{
    Justification = NewJustification & Qt::AlignVertical_Mask ? NewJustification : NewJustification | Qt::AlignVCenter;
    update();
}

void UTextBlock::SetAutoWrap(bool bWrap)
{
    bAutoWrap = bWrap;
    QSizePolicy Policy = sizePolicy();
    Policy.setVerticalPolicy(bWrap ? QSizePolicy::Preferred : QSizePolicy::Maximum);
    Policy.setHeightForWidth(bWrap);
    setSizePolicy(Policy);
    update();
}

QSize UTextBlock::GetNaturalSize() const
{
    const QSizeF Size = QFontMetricsF(font()).size(0, Text);
    return {qCeil(Size.width()), qCeil(Size.height())};
}

QSize UTextBlock::sizeHint() const
{
    return GetNaturalSize();
}

QSize UTextBlock::minimumSizeHint() const
{
    return {0, GetNaturalSize().height()};
}

int UTextBlock::heightForWidth(int Width) const
{
    QTextLayout Lines(Text, font());
    return bAutoWrap ? BreakLines(Lines, Width, Justification) : -1;
}

bool UTextBlock::event(QEvent* Event)
{
    if (Event->type() != QEvent::ToolTip || bAutoWrap || !toolTip().isEmpty() || GetNaturalSize().width() <= width())
        return UWidget::event(Event);
    QToolTip::showText(static_cast<QHelpEvent*>(Event)->globalPos(), "<p>" + Text.toHtmlEscaped() + "</p>", this);
    return true;
}

void UTextBlock::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    Painter.setPen((isEnabled() ? Color : Style::Color("TextFaint")).ToQColor());
    if (bAutoWrap) {
        QTextLayout Lines(Text, font());
        const int Spare = std::max(0, height() - BreakLines(Lines, width(), Justification));
        Lines.draw(&Painter, QPointF(0, Justification & Qt::AlignTop ? 0 : Spare / 2));
        return;
    }
    QStringList Lines = Text.split(u'\n');
    for (QString& Line : Lines)
        Line = QFontMetricsF(font()).elidedText(Line, Qt::ElideRight, width());
    Painter.drawText(rect(), static_cast<int>(Justification), Lines.join(u'\n'));
}
