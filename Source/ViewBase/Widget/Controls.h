#pragma once

#include "Platform/UI/TextBlock.h"
#include "ViewBase/Widget/AnglePanelWidget.h"
#include "ViewBase/Widget/Buttons.h"
#include "ViewBase/Widget/CheckTextWidget.h"
#include "ViewBase/Widget/ComboBoxWidget.h"
#include "ViewBase/Widget/NumberWidget.h"
#include "ViewBase/Widget/SearchBoxWidget.h"
#include "ViewBase/Widget/TextBoxWidget.h"

// New controls in the look of the style sheet, so that no layout names a colour for them.
namespace Controls {

// The one action that a page or dialog is there for.
UButtonBottomTextWidget* PrimaryButton(const FCaption& Text);
UButtonBottomTextWidget* PlainButton(const FCaption& Text);

// These have no plate at rest, and light up in the accent when selected.
UButtonTextWidget* TabButton(const FCaption& Text);
UButtonImageWidget* IconButton(FPicture Icon, const FCaption& ToolTip);
// For the inside of a row or a field.
UButtonImageWidget* SmallIconButton(FPicture Icon, const FCaption& ToolTip);
UButtonImageTextWidget* IconTextButton(FPicture Icon, const FCaption& Text);
// A large icon above a small caption.
UButtonImageTextWidget* TileButton(FPicture Icon, const FCaption& Text);

UCheckTextWidget* CheckBox(const FCaption& Text = {});
// The view keeps one of its group checked.
UCheckTextWidget* RadioButton(const FCaption& Text);

UTextBoxWidget* TextBox(const FCaption& Hint = {});
UTextBoxWidget* PasswordBox(const FCaption& Hint = {});
// Takes the height that it is given.
UTextBoxWidget* MultiLineTextBox(const FCaption& Hint = {});
USearchBoxWidget* SearchBox(const FCaption& Hint);
UNumberWidget* NumberBox(std::uint8_t Digits = 2);
UComboBoxWidget* ComboBox(const QStringList& Options = {}, const QString& Selected = {});

// A dial of the shape of UAnglePanelWidget::PanelType for a range of values.
UAnglePanelWidget* AngleDial(int PanelType, FVector2D Range, int Side = 96);
// The name before a control, and the name of a group of them.
UTextBlock* Label(const FCaption& Text);
UTextBlock* Heading(const FCaption& Text);

// The same looks for a class derived from a control. Each also synchronises it.
void ApplyFlatStyle(UButtonBaseWidget& Button);
void ApplyTileStyle(UButtonImageTextWidget& Button);
void ApplyFieldStyle(UFieldWidget& Field);

} // namespace Controls
