#include "ViewBase/Widget/SearchBoxWidget.h"

#include <QLineEdit>

namespace {

constexpr int IconInset = 3;

} // namespace

USearchBoxWidget::USearchBoxWidget() : Line(new QLineEdit)
{
    FieldStyle.Padding = {4, 0, 4, 0};
    SetEditor(Line);
    // So a press on the icon leaves the focus in the field.
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(Line);
    connect(Line, &QLineEdit::textEdited, this, [this] { OnTextChange(); });
    Icon->setParent(this);
    Icon->OnClick(this, [this] { _ButtonClick(); });
    USearchBoxWidget::SynchronizeProperties();
}

void USearchBoxWidget::SetText(const QString& Text)
{
    DelayedSearch.Cancel();
    SearchText = Text;
    if (Text != Line->text())
        Line->setText(Text);
    UpdateIcon();
}

QString USearchBoxWidget::GetText() const
{
    return Line->text();
}

void USearchBoxWidget::SynchronizeProperties()
{
    UFieldWidget::SynchronizeProperties();
    Line->setPlaceholderText(SearchHint.ToString());
    Icon->ColorMap = ColorMap;
    Icon->LockSize = ButtonSize;
    Icon->SynchronizeProperties();
    UpdateIcon();
}

void USearchBoxWidget::OnTextChange()
{
    if (CommitType == EViewSearchBoxCommitType::Button)
        UpdateIcon();
    if (CommitType != EViewSearchBoxCommitType::DelayCall)
        return;
    if (DelayedSearch.IsRunning())
        DelayedSearch.Restart();
    else
        DelayedSearch = CallLater(Delay::Seconds(DelaySearchTime), {this, &USearchBoxWidget::Commit});
    Commit();
}

void USearchBoxWidget::EditorCommitted(ETextCommit Kind)
{
    DelayedSearch.Cancel();
    if (CommitType != EViewSearchBoxCommitType::Button || Kind == ETextCommit::OnEnter)
        Commit();
}

void USearchBoxWidget::_ButtonClick()
{
    if (IconState == EIconState::Clear)
        Line->clear();
    Commit();
}

void USearchBoxWidget::Commit()
{
    SearchText = Line->text();
    UpdateIcon();
    OnSearch.ExecuteIfBound(this, Line->text());
}

void USearchBoxWidget::UpdateIcon()
{
    const EIconState Committed = SearchText.isEmpty() ? EIconState::Hidden : EIconState::Clear;
    IconState = Line->text() == SearchText ? Committed : EIconState::Search;
    const bool bClear = IconState == EIconState::Clear;
    Icon->SetIconTexture(bClear ? ButtonClearIcon : ButtonSearchIcon);
    Icon->setToolTip((bClear ? FText{"SearchBox", "Clear", "清除"} : FText{"SearchBox", "Search", "搜索"}).ToString());
    Icon->SetShown(IconState != EIconState::Hidden);
}

QRect USearchBoxWidget::GetEditorArea() const
{
    return UFieldWidget::GetEditorArea().adjusted(0, 0, -ToSize(ButtonSize).width(), 0);
}

void USearchBoxWidget::resizeEvent(QResizeEvent* Event)
{
    UFieldWidget::resizeEvent(Event);
    const QSize Size = ToSize(ButtonSize);
    Icon->move(width() - Size.width() - IconInset, (height() - Size.height()) / 2);
}
