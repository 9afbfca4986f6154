#include "Platform/Core/Strings.h"

#include "Platform/Core/Math.h"

#include <QUuid>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace Strings {
namespace {

QChar Lower(QChar Character)
{
    return Character >= u'A' && Character <= u'Z' ? QChar(Character.unicode() + ('a' - 'A')) : Character;
}

QChar Upper(QChar Character)
{
    return Character >= u'a' && Character <= u'z' ? QChar(Character.unicode() - ('a' - 'A')) : Character;
}

template <class Number>
struct ReadResult {
    Number Value{};
    bool bWholeText = false;
};

template <class Number>
ReadResult<Number> Read(QStringView Text)
{
    QByteArray Bytes = Text.trimmed().toLatin1();
    if (Bytes.startsWith('+') && !Bytes.startsWith("+-"))
        Bytes.remove(0, 1);
    ReadResult<Number> Result;
    const auto [End, Error] = std::from_chars(Bytes.cbegin(), Bytes.cend(), Result.Value);
    Result.bWholeText = Error == std::errc() && End == Bytes.cend();
    return Result;
}

} // namespace

bool EqualsIgnoreCase(QStringView A, QStringView B)
{
    return std::ranges::equal(A, B, {}, Lower, Lower);
}

bool StartsWithIgnoreCase(QStringView Text, QStringView Prefix)
{
    return EqualsIgnoreCase(Text.left(Prefix.size()), Prefix);
}

bool EndsWithIgnoreCase(QStringView Text, QStringView Suffix)
{
    return EqualsIgnoreCase(Text.right(Suffix.size()), Suffix);
}

bool ContainsIgnoreCase(const QString& Text, const QString& Wanted)
{
    return ToLowerAscii(Text).contains(ToLowerAscii(Wanted));
}

QString ToUpperAscii(QString Text)
{
    std::ranges::transform(Text, Text.begin(), Upper);
    return Text;
}

QString ToLowerAscii(QString Text)
{
    std::ranges::transform(Text, Text.begin(), Lower);
    return Text;
}

double LeadingNumber(QStringView Text)
{
    return Read<double>(Text).Value;
}

int LeadingInteger(QStringView Text)
{
    return Math::TruncateToInt(static_cast<double>(Read<std::int64_t>(Text).Value));
}

std::optional<double> ParseNumber(QStringView Text)
{
    const auto [Value, bWholeText] = Read<double>(Text);
    return bWholeText && std::isfinite(Value) ? std::optional(Value) : std::nullopt;
}

QString SanitizeFloat(double Value, int MinDecimals)
{
    QString Text = QString::number(Value, 'f', std::max(6, MinDecimals));
    const qsizetype Point = Text.indexOf(u'.');
    if (Point < 0)
        return Text;
    while (Text.size() > Point + 1 + MinDecimals && Text.endsWith(u'0'))
        Text.chop(1);
    if (Text.endsWith(u'.'))
        Text.chop(1);
    return Text.startsWith(u'-') && Text.toDouble() == 0 ? Text.mid(1) : Text;
}

QString NewGuid()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

std::size_t HashIgnoreCase::operator()(QStringView Text) const
{
    constexpr std::size_t FnvOffset = 14695981039346656037u, FnvPrime = 1099511628211u;
    std::size_t Hash = FnvOffset;
    for (const QChar Character : Text)
        Hash = (Hash ^ Lower(Character).unicode()) * FnvPrime;
    return Hash;
}

} // namespace Strings
