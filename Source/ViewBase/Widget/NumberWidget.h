#pragma once

#include "ViewBase/Widget/FieldWidget.h"

class QLineEdit;

// A number that is dragged, typed after a click, or stepped with the arrow keys and, while it has the focus, the
// wheel. Shift makes a step ten times as large and Ctrl a drag ten times as fine.
class UNumberWidget : public UFieldWidget {
public:
    UNumberWidget();

    // None of these raises OnNumberChange.
    void SetValue(float NewValue);
    void SetLimitValue(bool bHasMin, float Min, bool bHasMax, float Max);
    void SetFractionalDigits(std::uint8_t NewDigits);
    // Shows MultiTextSign until a value is set or entered.
    void SetMixedValue();
    // Written after the number, in the box's muted colour: "mm". Empty for none.
    void SetUnit(const QString& NewUnit);
    const QString& GetUnit() const { return Unit; }

    float GetValue() const { return Value; }
    // The value times ten to the power of Digits, halves rounded up.
    int GetIntValue() const;
    bool IsMixed() const { return bMixed; }
    // What the box reads when nobody is typing.
    QString GetShownText() const;

    // With the kind Default for each change, and with another kind when an entry or a drag ends.
    Delegate<void(UNumberWidget*, float, ETextCommit)> OnNumberChange;
    bool bOverride_MinValue = false;
    bool bOverride_MaxValue = false;
    float MinValue = 0;
    float MaxValue = 0;
    // Dragged and stepped values snap to it, typed ones do not. With 0 a step is one unit of the last digit.
    float Delta = 0;
    // Above 1, a drag between two limits is finer towards the minimum.
    float SliderExponent = 1;
    std::uint8_t Digits = 2;
    // Otherwise only the ends of edits are reported.
    bool bHaveChangeCommit = true;
    // Shows how far between its limits the value is: at rest, and while it is dragged.
    FLinearColor InactiveFillColor{0.7f, 0.7f, 0.7f};
    FLinearColor ActiveFillColor{0.06f, 0.42f, 0.87f};
    FText MultiTextSign{"NumberWidget", "MultiText", "多值"};
    // Told when a typed number lies beyond a limit and the limit is taken in its place.
    FText RaisedText{"NumberWidget", "Raised", "{entered} 小于最小值，已改为 {value}"};
    FText LoweredText{"NumberWidget", "Lowered", "{entered} 大于最大值，已改为 {value}"};

protected:
    void EditorCommitted(ETextCommit Kind) override;
    void PaintContent(QPainter& Painter) override;
    QRect GetEditorArea() const override;
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    bool NativeOnMouseMove(const QMouseEvent& Event) override;
    bool NativeOnMouseButtonUp(const QMouseEvent& Event) override;
    bool NativeOnMouseWheel(const QWheelEvent& Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;

private:
    enum class ECommitMethod { Spin, Typed, Arrow };

    struct FDrag {
        double LastX = 0;
        float ValueBefore = 0;
        // The dragged value before it is snapped.
        double SpinValue = 0;
        bool bMoving = false;
    };

    void CommitValue(double NewValue, ECommitMethod Method, ETextCommit Kind = ETextCommit::OnEnter);
    void Step(int Direction, Qt::KeyboardModifiers Modifiers);
    void EndDrag();
    void EnterTextMode();
    void ExitTextMode();
    void ShowValue();

    QString Format(float Number) const;
    // The number with its unit, as a message gives it.
    QString WithUnit(const QString& Number) const;
    void TellLimited(double Entered, float Taken) const;
    int GetUnitWidth() const;
    double Limit(double Number) const;
    double GetStep() const;
    bool HasRange() const { return bOverride_MinValue && bOverride_MaxValue && MaxValue > MinValue; }
    // Where a value lies along the box, 0 to 1.
    double ToFraction(double Number) const;

    QLineEdit* Line;
    float Value = 0;
    QString Unit;
    bool bMixed = false;
    bool bTextMode = false;
    std::optional<FDrag> Drag;
};
