#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Notes, while it lives, the messages that its rule picks out of what Qt is told to log; other messages go on as
// before. One at a time.
class CaughtMessages {
public:
    using FRule = bool (*)(const QMessageLogContext& Context, const QString& Message);

    explicit CaughtMessages(FRule Wanted) : Wanted(Wanted), Previous(qInstallMessageHandler(&Note)) { Current = this; }
    ~CaughtMessages()
    {
        qInstallMessageHandler(Previous);
        Current = nullptr;
    }
    CaughtMessages(const CaughtMessages&) = delete;
    CaughtMessages& operator=(const CaughtMessages&) = delete;

    const QStringList& Said() const { return Lines; }

private:
    static void Note(QtMsgType Type, const QMessageLogContext& Context, const QString& Message)
    {
        if (Current && Current->Wanted(Context, Message))
            Current->Lines << Message;
        else if (Current && Current->Previous)
            Current->Previous(Type, Context, Message);
    }

    inline static CaughtMessages* Current = nullptr;
    FRule Wanted;
    QtMessageHandler Previous;
    QStringList Lines;
};

// What Qt says when an item of a layout is attached twice: a layout put into a second one, a widget moved out of the
// layout it was in, a second layout set on a widget.
class LayoutWarnings : public CaughtMessages {
public:
    LayoutWarnings() : CaughtMessages(&AboutLayouts) {}

private:
    static bool AboutLayouts(const QMessageLogContext& /*Context*/, const QString& Message)
    {
        return Message.contains("already has a parent") || Message.contains("already in a layout") ||
               Message.contains("which already has a layout");
    }
};

// What the script engine's compiler says.
class CompilerWarnings : public CaughtMessages {
public:
    CompilerWarnings() : CaughtMessages(&FromTheCompiler) {}

private:
    static bool FromTheCompiler(const QMessageLogContext& Context, const QString& /*Message*/)
    {
        return Context.category && QByteArray(Context.category).startsWith("qt.qml");
    }
};
