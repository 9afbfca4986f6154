#include "Module/Script/ScriptServices.h"

#include "Common/Storage/Compression.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Files.h"
#include "Platform/Script/ScriptApi.h"

#include <QtEndian>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// A gzip stream ends with the length of its content, in the form that Compression puts in front of a stream.
constexpr qsizetype LengthSize = sizeof(quint32);
// A solution holds at most 16 Mi characters, and a character takes at most three bytes of UTF-8: a stream that claims
// more is refused before it is unfolded, as a small hostile file could unfold into far more.
constexpr quint32 LongestText = 3 * (16 << 20);
// How deep a JSON text is followed before it is judged too deep.
constexpr int DeepestMeasured = 1024;

} // namespace

void UScriptServices::Describe(ScriptApi& Api)
{
    Api.Library<UScriptServices>()
        .Static("GetSetting", &Config::GetValue, "Name")
        .Static("PackText", &PackText, "Text", "OutPacked")
        .Static("UnpackText", &UnpackText, "Packed", "OutText")
        .Static("MeasureJson", &MeasureJson, "Text", "OutLongest", "OutOpen", "OutDeepest")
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

void UScriptServices::MeasureJson(const QString& Text, int& OutLongest, int& OutOpen, int& OutDeepest)
{
    // The entries of each open list or object so far: one for an open one, one more for each comma.
    std::vector<qsizetype> Counts;
    qsizetype Longest = 0;
    // The entries of all the open ones together, and the most of that.
    qsizetype Open = 0;
    qsizetype MostOpen = 0;
    OutDeepest = 0;
    const qsizetype Size = Text.size();
    for (qsizetype At = 0; At < Size; ++At) {
        switch (Text[At].unicode()) {
        case u'"':
            for (++At; At < Size && Text[At] != u'"'; ++At)
                if (Text[At] == u'\\')
                    ++At;
            break;
        case u'[':
        case u'{':
            // Far past any bound: the rest is not looked at, as the text is refused for its depth.
            if (std::ssize(Counts) == DeepestMeasured) {
                OutDeepest = DeepestMeasured + 1;
                At = Size;
                break;
            }
            Counts.push_back(1);
            Longest = std::max<qsizetype>(Longest, 1);
            MostOpen = std::max(MostOpen, ++Open);
            OutDeepest = std::max(OutDeepest, static_cast<int>(Counts.size()));
            break;
        case u']':
        case u'}':
            if (!Counts.empty()) {
                Open -= Counts.back();
                Counts.pop_back();
            }
            break;
        case u',':
            if (!Counts.empty()) {
                Longest = std::max(Longest, ++Counts.back());
                MostOpen = std::max(MostOpen, ++Open);
            }
            break;
        default:
            break;
        }
    }
    const auto Counted = [](qsizetype Count) {
        return static_cast<int>(std::min<qsizetype>(Count, std::numeric_limits<int>::max()));
    };
    OutLongest = Counted(Longest);
    OutOpen = Counted(MostOpen);
}

bool UScriptServices::ReadFile(const QString& Path, QByteArray& OutBytes)
{
    const std::optional<QByteArray> Bytes = Files::Read(Path);
    if (Bytes)
        OutBytes = *Bytes;
    return Bytes.has_value();
}
