#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/Picture.h"
#include "Platform/UI/Widget.h"

enum class EImageFit { Contain, Cover, Stretch };

// A picture, over a brush whose corners also round the picture. Without a picture it is a patch of colour.
class UImage : public UWidget {
public:
    // An icon starts in the text colour, anything else untinted.
    explicit UImage(FPicture InPicture = {});
    // An icon of a fixed size, in a colour of the style sheet.
    UImage(FPicture Icon, int Size, std::string_view ColorName);

    void SetPicture(FPicture NewPicture);
    const FPicture& GetPicture() const { return Picture; }
    // Its alpha is the picture's opacity.
    void SetTint(const FLinearColor& NewTint);
    FLinearColor GetTint() const;
    void SetBrush(const FBrush& NewBrush);
    const FBrush& GetBrush() const { return Brush; }
    void SetFit(EImageFit NewFit);

    // Only icons and drawings ask for their own size; pixels take what they are given.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    void PaintPicture(QPainter& Painter) const;

    FPicture Picture;
    std::optional<FLinearColor> Tint;
    FBrush Brush;
    EImageFit Fit = EImageFit::Contain;
};

// A line one pixel thick between two groups.
UImage* NewDivider(Qt::Orientation Orientation = Qt::Horizontal);
