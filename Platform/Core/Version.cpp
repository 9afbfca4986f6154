#include "Platform/Core/Version.h"

#include <QRegularExpression>

#include <tuple>

std::optional<FVersion> FVersion::Parse(const QString& Text)
{
    static const QRegularExpression Form(R"(^(\d+)\.(\d+)\.(\d+)(?:-(\d*))?(?:\+(.*))?)");
    const QRegularExpressionMatch Match = Form.match(Text);
    if (!Match.hasMatch())
        return std::nullopt;

    bool bMajor = false, bMinor = false, bPatch = false, bChangelist = true;
    const FVersion Version{
        .Major = Match.captured(1).toUShort(&bMajor),
        .Minor = Match.captured(2).toUShort(&bMinor),
        .Patch = Match.captured(3).toUShort(&bPatch),
        .Changelist = Match.capturedStart(4) >= 0 ? Match.captured(4).toUInt(&bChangelist) : 0,
        .Branch = Match.captured(5),
    };
    return bMajor && bMinor && bPatch && bChangelist ? std::optional(Version) : std::nullopt;
}

bool FVersion::IsOlderThan(const FVersion& Other) const
{
    return std::tie(Major, Minor, Patch, Changelist) <
           std::tie(Other.Major, Other.Minor, Other.Patch, Other.Changelist);
}
