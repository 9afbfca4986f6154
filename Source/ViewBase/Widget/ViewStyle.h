#pragma once

#include <QString>
#include <QStyle>
#include <QWidget>

// Marks the widgets of the interface's own look. A layout may name a widget's style; the style sheet then reaches it
// by the property, as in *[StyleID="Name"], and so do the script and the tests.
class IViewStyle {
public:
    virtual ~IViewStyle() = default;

    const QString& GetStyleID() const { return StyleID; }

protected:
    void ApplyStyleID(QWidget& Self, const QString& NewStyleID)
    {
        StyleID = NewStyleID;
        Self.setProperty("StyleID", StyleID);
        // A rule that selects by the property is matched when the widget is polished.
        Self.style()->unpolish(&Self);
        Self.style()->polish(&Self);
    }

    QString StyleID;
};

// A widget of the platform that carries a style identifier and otherwise stays as it is.
template <class Widget>
class TViewStyled : public Widget, public IViewStyle {
public:
    using Widget::Widget;

    void SetStyleID(const QString& NewStyleID) { ApplyStyleID(*this, NewStyleID); }
};
