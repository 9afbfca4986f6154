#include "Common/Param/ParamText.h"

#include "Platform/Core/Strings.h"

namespace ParamText {
namespace {

// The number behind "<Letter>=", where that does not end a longer word.
std::optional<double> NumberBehind(const QString& Text, QChar Letter)
{
    const QString Token = QString(Letter) + u'=';
    for (qsizetype At = 0; (At = Text.indexOf(Token, At, Qt::CaseInsensitive)) >= 0; ++At)
        if (At == 0 || !Text[At - 1].isLetterOrNumber())
            return Strings::LeadingNumber(QStringView(Text).mid(At + Token.size()));
    return std::nullopt;
}

// Components are read in order, up to the first that is missing.
FVector ReadComponents(const QString& Text, QStringView Letters)
{
    FVector Components(0);
    for (int Index = 0; Index < Letters.size(); ++Index) {
        const std::optional<double> Number = NumberBehind(Text, Letters[Index]);
        if (!Number)
            break;
        Components[Index] = *Number;
    }
    return Components;
}

} // namespace

QString Write(bool bValue)
{
    return bValue ? "T" : "F";
}

QString Write(float Value)
{
    return Strings::SanitizeFloat(Value);
}

QString Write(const FVector2D& Value)
{
    return QString::asprintf("X=%3.3f Y=%3.3f", Value.x, Value.y);
}

QString Write(const FVector& Value)
{
    return QString::asprintf("X=%3.3f Y=%3.3f Z=%3.3f", Value.x, Value.y, Value.z);
}

QString Write(const FLinearColor& Value)
{
    return QString::asprintf("(R=%f,G=%f,B=%f,A=%f)", Value.R, Value.G, Value.B, Value.A);
}

QString Write(const QString& Value)
{
    return Value;
}

void Read(const QString& Text, bool& bOutValue)
{
    bOutValue = Strings::EqualsIgnoreCase(Text, u"T");
}

void Read(const QString& Text, float& OutValue)
{
    OutValue = static_cast<float>(Strings::LeadingNumber(Text));
}

void Read(const QString& Text, FVector2D& OutValue)
{
    OutValue = FVector2D(ReadComponents(Text, u"XY"));
}

void Read(const QString& Text, FVector& OutValue)
{
    OutValue = ReadComponents(Text, u"XYZ");
}

void Read(const QString& Text, FLinearColor& OutValue)
{
    const FVector3f Rgb(ReadComponents(Text, u"RGB"));
    OutValue = {Rgb.x, Rgb.y, Rgb.z, static_cast<float>(NumberBehind(Text, u'A').value_or(1))};
}

void Read(const QString& Text, QString& OutValue)
{
    OutValue = Text;
}

} // namespace ParamText
