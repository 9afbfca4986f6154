#include "ViewBase/Widget/Controls.h"

namespace {

template <std::derived_from<UButtonCaptionWidget> Button>
Button* NewCaptionButton(const FCaption& Text, int SidePadding)
{
    auto* Result = new Button;
    Result->NameText = Text;
    Result->NameFont = Style::Font();
    Result->Padding = {SidePadding, 0, SidePadding, 0};
    Result->LockSize.y = Style::Size("ControlHeight");
    return Result;
}

UButtonBottomTextWidget* NewFilledButton(const FCaption& Text, FStyleColorMap Fills, std::string_view TextColor)
{
    auto* Button = NewCaptionButton<UButtonBottomTextWidget>(Text, Style::Grid(2.5));
    Button->ColorMap = std::move(Fills);
    Button->BorderBrush = FBrush::Themed("Control", "Clear", "Radius");
    Button->NameColor = Style::Color(TextColor);
    Button->SynchronizeProperties();
    return Button;
}

UButtonImageWidget* NewIconButton(FPicture Icon, const FCaption& ToolTip, int Side, int IconSide)
{
    auto* Button = new UButtonImageWidget;
    Button->IconTexture = std::move(Icon);
    Button->LockSize = {Side, Side};
    Button->Padding = QMargins() + (Side - IconSide) / 2;
    Button->setToolTip(ToolTip.ToString());
    Controls::ApplyFlatStyle(*Button);
    return Button;
}

UCheckTextWidget* NewCheck(const FCaption& Text, bool bRadio)
{
    const auto Box = [&](std::string_view Fill, std::string_view Outline) {
        FBrush Brush = FBrush::Themed(Fill, Outline, "Radius");
        if (bRadio)
            Brush.Radii = FVector4(FBrush::Round);
        return Brush;
    };
    auto* Check = new UCheckTextWidget;
    Check->CheckStyle = {.Unchecked = Box("Field", "OutlineHover"),
                         .UncheckedHovered = Box("Field", "Accent"),
                         .Checked = Box("Accent", "Clear"),
                         .CheckedHovered = Box("AccentHover", "Clear"),
                         .MarkColor = Style::Color("OnAccent"),
                         .bDotMark = bRadio};
    Check->NameText = Text;
    Check->NameFont = Style::Font();
    Check->NameColor = Style::Color("Text");
    Check->SetLockSize({0, Style::Size("ControlHeight")});
    return Check;
}

UTextBoxWidget* NewTextBox(const FCaption& Hint, bool bMultiLine, bool bPassword)
{
    auto* Box = new UTextBoxWidget(bMultiLine);
    Box->TextHint = Hint;
    Box->bPasswordText = bPassword;
    Controls::ApplyFieldStyle(*Box);
    return Box;
}

} // namespace

UButtonBottomTextWidget* Controls::PrimaryButton(const FCaption& Text)
{
    return NewFilledButton(Text, ThemedColorMap("Accent", "AccentHover", "AccentPressed", "AccentPressed"), "OnAccent");
}

UButtonBottomTextWidget* Controls::PlainButton(const FCaption& Text)
{
    return NewFilledButton(Text, ThemedColorMap("Control", "ControlHover", "AccentSoft", "AccentSoftHover"), "Text");
}

UButtonTextWidget* Controls::TabButton(const FCaption& Text)
{
    auto* Button = NewCaptionButton<UButtonTextWidget>(Text, Style::Grid(1.5));
    ApplyFlatStyle(*Button);
    return Button;
}

UButtonImageWidget* Controls::IconButton(FPicture Icon, const FCaption& ToolTip)
{
    return NewIconButton(std::move(Icon), ToolTip, Style::Size("ControlHeight"), Style::Size("Icon"));
}

UButtonImageWidget* Controls::SmallIconButton(FPicture Icon, const FCaption& ToolTip)
{
    return NewIconButton(std::move(Icon), ToolTip, Style::Size("IconLarge"), Style::Size("IconSmall"));
}

UButtonImageTextWidget* Controls::IconTextButton(FPicture Icon, const FCaption& Text)
{
    auto* Button = NewCaptionButton<UButtonImageTextWidget>(Text, Style::Grid());
    Button->IconTexture = std::move(Icon);
    Button->IconSize = FVector2D(Style::Size("Icon"));
    Button->IconTextSpace = static_cast<float>(Style::Grid(0.75));
    ApplyFlatStyle(*Button);
    return Button;
}

UButtonImageTextWidget* Controls::TileButton(FPicture Icon, const FCaption& Text)
{
    auto* Button = new UButtonImageTextWidget;
    Button->NameText = Text;
    Button->IconTexture = std::move(Icon);
    ApplyTileStyle(*Button);
    return Button;
}

UCheckTextWidget* Controls::CheckBox(const FCaption& Text)
{
    return NewCheck(Text, false);
}

UCheckTextWidget* Controls::RadioButton(const FCaption& Text)
{
    return NewCheck(Text, true);
}

UTextBoxWidget* Controls::TextBox(const FCaption& Hint)
{
    return NewTextBox(Hint, false, false);
}

UTextBoxWidget* Controls::PasswordBox(const FCaption& Hint)
{
    return NewTextBox(Hint, false, true);
}

UTextBoxWidget* Controls::MultiLineTextBox(const FCaption& Hint)
{
    UTextBoxWidget* Box = NewTextBox(Hint, true, false);
    Box->LockSize = {};
    Box->FieldStyle.Padding = QMargins() + Style::Grid(0.75);
    Box->SynchronizeProperties();
    return Box;
}

USearchBoxWidget* Controls::SearchBox(const FCaption& Hint)
{
    auto* Box = new USearchBoxWidget;
    Box->SearchHint = Hint;
    Box->ButtonSearchIcon = "search";
    Box->ButtonClearIcon = "x";
    Box->ColorMap = ThemedColorMap("TextMuted", "TextStrong", "Accent", "Accent");
    ApplyFieldStyle(*Box);
    return Box;
}

UNumberWidget* Controls::NumberBox(std::uint8_t Digits)
{
    auto* Box = new UNumberWidget;
    Box->Digits = Digits;
    Box->InactiveFillColor = Style::Color("Hover");
    Box->ActiveFillColor = Style::Color("AccentSoftHover");
    ApplyFieldStyle(*Box);
    return Box;
}

UAnglePanelWidget* Controls::AngleDial(int PanelType, FVector2D Range, int Side)
{
    auto* Dial = new UAnglePanelWidget;
    Dial->PanelType = PanelType;
    Dial->ValueRange = Range;
    Dial->PanelSize = {Side, Side};
    Dial->PanelColor = Style::Color("Field");
    Dial->TrackColor = Style::Color("Outline");
    Dial->ValueSize = {-Style::Grid(0.5), 2};
    Dial->HandSize = {Style::Grid(1.25), Style::Grid(1.25)};
    Dial->ValueHandColorMap = ThemedColorMap("TextSoft", "TextStrong", "Accent", "AccentHover");
    Dial->SynchronizeProperties();
    return Dial;
}

UComboBoxWidget* Controls::ComboBox(const QStringList& Options, const QString& Selected)
{
    auto* Box = new UComboBoxWidget;
    Box->DefaultOptions = Options;
    Box->SelectOptions = Selected;
    ApplyFieldStyle(*Box);
    return Box;
}

UTextBlock* Controls::Label(const FCaption& Text)
{
    return new UTextBlock(Text, EFontSize::Body, "TextMuted");
}

UTextBlock* Controls::Heading(const FCaption& Text)
{
    return new UTextBlock(Text, EFontSize::Body, "TextStrong");
}

void Controls::ApplyFlatStyle(UButtonBaseWidget& Button)
{
    Button.ColorMap = ThemedColorMap("TextSoft", "TextStrong", "Accent", "AccentHover");
    Button.BackgroundMap = ThemedColorMap("Clear", "Hover", "AccentSoft", "AccentSoftHover");
    Button.SynchronizeProperties();
}

void Controls::ApplyTileStyle(UButtonImageTextWidget& Button)
{
    Button.bHorizontal = false;
    Button.bCentered = true;
    Button.IconSize = FVector2D(Style::Size("IconLarge"));
    Button.IconTextSpace = static_cast<float>(Style::Grid(0.5));
    Button.Padding = {Style::Grid(0.25), Style::Grid(), Style::Grid(0.25), Style::Grid()};
    ApplyFlatStyle(Button);
}

void Controls::ApplyFieldStyle(UFieldWidget& Field)
{
    Field.FieldStyle = {.Normal = FBrush::Themed("Field", "Outline", "Radius"),
                        .Hovered = FBrush::Themed("Field", "OutlineHover", "Radius"),
                        .Focused = FBrush::Themed("Field", "Accent", "Radius"),
                        .ForegroundColor = Style::Color("Text"),
                        .Padding = {Style::Grid(0.75), 0, Style::Grid(0.5), 0}};
    Field.TextFont = Style::Font();
    Field.LockSize.y = Style::Size("ControlHeight");
    Field.SynchronizeProperties();
}
