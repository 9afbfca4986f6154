#pragma once

#include "Platform/UI/Layout.h"

#include <QApplication>
#include <QtTest/qtest_gui.h>
#include <QtTest/qtest_widgets.h>

#include <gtest/gtest.h>

// A styled window for widgets alone. Input goes in through the window, so Qt decides who gets it.
class WidgetTest : public testing::Test {
protected:
    // Counts what no widget took.
    struct Viewport : QWidget {
        void mousePressEvent(QMouseEvent*) override { ++Presses; }
        void keyPressEvent(QKeyEvent*) override { ++Keys; }

        int Presses = 0;
        int Keys = 0;
    };

    WidgetTest() { Style::Apply(); }

    void Show(const LayoutItem& Content, QSize Size = {640, 480})
    {
        Content.AttachTo(&Window);
        Window.setFocusPolicy(Qt::StrongFocus);
        Window.setFixedSize(Size);
        Window.show();
        Window.activateWindow();
        Window.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Settle();
    }

    // Lets layouts run and retired widgets go. Each nested layout takes a pass of its own.
    static void Settle()
    {
        for (int Pass = 0; Pass < 4; ++Pass)
            QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPoint Centre(const QWidget* Widget) const { return Widget->mapTo(&Window, Widget->rect().center()); }
    void Move(QPoint To) { QTest::mouseMove(Window.windowHandle(), To); }
    void Press(QPoint At, Qt::MouseButton Button = Qt::LeftButton)
    {
        Move(At);
        QTest::mousePress(Window.windowHandle(), Button, {}, At);
    }
    void Release(QPoint At, Qt::MouseButton Button = Qt::LeftButton)
    {
        QTest::mouseRelease(Window.windowHandle(), Button, {}, At);
    }
    void Click(QPoint At, Qt::MouseButton Button = Qt::LeftButton)
    {
        Press(At, Button);
        Release(At, Button);
    }
    void Click(const QWidget* Widget, Qt::MouseButton Button = Qt::LeftButton) { Click(Centre(Widget), Button); }
    void DoubleClick(const QWidget* Widget)
    {
        QTest::mouseDClick(Window.windowHandle(), Qt::LeftButton, {}, Centre(Widget));
    }
    void Drag(QPoint From, QPoint To)
    {
        Press(From);
        Move((From + To) / 2);
        Move(To);
        Release(To);
    }
    void Key(Qt::Key Pressed, Qt::KeyboardModifiers Modifiers = {})
    {
        QTest::keyClick(Window.windowHandle(), Pressed, Modifiers);
    }
    void Type(std::string_view Text)
    {
        for (const char Character : Text)
            QTest::keyClick(Window.windowHandle(), Character);
    }

    Viewport Window;
};
