#include "ViewBase/Framework/Toast/WaftMessageView.h"

#include "Platform/UI/CanvasPanel.h"
#include "Platform/UI/Layout.h"
#include "ViewBase/Framework/Toast/WaftMessageItemView.h"

namespace {

constexpr float LongestSeconds = 20;
// Below the top bar and the bars of the work.
constexpr double FirstTop = 104;
constexpr FVector2D TopCentre{0.5, 0};

} // namespace

UWaftMessageView::UWaftMessageView() : CVPRoot(new UCanvasPanel), CloseLayer(new UCanvasPanel)
{
    LayoutItem(CVPRoot).AttachTo(this);
    SetVisibility(EVisibility::HitTestInvisible);
}

UWaftMessageView::~UWaftMessageView()
{
    delete CloseLayer;
}

UWidget* UWaftMessageView::GetCloseLayer() const
{
    return CloseLayer;
}

void UWaftMessageView::SetMessage(const FWaftMessageSetting& Row)
{
    _Show(Row.LevelType, Row.Message.ToString(), std::min(Row.AutoCloseTime, LongestSeconds));
}

// A message made on the spot, such as a value taken in at a limit, goes as the toasts of its level go.
void UWaftMessageView::SetCustomMessage(EWaftMessageLevelType Level, const FCaption& Text)
{
    _Show(Level, Text.ToString(), std::min(GetLevelSeconds(Level), LongestSeconds));
}

void UWaftMessageView::RemoveMessage(const FWaftMessageSetting& Row)
{
    const QString Text = Row.Message.ToString();
    _RetireWhere([&](const QString& Shown) { return Shown == Text; });
}

void UWaftMessageView::RemoveMessagesStartingWith(const QString& Words)
{
    if (!Words.isEmpty())
        _RetireWhere([&](const QString& Shown) { return Shown.startsWith(Words); });
}

void UWaftMessageView::_RetireWhere(const std::function<bool(const QString&)>& Gone)
{
    for (UWaftMessageItemView* Item : std::vector(ShownItems))
        if (Gone(Item->GetMessage()))
            _Retire(Item);
}

void UWaftMessageView::_Show(EWaftMessageLevelType Level, const QString& Text, float Seconds)
{
    if (Text.isEmpty())
        return;
    const auto Same = std::ranges::find(ShownItems, Text, &UWaftMessageItemView::GetMessage);
    UWaftMessageItemView* Item = Same != ShownItems.end() ? *Same : _AppendItem();
    Item->SetMessage(Level, Text, Seconds);
    Item->SetShown(true);
    _PlaceCloseButtons();
}

UWaftMessageItemView* UWaftMessageView::_AppendItem()
{
    if (std::ssize(ShownItems) >= MaxItemCount)
        _Retire(ShownItems.front());
    if (SpareItems.empty()) {
        auto* Made = new UWaftMessageItemView;
        if (CloseLayer)
            CloseLayer->AddChild(Made->GetCloseButton());
        SpareItems.push_back(Made);
    }
    UWaftMessageItemView* Item = SpareItems.back();
    SpareItems.pop_back();

    const double Top = ShownItems.empty() ? FirstTop : _GetTop(ShownItems.back()) + _GetPitch(ShownItems.back());
    // In a burst of messages the stack has had no time to slide up, and must not creep out of the window.
    const double Lowest = FirstTop + MoveDeltaLength * static_cast<double>(MaxItemCount);
    ShownItems.push_back(CVPRoot->AddChild(Item, FCanvasSlot::At(TopCentre, {0, std::min(Top, Lowest)})));
    return Item;
}

void UWaftMessageView::_Retire(UWaftMessageItemView* Item)
{
    Item->SetShown(false);
    Item->GetCloseButton()->SetShown(false);
    std::erase(ShownItems, Item);
    SpareItems.push_back(Item);
}

void UWaftMessageView::_PlaceCloseButtons()
{
    if (!CloseLayer)
        return;
    for (UWaftMessageItemView* Item : ShownItems) {
        const QPoint Place = Item->GetCloseButtonPlace(*CloseLayer);
        CloseLayer->SetSlot(Item->GetCloseButton(), FCanvasSlot::At({0, 0}, {double(Place.x()), double(Place.y())}));
        Item->GetCloseButton()->SetShown(true);
    }
}

void UWaftMessageView::NativeTick(float DeltaSeconds)
{
    for (UWaftMessageItemView* Item : std::vector(ShownItems))
        if (!Item->Age(DeltaSeconds))
            _Retire(Item);

    double Goal = FirstTop;
    for (UWaftMessageItemView* Item : ShownItems) {
        if (const double Top = _GetTop(Item); Top != Goal)
            CVPRoot->SetPosition(Item, {0, std::max(Goal, Top - MoveMaxLength * DeltaSeconds)});
        Goal += _GetPitch(Item);
    }
    _PlaceCloseButtons();
}

double UWaftMessageView::_GetTop(const UWaftMessageItemView* Item) const
{
    return CVPRoot->GetSlot(Item).Position.y;
}

double UWaftMessageView::_GetPitch(const UWaftMessageItemView* Item) const
{
    return std::max<double>(MoveDeltaLength, Item->sizeHint().height() + Style::Grid());
}
