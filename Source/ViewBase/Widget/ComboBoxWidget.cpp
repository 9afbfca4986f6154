#include "ViewBase/Widget/ComboBoxWidget.h"

#include "Platform/UI/Boxes.h"
#include "Platform/UI/Picture.h"
#include "Platform/UI/TextBlock.h"
#include "ViewBase/Widget/DropDownMenu.h"

#include <QScopedValueRollback>

UComboBoxWidget::UComboBoxWidget() : ShownContent(new UHorizontalBox)
{
    ShownContent->SetVisibility(EVisibility::HitTestInvisible);
    Row{Fill{ShownContent}}.AttachTo(this);
    UComboBoxWidget::SynchronizeProperties();
}

UComboBoxWidget::~UComboBoxWidget()
{
    CloseMenu();
}

void UComboBoxWidget::SetOptions(const QStringList& Texts, const QString& Selected)
{
    const QScopedValueRollback Updating(bUpdating, true);
    CloseMenu();
    SetSelectIndex(-1);
    Options.clear();
    for (const QString& Text : Texts)
        Options.push_back(std::make_shared<const QString>(Text));
    SetSelectIndex(static_cast<int>(Texts.indexOf(Selected)));
    updateGeometry();
}

void UComboBoxWidget::SetSelectIndex(int Index)
{
    Select(Index >= 0 && Index < std::ssize(Options) ? Options[Index] : nullptr, ESelectInfo::Direct);
    if (!bUpdating)
        OnSelectChange.ExecuteIfBound(this, SelectItem, ESelectInfo::Direct);
}

void UComboBoxWidget::SetSelectItem(const FComboOption& Option)
{
    SetSelectIndex(FindOption(Option));
}

int UComboBoxWidget::FindOption(const FComboOption& Option) const
{
    const auto Found = std::ranges::find(Options, Option);
    return Found == Options.end() ? -1 : static_cast<int>(Found - Options.begin());
}

// The option is held by value: it is often one of Options, which a handler of the change may replace.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void UComboBoxWidget::Select(FComboOption Option, ESelectInfo Cause)
{
    if (std::exchange(SelectItem, Option) == Option)
        return;
    ShownContent->ClearChildren();
    if (Option)
        FillContent(EContentKind::Shown, Option, *ShownContent);
    OnSelectChange.ExecuteIfBound(this, Option, Cause);
}

void UComboBoxWidget::FillContent(EContentKind Kind, const FComboOption& Option, UHorizontalBox& Box)
{
    if (bGenerateMode) {
        OnGenerateContent.ExecuteIfBound(Kind, Option, &Box);
        return;
    }
    auto* Text = Box.AddChild(new UTextBlock(*Option));
    Text->setFont(TextFont);
    if (Kind == EContentKind::Shown)
        Text->SetColor(FieldStyle.ForegroundColor);
}

void UComboBoxWidget::SynchronizeProperties()
{
    UFieldWidget::SynchronizeProperties();
    layout()->setContentsMargins(FieldStyle.Padding + QMargins(2, 0, Style::Size("Icon"), 0));
    SetOptions(DefaultOptions, SelectOptions);
}

QSize UComboBoxWidget::sizeHint() const
{
    int Widest = 0;
    for (const FComboOption& Option : Options)
        Widest = std::max(Widest, MeasureText(TextFont, *Option));
    return QSize(Widest, 0).grownBy(layout()->contentsMargins()).expandedTo(UFieldWidget::sizeHint());
}

void UComboBoxWidget::PaintContent(QPainter& Painter)
{
    const int Side = Style::Size("Icon");
    const QRect Arrow(width() - FieldStyle.Padding.right() - Side, (height() - Side) / 2, Side, Side);
    FPicture(IsActive() ? "chevron-up" : "chevron-down").Paint(Painter, Arrow, Style::Color("TextMuted"));
}

bool UComboBoxWidget::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    if (Event.button() != Qt::LeftButton)
        return false;
    if (!Options.empty() && !IsActive())
        OpenMenu();
    return true;
}

void UComboBoxWidget::OpenMenu()
{
    std::vector<UWidget*> Rows;
    for (const FComboOption& Option : Options) {
        auto* Box = new UHorizontalBox;
        FillContent(EContentKind::Row, Option, *Box);
        Rows.push_back(Box);
    }
    auto* NewMenu = new UDropDownMenu(*this, Rows, GetSelectIndex());
    NewMenu->OnPick.Bind(this, [this](int Index, bool bByKey) {
        Select(Options[Index], bByKey ? ESelectInfo::OnKeyPress : ESelectInfo::OnMouseClick);
    });
    Menu = NewMenu;
    update();
}

void UComboBoxWidget::CloseMenu()
{
    if (Menu)
        Menu->RemoveFromParent();
}
