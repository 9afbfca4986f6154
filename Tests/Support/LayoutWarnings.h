#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Notes, while it lives, what Qt says when an item of a layout is attached twice: a layout put into a second one, a
// widget moved out of the layout it was in, a second layout set on a widget. Other messages go on as before. One at a
// time.
class LayoutWarnings {
public:
    LayoutWarnings() : Previous(qInstallMessageHandler(&Note)) { Current = this; }
    ~LayoutWarnings()
    {
        qInstallMessageHandler(Previous);
        Current = nullptr;
    }
    LayoutWarnings(const LayoutWarnings&) = delete;
    LayoutWarnings& operator=(const LayoutWarnings&) = delete;

    const QStringList& Said() const { return Lines; }

private:
    static void Note(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
    {
        const bool bAboutLayouts = Message.contains("already has a parent") ||
                                   Message.contains("already in a layout") ||
                                   Message.contains("which already has a layout");
        if (Current && bAboutLayouts)
            Current->Lines << Message;
        else if (Current && Current->Previous)
            Current->Previous(Type, Context, Message);
    }

    inline static LayoutWarnings* Current = nullptr;
    QtMessageHandler Previous;
    QStringList Lines;
};
