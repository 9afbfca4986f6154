#include "ViewBase/Widget/TextBoxWidget.h"

#include <QLineEdit>
#include <QPlainTextEdit>

UTextBoxWidget::UTextBoxWidget(bool bMultiLine)
{
    QWidget* NewEditor = nullptr;
    if (bMultiLine) {
        NewEditor = MultiLine = new QPlainTextEdit;
        MultiLine->setTabChangesFocus(true);
        MultiLine->document()->setDocumentMargin(2);
        connect(MultiLine, &QPlainTextEdit::textChanged, this, [this] { TextEdited(); });
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    } else {
        NewEditor = SingleLine = new QLineEdit;
        connect(SingleLine, &QLineEdit::textEdited, this, [this] { TextEdited(); });
    }
    SetEditor(NewEditor);
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(NewEditor);
    UTextBoxWidget::SynchronizeProperties();
}

void UTextBoxWidget::SetText(const FCaption& Text)
{
    SettledText = Text.ToString();
    bEdited = false;
    if (SettledText == GetText())
        return;
    if (SingleLine) {
        SingleLine->setText(SettledText);
        if (!SingleLine->hasFocus())
            SingleLine->setCursorPosition(0);
    } else {
        const QSignalBlocker Silence(MultiLine);
        MultiLine->setPlainText(SettledText);
    }
}

QString UTextBoxWidget::GetText() const
{
    return SingleLine ? SingleLine->text() : MultiLine->toPlainText();
}

void UTextBoxWidget::SetHintText(const FCaption& Hint)
{
    TextHint = Hint;
    if (SingleLine)
        SingleLine->setPlaceholderText(Hint.ToString());
    else
        MultiLine->setPlaceholderText(Hint.ToString());
}

void UTextBoxWidget::SynchronizeProperties()
{
    UFieldWidget::SynchronizeProperties();
    SetHintText(TextHint);
    if (SingleLine) {
        SingleLine->setAlignment(TextJustify | Qt::AlignVCenter);
        SingleLine->setEchoMode(bPasswordText ? QLineEdit::Password : QLineEdit::Normal);
    } else {
        MultiLine->document()->setDefaultTextOption(QTextOption(TextJustify));
        MultiLine->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }
}

void UTextBoxWidget::TextEdited()
{
    bEdited = true;
    OnTextChange.ExecuteIfBound(GetText());
}

void UTextBoxWidget::EditorCommitted(ETextCommit Kind)
{
    if (Kind == ETextCommit::OnCleared && SingleLine && bEdited) {
        SetText(SettledText);
        OnTextChange.ExecuteIfBound(GetText());
    }
    SettledText = GetText();
    const QPointer<UTextBoxWidget> Alive = this;
    OnTextCommit.ExecuteIfBound(this, GetText(), Kind);
    if (Alive)
        bEdited = false;
}

void UTextBoxWidget::EditorFocused()
{
    if (!bSelectAllTextWhenFocused)
        return;
    SelectAll();
    // The press that gave the focus is still to come, and will put the cursor in place of the selection.
    bJustFocused = SingleLine && QApplication::mouseButtons().testFlag(Qt::LeftButton);
}

void UTextBoxWidget::SelectAll()
{
    if (SingleLine)
        SingleLine->selectAll();
    else
        MultiLine->selectAll();
}

bool UTextBoxWidget::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::MouseButtonRelease && std::exchange(bJustFocused, false) &&
        !SingleLine->hasSelectedText())
        SelectAll();
    return UFieldWidget::eventFilter(Watched, Event);
}
