#include "ViewBase/Framework/Toast/WaftMessageItemView.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Image.h"
#include "ViewBase/Framework/CloseButton.h"

namespace {

constexpr int WidestText = 480;
// What a server has to say beyond this would fill the window.
constexpr int MostCharacters = 300;

struct LevelLook {
    const char* Icon;
    const char* Color;
};

const std::map<EWaftMessageLevelType, LevelLook> MessageTypeColorMap{
    {EWaftMessageLevelType::Default, {"info", "Accent"}},
    {EWaftMessageLevelType::Warning, {"triangle-alert", "Warning"}},
    {EWaftMessageLevelType::Error, {"circle-x", "Error"}},
};

} // namespace

UWaftMessageItemView::UWaftMessageItemView()
    : IMGLevel(new UImage({}, Style::Size("Icon"), "Text")),
      TBKMessage(new UTextBlock({}, EFontSize::Body, "TextStrong"))
{
    TBKMessage->SetAutoWrap(true);
    BTNClose = NewCloseButton({this, &UWaftMessageItemView::CloseOnClick});
    CloseRoom = new UWidget;
    CloseRoom->setFixedSize(BTNClose->sizeHint());
    const int Edge = Style::Grid(0.75);
    IMGBackground = new UBorder({}, Row{IMGLevel, TBKMessage, CloseRoom}.Padding({Style::Grid(1.5), Edge, Edge, Edge}));
    LayoutItem(IMGBackground).AttachTo(this);
}

QPoint UWaftMessageItemView::GetCloseButtonPlace(const QWidget& Holder) const
{
    return Holder.mapFromGlobal(CloseRoom->mapToGlobal(QPoint()));
}

void UWaftMessageItemView::SetMessage(EWaftMessageLevelType NewLevel, const QString& Text, float Seconds)
{
    Level = NewLevel;
    SecondsLeft = Seconds;
    bClose = false;

    const LevelLook& Look = MessageTypeColorMap.at(Level);
    IMGLevel->SetPicture(Look.Icon);
    IMGLevel->SetTint(Style::Color(Look.Color));
    FBrush Card = FBrush::Themed("Raised", Look.Color, "PanelRadius");
    Card.Outline.A = 0.6f;
    IMGBackground->SetBrush(Card);

    TBKMessage->SetText(Text.size() > MostCharacters ? Text.left(MostCharacters) + "…" : Text);
    const int Width = std::min(MeasureText(TBKMessage->font(), GetMessage()) + Style::Grid(), WidestText);
    TBKMessage->setFixedSize(Width, TBKMessage->heightForWidth(Width));
}

const QString& UWaftMessageItemView::GetMessage() const
{
    return TBKMessage->GetText();
}

bool UWaftMessageItemView::Age(float DeltaSeconds)
{
    SecondsLeft -= DeltaSeconds;
    return SecondsLeft > 0 && !bClose;
}
