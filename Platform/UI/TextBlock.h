#pragma once

#include "Platform/UI/Caption.h"
#include "Platform/UI/Style.h"
#include "Platform/UI/Widget.h"

// Plain text. What does not fit ends in an ellipsis and is offered as a tooltip, unless the block wraps.
class UTextBlock : public UWidget {
public:
    explicit UTextBlock(const FCaption& InText = {}, EFontSize FontSize = EFontSize::Body,
                        std::string_view ColorName = "Text");

    void SetText(const FCaption& NewText);
    const QString& GetText() const { return Text; }
    void SetColor(const FLinearColor& NewColor);
    const FLinearColor& GetColor() const { return Color; }
    void SetJustification(Qt::Alignment NewJustification);
    void SetAutoWrap(bool bWrap);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int Width) const override;

protected:
    bool event(QEvent* Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    QSize GetNaturalSize() const;

    QString Text;
    FLinearColor Color;
    Qt::Alignment Justification = Qt::AlignLeft | Qt::AlignVCenter;
    bool bAutoWrap = false;
};
