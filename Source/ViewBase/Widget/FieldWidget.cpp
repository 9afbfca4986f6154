#include "ViewBase/Widget/FieldWidget.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

UFieldWidget::UFieldWidget()
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    SetLockSize({0, 25});
}

UFieldWidget::~UFieldWidget()
{
    // The editor loses its focus later, when nothing is left of the field to hear it.
    if (Editor)
        Editor->removeEventFilter(this);
}

void UFieldWidget::SynchronizeProperties()
{
    UWidgetStyleBaseWidget::SynchronizeProperties();
    if (!Editor)
        return;
    QPalette Palette = Editor->palette();
    Palette.setColor(QPalette::Active, QPalette::Text, FieldStyle.ForegroundColor.ToQColor());
    Palette.setColor(QPalette::Inactive, QPalette::Text, FieldStyle.ForegroundColor.ToQColor());
    Editor->setPalette(Palette);
    Editor->setFont(TextFont);
    PlaceEditor();
}

QSize UFieldWidget::sizeHint() const
{
    return {Style::Size("ButtonWidth"), Style::Size("ControlHeight")};
}

QSize UFieldWidget::minimumSizeHint() const
{
    return {Style::Size("ControlHeight"), Style::Size("ControlHeight")};
}

void UFieldWidget::SetEditor(QWidget* NewEditor)
{
    Editor = NewEditor;
    Editor->setObjectName("BareEditor");
    Editor->setParent(this);
    Editor->installEventFilter(this);
}

void UFieldWidget::PlaceEditor()
{
    if (Editor)
        Editor->setGeometry(GetEditorArea());
}

bool UFieldWidget::IsActive() const
{
    return hasFocus() || (Editor && Editor->hasFocus());
}

// Qt's own signals neither tell Enter from a loss of focus nor always come.
bool UFieldWidget::eventFilter(QObject* /*Watched*/, QEvent* Event)
{
    if (Event->type() == QEvent::KeyPress)
        return HandleEditorKey(*static_cast<QKeyEvent*>(Event));
    if (Event->type() != QEvent::FocusIn && Event->type() != QEvent::FocusOut)
        return false;

    update();
    // The context menu and other applications only borrow the focus.
    const Qt::FocusReason Reason = static_cast<QFocusEvent*>(Event)->reason();
    if (Reason == Qt::PopupFocusReason || Reason == Qt::ActiveWindowFocusReason || IsRetired())
        return false;
    if (Event->type() == QEvent::FocusIn)
        EditorFocused();
    else
        EditorCommitted(std::exchange(bEscaping, false) ? ETextCommit::OnCleared : ETextCommit::OnUserMovedFocus);
    return false;
}

bool UFieldWidget::HandleEditorKey(const QKeyEvent& Event)
{
    if (Event.key() == Qt::Key_Escape) {
        bEscaping = Editor->hasFocus();
        // A line that was only clicked into has nothing to take back: Escape leaves it and goes on to the window, as
        // it would have without the field, and lets go of what the scene holds selected.
        const auto* Line = qobject_cast<const QLineEdit*>(Editor);
        const bool bPassOn = Line && !Line->isModified() && !Event.isAutoRepeat();
        window()->setFocus();
        if (bPassOn) {
            QKeyEvent Again(QEvent::KeyPress, Qt::Key_Escape, Event.modifiers());
            QCoreApplication::sendEvent(window(), &Again);
        }
        return true;
    }
    // Where there are several lines, a plain Enter begins the next.
    const bool bEnter = Event.key() == Qt::Key_Return || Event.key() == Qt::Key_Enter;
    if (!bEnter || !(Cast<QLineEdit>(Editor) || Event.modifiers().testFlag(Qt::ControlModifier)))
        return false;
    if (!Event.isAutoRepeat())
        EditorCommitted(ETextCommit::OnEnter);
    return true;
}

void UFieldWidget::paintEvent(QPaintEvent* /*Event*/)
{
    QPainter Painter(this);
    PreparePainter(Painter);
    const FBrush& Resting = IsHovered() && isEnabled() ? FieldStyle.Hovered : FieldStyle.Normal;
    (IsActive() ? FieldStyle.Focused : Resting).Paint(Painter, rect());
    PaintContent(Painter);
}
