#include "ViewBase/Widget/NumberWidget.h"

#include "ViewBase/Framework/ViewHUD.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QValidator>

namespace {

// What a user can enter where no limit is set: far beyond any room, and still safe to multiply.
constexpr double LargestEntry = 1e9;
constexpr double ModifierFactor = 10;
// Qt's line editor keeps its text this far from its edge.
constexpr int EditorMargin = 2;
// Between the number and its unit, and after the unit.
constexpr int UnitGap = 3;

// A Chinese input method writes wide digits and its own full stop.
std::optional<double> ParseEntry(const QString& Text)
{
    return Strings::ParseNumber(Text.normalized(QString::NormalizationForm_KC).replace(u'。', u'.'));
}

// Refuses a key that cannot make a number, so that letters never stand in a number box to be dropped on Enter.
class NumberEntryValidator final : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& Text, int& /*Position*/) const override
    {
        if (ParseEntry(Text))
            return Acceptable;
        // What a number looks like while it is being typed.
        static const QRegularExpression Beginning(R"(^\s*[+-]?(\d+\.?\d*|\.\d*)?([eE][+-]?\d*)?\s*$)");
        const QString Plain = Text.normalized(QString::NormalizationForm_KC).replace(u'。', u'.');
        return Beginning.match(Plain).hasMatch() ? Intermediate : Invalid;
    }
};

double GetSpeed(Qt::KeyboardModifiers Modifiers)
{
    if (Modifiers.testFlag(Qt::ShiftModifier))
        return ModifierFactor;
    return Modifiers.testFlag(Qt::ControlModifier) ? 1 / ModifierFactor : 1;
}

} // namespace

UNumberWidget::UNumberWidget() : Line(new QLineEdit)
{
    FieldStyle.Normal.Radii = FieldStyle.Hovered.Radii = FieldStyle.Focused.Radii = FVector4(4);
    FieldStyle.Padding = {3, 0, 0, 0};
    SetEditor(Line);
    Line->setValidator(new NumberEntryValidator(Line));
    // While typed into, the box is a field of its form: Tab leaves it for the next, and leaving enters what was typed.
    Line->setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeHorCursor);
    ExitTextMode();
    SynchronizeProperties();
}

void UNumberWidget::SetValue(float NewValue)
{
    if (!std::isfinite(NewValue))
        return;
    const float Limited = static_cast<float>(Limit(NewValue));
    if (Limited == Value && !bMixed)
        return;
    Value = Limited;
    bMixed = false;
    ShowValue();
}

void UNumberWidget::SetLimitValue(bool bHasMin, float Min, bool bHasMax, float Max)
{
    bOverride_MinValue = bHasMin;
    MinValue = Min;
    bOverride_MaxValue = bHasMax;
    MaxValue = Max;
    update();
}

void UNumberWidget::SetFractionalDigits(std::uint8_t NewDigits)
{
    Digits = NewDigits;
    Value = static_cast<float>(Limit(Value));
    ShowValue();
}

void UNumberWidget::SetMixedValue()
{
    if (!std::exchange(bMixed, true))
        ShowValue();
}

void UNumberWidget::SetUnit(const QString& NewUnit)
{
    if (std::exchange(Unit, NewUnit) == NewUnit)
        return;
    PlaceEditor();
    update();
}

int UNumberWidget::GetUnitWidth() const
{
    return Unit.isEmpty() ? 0 : QFontMetrics(TextFont).horizontalAdvance(Unit) + 2 * UnitGap;
}

QRect UNumberWidget::GetEditorArea() const
{
    return UFieldWidget::GetEditorArea().adjusted(0, 0, -GetUnitWidth(), 0);
}

QString UNumberWidget::WithUnit(const QString& Number) const
{
    return Unit.isEmpty() ? Number : Number + ' ' + Unit;
}

// A typed number that the box does not take as it stands says so, or the designer would read the limit as their own.
void UNumberWidget::TellLimited(double Entered, float Taken) const
{
    const AViewHUD* HUD = AViewHUD::Get();
    if (!HUD)
        return;
    const FText& Message = Entered < Taken ? RaisedText : LoweredText;
    const QString EnteredText = QString::number(Entered, 'g', 10);
    HUD->ShowCustomMessage(EWaftMessageLevelType::Warning,
                           Message.Format({{"entered", WithUnit(EnteredText)}, {"value", WithUnit(Format(Taken))}}));
}

int UNumberWidget::GetIntValue() const
{
    // In floats, like the value, so that 0.35 times 10 is the 3.5 that the user means.
    return Math::RoundToInt(Value * static_cast<float>(std::pow(10.0, Digits)));
}

QString UNumberWidget::GetShownText() const
{
    return bMixed ? MultiTextSign.ToString() : Format(Value);
}

QString UNumberWidget::Format(float Number) const
{
    const QString Text = QString::number(Number, 'f', Digits);
    return Text.toDouble() == 0 ? QString::number(0.0, 'f', Digits) : Text;
}

double UNumberWidget::Limit(double Number) const
{
    if (bOverride_MinValue && Number < MinValue)
        return MinValue;
    return bOverride_MaxValue && Number > MaxValue ? MaxValue : Number;
}

double UNumberWidget::GetStep() const
{
    return Delta > 0 ? Delta : std::pow(10.0, -Digits);
}

double UNumberWidget::ToFraction(double Number) const
{
    const double Share = std::clamp((Number - MinValue) / (double{MaxValue} - MinValue), 0.0, 1.0);
    return std::pow(Share, 1 / SliderExponent);
}

void UNumberWidget::CommitValue(double NewValue, ECommitMethod Method, ETextCommit Kind)
{
    const bool bTyped = Method == ECommitMethod::Typed;
    const QString TextBefore = Format(Value);
    NewValue = std::clamp(NewValue, -LargestEntry, LargestEntry);
    const float Entered = static_cast<float>(Limit(bTyped ? NewValue : Math::GridSnap(Limit(NewValue), Delta)));
    if (bTyped && Limit(NewValue) != NewValue)
        TellLimited(NewValue, Entered);
    // The value that a mixed box happens to hold says nothing about the objects.
    if (Format(Entered) == TextBefore && !(bMixed && bTyped))
        return;

    Value = Entered;
    bMixed = bMixed && !bHaveChangeCommit;
    ShowValue();
    const QPointer<UNumberWidget> Alive = this;
    if (bHaveChangeCommit)
        OnNumberChange.ExecuteIfBound(this, Entered, ETextCommit::Default);
    if (Alive && Method != ECommitMethod::Spin)
        OnNumberChange.ExecuteIfBound(this, Entered, Kind);
}

void UNumberWidget::Step(int Direction, Qt::KeyboardModifiers Modifiers)
{
    const double From = bTextMode && Line->isModified() ? ParseEntry(Line->text()).value_or(Value) : Value;
    ExitTextMode();
    CommitValue(From + Direction * GetStep() * std::max(1.0, GetSpeed(Modifiers)), ECommitMethod::Arrow);
}

void UNumberWidget::EnterTextMode()
{
    bTextMode = true;
    // Or Shift+Tab would come back to this box instead of going on.
    setFocusPolicy(Qt::NoFocus);
    Line->show();
    Line->setFocus();
    ShowValue();
}

void UNumberWidget::ExitTextMode()
{
    const bool bKeepFocus = std::exchange(bTextMode, false) && Line->hasFocus();
    setFocusPolicy(Qt::TabFocus);
    if (bKeepFocus)
        setFocus(Qt::MouseFocusReason);
    Line->hide();
    update();
}

void UNumberWidget::ShowValue()
{
    update();
    if (!bTextMode)
        return;
    Line->setText(bMixed ? QString() : Format(Value));
    Line->selectAll();
}

void UNumberWidget::EditorCommitted(ETextCommit Kind)
{
    if (!bTextMode)
        return;
    const bool bEntered = Line->isModified() && Kind != ETextCommit::OnCleared;
    const std::optional<double> Entry = bEntered ? ParseEntry(Line->text()) : std::nullopt;
    ExitTextMode();
    // Enter ends the entry: the keys go back to the viewport, so that the next undo is the document's.
    if (Kind == ETextCommit::OnEnter)
        window()->setFocus();
    if (Entry)
        CommitValue(*Entry, ECommitMethod::Typed, Kind);
}

bool UNumberWidget::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    if (Event.button() != Qt::LeftButton)
        return false;
    if (bMixed) {
        EnterTextMode();
    } else {
        setFocus(Qt::MouseFocusReason);
        Drag = FDrag{.LastX = Event.position().x(), .ValueBefore = Value, .SpinValue = Value};
    }
    return true;
}

bool UNumberWidget::NativeOnMouseMove(const QMouseEvent& Event)
{
    if (!Drag)
        return false;
    const double Moved = Event.position().x() - Drag->LastX;
    if (!Drag->bMoving && std::abs(Moved) < QApplication::startDragDistance() / 2.0)
        return true;
    Drag->bMoving = true;
    Drag->LastX = Event.position().x();

    const double Pixels = Moved * GetSpeed(Event.modifiers());
    if (HasRange()) {
        const double Fraction = std::clamp(ToFraction(Drag->SpinValue) + Pixels / width(), 0.0, 1.0);
        Drag->SpinValue = std::lerp<double>(MinValue, MaxValue, std::pow(Fraction, SliderExponent));
    } else {
        Drag->SpinValue = Limit(Drag->SpinValue + Pixels * GetStep());
    }
    CommitValue(Drag->SpinValue, ECommitMethod::Spin);
    return true;
}

bool UNumberWidget::NativeOnMouseButtonUp(const QMouseEvent& Event)
{
    if (!Drag || Event.button() != Qt::LeftButton)
        return false;
    if (Drag->bMoving) {
        EndDrag();
    } else {
        Drag.reset();
        EnterTextMode();
    }
    return true;
}

void UNumberWidget::EndDrag()
{
    Drag.reset();
    window()->setFocus();
    update();
    OnNumberChange.ExecuteIfBound(this, Value, ETextCommit::OnEnter);
}

// Only with the focus, so that scrolling a page changes nothing on it.
bool UNumberWidget::NativeOnMouseWheel(const QWheelEvent& Event)
{
    if (!IsActive() || Drag || Event.angleDelta().y() == 0)
        return false;
    Step(Event.angleDelta().y() > 0 ? 1 : -1, Event.modifiers());
    return true;
}

void UNumberWidget::keyPressEvent(QKeyEvent* Event)
{
    const int Key = Event->key();
    if (Drag) {
        if (Key != Qt::Key_Escape || !Drag->bMoving)
            return;
        Value = Drag->ValueBefore;
        EndDrag();
    } else if (Key == Qt::Key_Up || (Key == Qt::Key_Right && !bTextMode)) {
        Step(1, Event->modifiers());
    } else if (Key == Qt::Key_Down || (Key == Qt::Key_Left && !bTextMode)) {
        Step(-1, Event->modifiers());
    } else if (Key == Qt::Key_Return || Key == Qt::Key_Enter) {
        EnterTextMode();
    } else if (Key == Qt::Key_Escape) {
        window()->setFocus();
    }
}

void UNumberWidget::focusInEvent(QFocusEvent* Event)
{
    const Qt::FocusReason Reason = Event->reason();
    if (!Drag && (Reason == Qt::TabFocusReason || Reason == Qt::BacktabFocusReason || Reason == Qt::OtherFocusReason))
        EnterTextMode();
    update();
}

void UNumberWidget::PaintContent(QPainter& Painter)
{
    if (!Unit.isEmpty()) {
        // Whole, at the right: the number gives way to it.
        const QRect Inside = (rect() - FieldStyle.Padding).adjusted(0, 0, -UnitGap, 0);
        Painter.setFont(TextFont);
        Painter.setPen(Style::Color("TextMuted").ToQColor());
        Painter.drawText(Inside, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, Unit);
    }
    if (bTextMode)
        return;
    if (HasRange() && !bMixed) {
        const QRectF Inside = QRectF(rect()).adjusted(1, 1, -1, -1);
        Painter.setClipRect(QRectF(Inside.topLeft(), QSizeF(Inside.width() * ToFraction(Value), Inside.height())));
        FBrush{.Fill = Drag ? ActiveFillColor : InactiveFillColor, .Radii = FieldStyle.Normal.Radii - 1.0}.Paint(
            Painter, Inside);
        Painter.setClipping(false);
    }
    PaintText(Painter, GetEditorArea().adjusted(EditorMargin, 0, 0, 0), GetShownText(), TextFont,
              bMixed ? Style::Color("TextMuted") : FieldStyle.ForegroundColor);
}
