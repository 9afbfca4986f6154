#pragma once

#include "Platform/UI/Border.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Widget/ViewStyle.h"
#include "ViewBase/Widget/WidgetStyleBaseWidget.h"

// The platform's simple widgets with the defaults of the controls, each with a style identifier.

class UBaseBorderWidget : public TViewStyled<UBorder> {
public:
    using TViewStyled::TViewStyled;
};

class UBaseImageWidget : public TViewStyled<UImage> {
public:
    using TViewStyled::TViewStyled;
};

class UBaseTextBlockWidget : public TViewStyled<UTextBlock> {
public:
    UBaseTextBlockWidget() : TViewStyled(UnsetText, EFontSize::Small) { SetColor(Colors::Black); }
    UBaseTextBlockWidget(const FCaption& InText, EFontSize FontSize, std::string_view ColorName = "Text")
        : TViewStyled(InText, FontSize, ColorName)
    {
    }
};

class UBaseRoundedImageWidget : public TViewStyled<UImage> {
public:
    UBaseRoundedImageWidget() { SynchronizeProperties(); }

    void SynchronizeProperties();

    // Otherwise the corners are rounded by half the height.
    bool bCornersRounded = true;
    FVector4 Corners{5};
    float BorderWidth = 1;
    FLinearColor BorderColor = Colors::Black;
};

// A scroll box with a bar of its own look, from the start; SynchronizeProperties brings it up to the members.
class UBaseScrollBoxWidget : public TViewStyled<UScrollBox> {
public:
    UBaseScrollBoxWidget() { SynchronizeProperties(); }
    explicit UBaseScrollBoxWidget(const LayoutItem& FirstChild) : TViewStyled(FirstChild) { SynchronizeProperties(); }

    void SynchronizeProperties();

    float Width = 4;
    // Around the bar; what is below 0 leaves no room.
    QMargins Padding{2, 2, 2, 2};
    FVector4 CornerRadii{2};
    // The colours of the style sheet's own bars, so that the thumb stands out from the dark panels it lies on.
    FLinearColor SlotColor = Style::Color("Clear");
    FLinearColor ThumbColor = Style::Color("ScrollThumb");
    FLinearColor HoveredColor = Style::Color("ScrollThumbHover");
    FLinearColor DraggedColor = Style::Color("Accent");
};
