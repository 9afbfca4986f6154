#include "ViewBase/Framework/Menu/MenuListItemView.h"

UMenuListItemView_Text::UMenuListItemView_Text(FViewMenuListItemSetting InSetting) : Setting(std::move(InSetting))
{
    setObjectName(Setting.ID);
    ColorMap = ThemedColorMap("Text", "TextStrong", "TextStrong", "TextStrong");
    BackgroundMap = ThemedColorMap("Clear", "AccentSoft", "AccentSoftHover", "AccentSoftHover");
    for (const auto& [State, Color] : Setting.OverrideColorMap)
        BackgroundMap[State] = Color;
    UButtonBaseWidget::SynchronizeProperties();
}

QSize UMenuListItemView_Text::sizeHint() const
{
    return {GetTextIndent() + MeasureText(font(), Setting.Name.ToString()) + Style::Grid(2), Style::Size("RowHeight")};
}

int UMenuListItemView_Text::GetTextIndent() const
{
    return Style::Grid(1.5);
}

void UMenuListItemView_Text::PaintContent(QPainter& Painter)
{
    PaintText(Painter, rect().adjusted(GetTextIndent(), 0, 0, 0), Setting.Name.ToString(), font(), GetStyleColor());
}

int UMenuListItemView_Icon::GetTextIndent() const
{
    return Style::Size("Icon") + Style::Grid(2.5);
}

void UMenuListItemView_Icon::PaintContent(QPainter& Painter)
{
    UMenuListItemView_Text::PaintContent(Painter);
    const int Side = Style::Size("Icon");
    Setting.Icon.Paint(Painter, QRect(Style::Grid(1.25), (height() - Side) / 2, Side, Side), Setting.IconColor);
}
