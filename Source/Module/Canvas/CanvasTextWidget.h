#pragma once

#include "Module/Canvas/CanvasProxy.h"

#include <QLineEdit>

// The box in which a length is typed while a wall is drawn. It takes positive numbers, and only Enter commits.
class UCanvasTextWidget : public QLineEdit {
public:
    explicit UCanvasTextWidget(QWidget* Parent);

    // A new value is shown selected in the box that takes the keys, so that the first key replaces it.
    void UpdateProxy(const TextProxyPtr& NewProxy);
    void FocusEditBox();
    // The width of the text, which the box always shows whole. The box is at least as wide as it was made.
    int GetTextRoom() const;

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    // Only the box that takes the keys shows a selection: of two boxes drawn at once, the other looks at rest, and
    // reads whole.
    void focusOutEvent(QFocusEvent* Event) override;

private:
    void OnTextChanged();
    void OnTextCommitted();
    // Widens the box to what it shows, or narrows it back, about its middle.
    void FitText();
    TextProxyPtr PinProxy() const;
    // Without prefix and suffix.
    QString GetBareText(const FCanvasTextProxy& Shown) const;

    std::weak_ptr<FCanvasTextProxy> Proxy;
    FCanvasTextValue ShownValue;
    QString LastValidText;
};
