#include "ModuleBase/Log/Log.h"

#include "ModuleBase/Log/LogHelper.h"

#include <QRegularExpression>

QString FunctionText(const std::source_location& Location)
{
    // The compiler gives the whole signature; the name is the first word that is followed by its parameters.
    static const QRegularExpression Noise(R"(\(anonymous namespace\)::|<(?:[^<>]|(?R))*>)");
    static const QRegularExpression Name(R"(([A-Za-z_][\w:~]*)\()");
    const QString Signature = Location.function_name();
    const QString Text = Name.match(QString(Signature).remove(Noise)).captured(1);
    return Signature.contains("(anonymous class)::") ? Text + "::<lambda>" : Text;
}

bool IsLogged(ELogLevel Level)
{
    return LogHelper::Get() && LogHelper::Get()->Accepts(Level);
}

void WriteLogEvent(const LogSite& Site, const QStringList& Arguments)
{
    if (IsLogged(Site.Level))
        LogHelper::Get()->Write(Site, Arguments);
}
