#include "ModuleBase/Log/Log.h"

#include <QRegularExpression>

QString FunctionText(const std::source_location& Location)
{
    // The compiler gives the whole signature; the name is the first word that is followed by its parameters.
    static const QRegularExpression TemplateArguments("<(?!lambda)(?:[^<>]|(?R))*>");
    static const QRegularExpression Name(R"(([A-Za-z_][\w:~]*)\()");
    const QString Signature = Location.function_name();
    const QString Text = Name.match(QString(Signature).remove(TemplateArguments)).captured(1);
    return Signature.contains("<lambda") ? Text + "::<lambda>" : Text;
}

bool IsLogged(ELogLevel)
{
    return false;
}

void WriteLogEvent(const LogSite&, const QStringList&) {}
