#pragma once

#include "Platform/UI/Border.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Widget/WidgetStyleBaseWidget.h"

// The platform's simple widgets with the defaults of the controls.

using UBaseBorderWidget = UBorder;
using UBaseImageWidget = UImage;

class UBaseTextBlockWidget : public UTextBlock {
public:
    UBaseTextBlockWidget() : UTextBlock(UnsetText, EFontSize::Small) { SetColor(Colors::Black); }
    UBaseTextBlockWidget(const FCaption& InText, EFontSize FontSize, std::string_view ColorName = "Text")
        : UTextBlock(InText, FontSize, ColorName)
    {
    }
};

class UBaseRoundedImageWidget : public UImage {
public:
    UBaseRoundedImageWidget() { SynchronizeProperties(); }

    void SynchronizeProperties();

    // Otherwise the corners are rounded by half the height.
    bool bCornersRounded = true;
    FVector4 Corners{5};
    float BorderWidth = 1;
    FLinearColor BorderColor = Colors::Black;
};

// A scroll box with a bar of its own look. Until SynchronizeProperties it wears the style sheet's.
class UBaseScrollBoxWidget : public UScrollBox {
public:
    using UScrollBox::UScrollBox;

    void SynchronizeProperties();

    float Width = 2;
    // Around the bar; what is below 0 leaves no room.
    QMargins Padding{-2, -2, -2, -2};
    FVector4 CornerRadii{1};
    FLinearColor SlotColor{0.3f, 0.3f, 0.3f};
    FLinearColor ThumbColor = DefaultStyleColorMap()[EViewStyleStateType::Normal];
    FLinearColor HoveredColor = DefaultStyleColorMap()[EViewStyleStateType::Select];
    FLinearColor DraggedColor = DefaultStyleColorMap()[EViewStyleStateType::SelectHover];
};
