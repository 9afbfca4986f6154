#pragma once

#include "ViewBase/Widget/WidgetStyleBaseWidget.h"

enum class ECheckBoxState { Unchecked, Checked, Undetermined };

struct FCheckBoxStyle {
    FBrush Unchecked{.Outline = Colors::Black};
    FBrush UncheckedHovered{{0.3f, 0.3f, 0.3f}, {0.06f, 0.42f, 0.87f}, {2, 0, 0, 1}};
    FBrush Checked{.Fill = {0.1f, 0.1f, 0.1f}};
    FBrush CheckedHovered{{0.2f, 0.2f, 0.2f}, {0.06f, 0.42f, 0.87f}, {2, 0, 0, 1}};
    FLinearColor MarkColor = Colors::White;
    // A dot in place of the tick, for one of several choices.
    bool bDotMark = false;
};

// A check box with a caption. Only code can make it undetermined, and a click then checks it.
class UCheckTextWidget : public UWidgetStyleBaseWidget {
public:
    UCheckTextWidget();

    void SetText(const FCaption& Text);
    // Neither raises OnCheckEvent.
    void SetCheckedState(ECheckBoxState NewState);
    void SetIsChecked(bool bChecked);
    ECheckBoxState GetCheckedState() const { return State; }
    bool IsChecked() const { return State == ECheckBoxState::Checked; }

    QSize sizeHint() const override;

    Delegate<void(UCheckTextWidget*)> OnCheckEvent;
    FCheckBoxStyle CheckStyle;
    FText NameText = UnsetText;
    QFont NameFont = Style::Font(EFontSize::Small);
    FLinearColor NameColor = Colors::Black;

protected:
    void NativeOnMouseEnter() override { update(); }
    void NativeOnMouseLeave() override { update(); }
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    bool NativeOnMouseButtonUp(const QMouseEvent& Event) override;
    void paintEvent(QPaintEvent* Event) override;

private:
    void PaintMark(QPainter& Painter, const QRectF& Box) const;

    ECheckBoxState State = ECheckBoxState::Unchecked;
    bool bPressed = false;
};
