#pragma once

#include "Platform/UI/Picture.h"
#include "ViewBase/Widget/ButtonBaseWidget.h"

// The icon of a button that has been given none.
inline const FPicture PlaceholderIcon = "square-dashed";

// What the buttons with a caption share.
class UButtonCaptionWidget : public UButtonBaseWidget {
public:
    void SetText(const FCaption& Text);
    const QString& GetText() const { return NameText.ToString(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, sizeHint().height()}; }

    FText NameText = UnsetText;
    QFont NameFont = Style::Font(EFontSize::Small);
    QMargins Padding;

protected:
    QSize GetTextSize() const;
};

// A caption in the state's colour.
class UButtonTextWidget : public UButtonCaptionWidget {
public:
    Qt::Alignment HorizontalAlignment = Qt::AlignHCenter;

protected:
    void PaintContent(QPainter& Painter) override;
};

// A caption on a brush, which the state's colour tints: its fill when it has one, else its outline.
class UButtonBorderTextWidget : public UButtonCaptionWidget {
public:
    FBrush BorderBrush{.Outline = Colors::White};
    // Otherwise the caption keeps NameColor.
    bool bStyleIncludeText = true;
    FLinearColor NameColor = Colors::Black;

protected:
    void PaintContent(QPainter& Painter) override;
};

// A filled, rounded button.
class UButtonBottomTextWidget : public UButtonBorderTextWidget {
public:
    UButtonBottomTextWidget();
};

// An icon in the state's colour.
class UButtonImageWidget : public UButtonBaseWidget {
public:
    UButtonImageWidget() { SetLockSize({20, 20}); }

    void SetIconTexture(FPicture Icon);
    QSize sizeHint() const override { return IconTexture.GetSize().grownBy(Padding); }

    QMargins Padding{2, 2, 2, 2};
    FPicture IconTexture = PlaceholderIcon;

protected:
    void PaintContent(QPainter& Painter) override;
};

// An icon and a caption, side by side or stacked.
class UButtonImageTextWidget : public UButtonCaptionWidget {
public:
    UButtonImageTextWidget() { Padding = {2, 2, 2, 2}; }

    void SetIconTexture(FPicture Icon);
    QSize sizeHint() const override;

    FPicture IconTexture = PlaceholderIcon;
    FVector2D IconSize{16, 16};
    float IconTextSpace = 5;
    bool bHorizontal = true;
    // The icon comes last, at the right or the bottom.
    bool bReverse = false;
    // Spare room is shared between both ends instead of being left after the caption.
    bool bCentered = false;
    bool bStyleIncludeIcon = true;

protected:
    void PaintContent(QPainter& Painter) override;
};
