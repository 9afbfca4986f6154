#pragma once

#include "ViewBase/Widget/WidgetStyleBaseWidget.h"

// How an entry ended. Default is a change that is still going on, OnCleared is Escape.
enum class ETextCommit { Default, OnEnter, OnUserMovedFocus, OnCleared };

struct FFieldStyle {
    FBrush Normal{.Outline = {0.7f, 0.7f, 0.7f}};
    FBrush Hovered{.Outline = Colors::Black};
    FBrush Focused{.Outline = Colors::Black};
    FLinearColor ForegroundColor = Colors::Black;
    QMargins Padding{4, 2, 4, 2};
};

// The frame of the text, search, number and combo boxes. Keys typed into one never reach the viewport.
class UFieldWidget : public UWidgetStyleBaseWidget {
public:
    UFieldWidget();
    ~UFieldWidget() override;

    void SynchronizeProperties() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    FFieldStyle FieldStyle;
    QFont TextFont = Style::Font(EFontSize::Small);

protected:
    // Adopts one of Qt's text editors, which then lies inside the frame and reports through EditorCommitted.
    void SetEditor(QWidget* NewEditor);
    virtual void EditorCommitted(ETextCommit /*Kind*/) {}
    virtual void EditorFocused() {}
    virtual QRect GetEditorArea() const { return rect() - FieldStyle.Padding; }
    void PlaceEditor();

    virtual bool IsActive() const;
    virtual void PaintContent(QPainter& /*Painter*/) {}

    void NativeOnMouseEnter() override { update(); }
    void NativeOnMouseLeave() override { update(); }
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override { Event->accept(); }
    void resizeEvent(QResizeEvent* /*Event*/) override { PlaceEditor(); }
    void paintEvent(QPaintEvent* Event) override;

private:
    bool HandleEditorKey(const QKeyEvent& Event);

    QWidget* Editor = nullptr;
    bool bEscaping = false;
};
