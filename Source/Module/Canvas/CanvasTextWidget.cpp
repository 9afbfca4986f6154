#include "Module/Canvas/CanvasTextWidget.h"

#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Strings.h"
#include "Platform/UI/Style.h"
#include "Platform/World/Input/ViewportInput.h"

#include <QRegularExpression>
#include <QStyleOptionFrame>

namespace {

// Nothing unless the proxy holds a number, and the text is one that fits.
std::optional<float> ReadNumber(const FCanvasTextProxy& Proxy, const QString& Text)
{
    const std::optional<double> Number = Strings::ParseNumber(Text);
    if (!Number || *Number > std::numeric_limits<float>::max() || !std::holds_alternative<float>(Proxy.Value))
        return std::nullopt;
    return static_cast<float>(*Number);
}

// In pixels: a box is never narrower, and the text keeps this much room for the cursor after it.
int NarrowestBox()
{
    return Style::Grid(10);
}
constexpr int CursorRoom = 2;

} // namespace

UCanvasTextWidget::UCanvasTextWidget(QWidget* Parent) : QLineEdit(Parent)
{
    setObjectName("PlanLengthBox");
    setFixedSize(NarrowestBox(), Style::Grid(3));
    setAlignment(Qt::AlignCenter);
    setContextMenuPolicy(Qt::NoContextMenu);
    // Tab is then a key like any other, and goes on to the viewport.
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QLineEdit::textEdited, this, &UCanvasTextWidget::OnTextChanged);
}

void UCanvasTextWidget::UpdateProxy(const TextProxyPtr& NewProxy)
{
    Proxy = NewProxy;
    if (std::exchange(ShownValue, NewProxy->Value) == NewProxy->Value)
        return;
    setText(NewProxy->GetShownText());
    FitText();
    LastValidText = GetBareText(*NewProxy);
    if (hasFocus())
        selectAll();
}

void UCanvasTextWidget::FocusEditBox()
{
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void UCanvasTextWidget::keyPressEvent(QKeyEvent* Event)
{
    if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter)
        OnTextCommitted();
    // Undo and redo are the plan's, not the box's: they take back the last point, or the last edit, as they do while
    // the plan has the keys.
    else if (Event->key() == Qt::Key_Tab || Event->key() == Qt::Key_Escape || ViewportInput::IsUndoOrRedo(*Event))
        Event->ignore();
    else
        QLineEdit::keyPressEvent(Event);
}

void UCanvasTextWidget::focusOutEvent(QFocusEvent* Event)
{
    QLineEdit::focusOutEvent(Event);
    deselect();
    // At rest a box reads as the lengths beside it do, with its label and unit, whether it shows the length drawn or
    // the one typed into it and kept. A box whose window only went to the back keeps the keys.
    const TextProxyPtr Shown = Proxy.lock();
    if (!Shown || !Shown->bAlive || Event->reason() == Qt::ActiveWindowFocusReason ||
        Event->reason() == Qt::PopupFocusReason)
        return;
    QString Typed = GetBareText(*Shown);
    if (Typed.endsWith('.'))
        Typed.chop(1);
    const QString AtRest = Typed.isEmpty() ? Shown->GetShownText() : Shown->Prefix + Typed + Shown->Suffix;
    if (AtRest == text())
        return;
    setText(AtRest);
    FitText();
}

void UCanvasTextWidget::OnTextChanged()
{
    // A point may stand last while the decimals are still to come.
    static const QRegularExpression PositiveNumber(R"(^[1-9]\d*(\.\d*)?$)");
    const TextProxyPtr Shown = PinProxy();
    if (!Shown)
        return;
    const QString Typed = GetBareText(*Shown);
    // An emptied box is a length typed afresh: until a digit comes, the shown one stands and Enter commits nothing.
    if (Typed.isEmpty()) {
        LastValidText.clear();
        return Shown->SetEditValue(Shown->Value);
    }
    if (!PositiveNumber.match(Typed).hasMatch()) {
        setText(LastValidText);
        return FitText();
    }
    LastValidText = Typed;
    FitText();
    if (const std::optional<float> Number = ReadNumber(*Shown, Typed))
        Shown->SetEditValue(*Number);
}

void UCanvasTextWidget::OnTextCommitted()
{
    const TextProxyPtr Shown = PinProxy();
    if (const std::optional<float> Number = Shown ? ReadNumber(*Shown, GetBareText(*Shown)) : std::nullopt) {
        Shown->SetValue(*Number);
        Shown->Commit();
    }
}

int UCanvasTextWidget::GetTextRoom() const
{
    QStyleOptionFrame Option;
    initStyleOption(&Option);
    const QRect Contents = style()->subElementRect(QStyle::SE_LineEditContents, &Option, this);
    const QMargins Margins = textMargins();
    // QLineEdit keeps two pixels clear on each side of its text.
    constexpr int LineEditMargin = 2;
    return Contents.width() - Margins.left() - Margins.right() - 2 * LineEditMargin;
}

void UCanvasTextWidget::FitText()
{
    ensurePolished();
    const int Needed = fontMetrics().horizontalAdvance(text()) + CursorRoom;
    const int Width = std::max(NarrowestBox(), width() - GetTextRoom() + Needed);
    if (Width == width())
        return;
    const QPoint Middle = geometry().center();
    setFixedWidth(Width);
    move(Middle.x() - Width / 2, y());
}

TextProxyPtr UCanvasTextWidget::PinProxy() const
{
    if (TextProxyPtr Pinned = Proxy.lock(); Pinned && Pinned->bAlive)
        return Pinned;
    Log(ELogLevel::Detail, "... is destoryed ...");
    return nullptr;
}

QString UCanvasTextWidget::GetBareText(const FCanvasTextProxy& Shown) const
{
    QString Bare = text();
    if (Strings::StartsWithIgnoreCase(Bare, Shown.Prefix))
        Bare.remove(0, Shown.Prefix.size());
    if (Strings::EndsWithIgnoreCase(Bare, Shown.Suffix))
        Bare.chop(Shown.Suffix.size());
    return Bare;
}
