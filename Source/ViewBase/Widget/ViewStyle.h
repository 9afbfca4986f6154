#pragma once

#include <QString>
#include <QStyle>
#include <QWidget>

// A widget of the interface's own look, which carries a style identifier and otherwise stays as it is. A layout may
// name a widget's style; the style sheet then reaches it by the property, as in *[StyleID="Name"], and so do the
// script and the tests.
template <class Widget>
class TViewStyled : public Widget {
public:
    using Widget::Widget;

    const QString& GetStyleID() const { return StyleID; }

    void SetStyleID(const QString& NewStyleID)
    {
        StyleID = NewStyleID;
        this->setProperty("StyleID", StyleID);
        // A rule that selects by the property is matched when the widget is polished.
        this->style()->unpolish(this);
        this->style()->polish(this);
    }

private:
    QString StyleID;
};
