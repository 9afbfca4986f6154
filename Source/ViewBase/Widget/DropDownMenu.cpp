#include "ViewBase/Widget/DropDownMenu.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Boxes.h"
#include "ViewBase/Widget/Controls.h"

namespace {

// Half a row shows that there are more.
constexpr double MostRowsShown = 10.5;

} // namespace

UDropDownMenu::UDropDownMenu(UWidget& InBox, const std::vector<UWidget*>& Contents, int Selected)
    : UWidget(InBox.window()), Box(&InBox), List(new UScrollBox)
{
    SetBlocksPointer(true);
    setGeometry(parentWidget()->rect());
    for (UWidget* Content : Contents)
        AddRow(Content);
    auto* Card = new UBorder(FBrush::Themed("Raised", "Outline", "Radius"), Column{List}.Padding(Style::Grid(0.5)));
    Card->SetBlocksPointer(true);
    Card->setParent(this);
    Card->setGeometry(GetCardArea(Card->sizeHint()));
    show();
    setFocusPolicy(Qt::ClickFocus);
    setFocus();
    Box->SetHoverProxy(this);
    if (Selected >= 0)
        Highlight(Selected);
}

void UDropDownMenu::AddRow(UWidget* Content)
{
    auto* Button = new UButtonBaseWidget;
    Button->LockSize.y = Style::Size("ControlHeight");
    Controls::ApplyFlatStyle(*Button);
    Content->SetVisibility(EVisibility::HitTestInvisible);
    Row{Content}.Padding(Style::Grid(), 0).AttachTo(Button);
    Button->OnClick(this, [this, Index = static_cast<int>(Rows.size())] { Pick(Index, false); });
    Rows.push_back(List->AddChild(Button));
}

QRect UDropDownMenu::GetCardArea(QSize Wanted) const
{
    const int Gap = Style::Grid(0.5);
    const QRect Opener(Box->mapTo(parentWidget(), QPoint()), Box->size());
    const int Below = height() - Opener.bottom() - 2 * Gap;
    const int Above = Opener.top() - 2 * Gap;
    const int Height =
        std::min({Wanted.height(), qRound(MostRowsShown * Style::Size("ControlHeight")), std::max(Below, Above)});
    const int Width = std::max(Opener.width(), std::min(Wanted.width(), Style::Size("PanelWidth")));
    return {std::min(Opener.left(), width() - Width),
            Height <= Below ? Opener.bottom() + 1 + Gap : Opener.top() - Gap - Height, Width, Height};
}

void UDropDownMenu::Highlight(int Index)
{
    if (Highlighted >= 0)
        Rows[Highlighted]->SetSelected(false);
    Highlighted = std::clamp(Index, 0, static_cast<int>(Rows.size()) - 1);
    Rows[Highlighted]->SetSelected(true);
    List->ScrollIntoView(Rows[Highlighted]);
}

void UDropDownMenu::Pick(int Index, bool bByKey)
{
    RemoveFromParent();
    OnPick.ExecuteIfBound(Index, bByKey);
}

bool UDropDownMenu::NativeOnMouseButtonDown(const QMouseEvent& /*Event*/)
{
    RemoveFromParent();
    return true;
}

void UDropDownMenu::keyPressEvent(QKeyEvent* Event)
{
    const int Key = Event->key();
    if (Key == Qt::Key_Up || Key == Qt::Key_Down)
        Highlight(Highlighted + (Key == Qt::Key_Up ? -1 : 1));
    else if ((Key == Qt::Key_Return || Key == Qt::Key_Enter) && Highlighted >= 0)
        Pick(Highlighted, true);
    else if (Key == Qt::Key_Escape)
        RemoveFromParent();
}

void UDropDownMenu::hideEvent(QHideEvent* /*Event*/)
{
    if (Box)
        Box->update();
}
