#pragma once

#include <QStringList>

#include <source_location>

// The numbers are written to the log file, and compared with the hidden setting "LogLevel".
enum class ELogLevel : unsigned {
    Trace = 31,
    Milestone = 34,
    Version = 35,
    Notice = 50,
    Detail = 52,
    Warning = 60,
    Error = 88,
    Severe = 99,
};

// A place that logs. A bare level converts to it, and takes function and line from where it is written.
struct LogSite {
    LogSite(ELogLevel InLevel, std::source_location InLocation = std::source_location::current())
        : Level(InLevel), Location(InLocation)
    {
    }

    ELogLevel Level;
    std::source_location Location;
};

// "Class::Method"; a lambda inside it gives "Class::Method::<lambda>".
QString FunctionText(const std::source_location& Location);

bool IsLogged(ELogLevel Level);
void WriteLogEvent(const LogSite& Site, const QStringList& Arguments);

// Writes one event to the application's log, on the game thread: Log(ELogLevel::Error, Path, Code).
// The arguments are texts or numbers, and are formatted only when the event is written.
template <class... Args>
void Log(const LogSite& Site, const Args&... Arguments)
{
    if (IsLogged(Site.Level))
        WriteLogEvent(Site, {QString("%1").arg(Arguments)...});
}
