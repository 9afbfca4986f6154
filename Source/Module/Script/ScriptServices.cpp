#include "Module/Script/ScriptServices.h"

#include "Common/Storage/Compression.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Files.h"
#include "Platform/Script/ScriptApi.h"

#include <QtEndian>

namespace {

// A gzip stream ends with the length of its content, in the form that Compression puts in front of a stream.
constexpr qsizetype LengthSize = sizeof(quint32);
// A solution holds at most 16 Mi characters, and a character takes at most three bytes of UTF-8: a stream that claims
// more is refused before it is unfolded, as a small hostile file could unfold into far more.
constexpr quint32 LongestText = 3 * (16 << 20);

} // namespace

void UScriptServices::Describe(ScriptApi& Api)
{
    Api.Library<UScriptServices>()
        .Static("GetSetting", &Config::GetValue, "Name")
        .Static("PackText", &PackText, "Text", "OutPacked")
        .Static("UnpackText", &UnpackText, "Packed", "OutText")
        .Static("ReadFile", &ReadFile, "Path", "OutBytes");
}

bool UScriptServices::PackText(const QString& Text, QString& OutPacked)
{
    const std::optional<QByteArray> Packed = Compression::Pack(Text.toUtf8(), ECompressionFormat::Gzip);
    if (Packed)
        OutPacked = QString::fromLatin1(Packed->sliced(LengthSize).toBase64());
    return Packed.has_value();
}

bool UScriptServices::UnpackText(const QString& Packed, QString& OutText)
{
    const auto Stream =
        QByteArray::fromBase64Encoding(Packed.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!Stream || Stream.decoded.size() < LengthSize)
        return false;
    const QByteArray Length = Stream.decoded.last(LengthSize);
    if (qFromLittleEndian<quint32>(Length.data()) > LongestText)
        return false;
    const std::optional<QByteArray> Bytes = Compression::Unpack(Length + *Stream, ECompressionFormat::Gzip);
    if (Bytes)
        OutText = QString::fromUtf8(*Bytes);
    return Bytes.has_value();
}

bool UScriptServices::ReadFile(const QString& Path, QByteArray& OutBytes)
{
    const std::optional<QByteArray> Bytes = Files::Read(Path);
    if (Bytes)
        OutBytes = *Bytes;
    return Bytes.has_value();
}
