#pragma once

#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Delegate.h"
#include "Platform/Core/Strings.h"

#include <QFile>

// The application's log file, off unless the hidden setting "LogFile" is on. A call site is described once, in an
// enciphered definition line; each of its events is then only a time, the site's index and its arguments.
class LogHelper : public Global<LogHelper> {
public:
    LogHelper();
    ~LogHelper();

    // The key that definition lines are enciphered under: the setting "LogKey".
    static QString GetLogKey();

    bool Accepts(ELogLevel Level) const;
    void Write(const LogSite& Site, const QStringList& Arguments);

    // For logic that has something to tell the user; the interface shows the toast that has this number.
    Delegate<void(int)> OnWaftMessage;

private:
    void _OpenFile();
    void _WriteCallSite(const QString& Function, unsigned Line, ELogLevel Level);
    void _WriteLine(const QString& Text);

    int LogLevel = 0;
    QString CipherKey;
    QFile File;
    // Each call site's index in this file.
    StringMap<std::size_t> Keys;
};
