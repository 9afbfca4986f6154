#include "Platform/Core/Text.h"

#include <QRegularExpression>

QString FText::Format(const StringMap<QString>& Arguments) const
{
    static const QRegularExpression Placeholder(R"(\{([^{}]+)\})");
    QString Result;
    qsizetype Copied = 0;
    for (const QRegularExpressionMatch& Match : Placeholder.globalMatch(Source)) {
        if (const QString* Value = FindValue(Arguments, Match.captured(1))) {
            Result += Source.mid(Copied, Match.capturedStart() - Copied) + *Value;
            Copied = Match.capturedEnd();
        }
    }
    return Result + Source.mid(Copied);
}
