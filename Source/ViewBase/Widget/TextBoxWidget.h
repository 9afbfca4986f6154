#pragma once

#include "ViewBase/Widget/FieldWidget.h"

class QLineEdit;
class QPlainTextEdit;

// A text field. Escape takes a single line back to what it last held; Ctrl+Enter commits several lines.
class UTextBoxWidget : public UFieldWidget {
public:
    explicit UTextBoxWidget(bool bMultiLine = false);

    // Raises nothing.
    void SetText(const FCaption& Text);
    QString GetText() const;
    void SetHintText(const FCaption& Hint);
    // Whether the user has changed the text since it was set or committed.
    bool IsEdited() const { return bEdited; }

    void SynchronizeProperties() override;

    Delegate<void(UTextBoxWidget*, const QString&, ETextCommit)> OnTextCommit;
    Delegate<void(const QString&)> OnTextChange;
    Qt::Alignment TextJustify = Qt::AlignLeft;
    bool bPasswordText = false;
    bool bSelectAllTextWhenFocused = true;
    FText TextHint = UnsetText;

protected:
    void EditorCommitted(ETextCommit Kind) override;
    void EditorFocused() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void TextEdited();
    void SelectAll();

    // One of the two exists.
    QLineEdit* SingleLine = nullptr;
    QPlainTextEdit* MultiLine = nullptr;
    QString SettledText;
    bool bEdited = false;
    bool bJustFocused = false;
};
