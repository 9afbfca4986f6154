#include "Common/Storage/Compression.h"

#include <QScopeGuard>
#include <QtEndian>

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <limits>

namespace Compression {
namespace {

constexpr qsizetype PrefixSize = sizeof(qint32);

int WindowBits(ECompressionFormat Format)
{
    constexpr int GzipWrapper = 16;
    return Format == ECompressionFormat::Gzip ? MAX_WBITS + GzipWrapper : MAX_WBITS;
}

// Feeds Input through deflate or inflate. Nothing when the stream does not end within Limit bytes of output.
std::optional<QByteArray> Pump(z_stream& Stream, int (*Step)(z_streamp, int), QByteArrayView Input, qsizetype Limit)
{
    Stream.next_in = reinterpret_cast<const Bytef*>(Input.data());
    Stream.avail_in = static_cast<uInt>(Input.size());
    QByteArray Output;
    std::array<char, 1 << 15> Chunk;
    while (true) {
        Stream.next_out = reinterpret_cast<Bytef*>(Chunk.data());
        Stream.avail_out = Chunk.size();
        const int Status = Step(&Stream, Z_FINISH);
        Output.append(Chunk.data(), static_cast<qsizetype>(Chunk.size() - Stream.avail_out));
        if (Output.size() > Limit)
            return std::nullopt;
        if (Status == Z_STREAM_END)
            return Output;
        const bool bWantsMoreRoom = (Status == Z_OK || Status == Z_BUF_ERROR) && Stream.avail_out == 0;
        if (!bWantsMoreRoom)
            return std::nullopt;
    }
}

} // namespace

std::optional<QByteArray> Pack(QByteArrayView Bytes, ECompressionFormat Format)
{
    constexpr int MemoryLevel = 8;
    constexpr qsizetype Longest = std::numeric_limits<qint32>::max();
    z_stream Stream{};
    if (Bytes.size() > Longest || deflateInit2(&Stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, WindowBits(Format),
                                               MemoryLevel, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::nullopt;
    const auto End = qScopeGuard([&] { deflateEnd(&Stream); });
    const std::optional<QByteArray> Body = Pump(Stream, deflate, Bytes, Longest);
    if (!Body)
        return std::nullopt;
    QByteArray Prefix(PrefixSize, '\0');
    qToLittleEndian(static_cast<qint32>(Bytes.size()), Prefix.data());
    return Prefix + *Body;
}

std::optional<QByteArray> Unpack(QByteArrayView Packed, ECompressionFormat Format)
{
    const qint32 Claimed = Packed.size() < PrefixSize ? 0 : qFromLittleEndian<qint32>(Packed.data());
    z_stream Stream{};
    if (Claimed < 1 || inflateInit2(&Stream, WindowBits(Format)) != Z_OK)
        return std::nullopt;
    const auto End = qScopeGuard([&] { inflateEnd(&Stream); });
    const std::optional<QByteArray> Bytes = Pump(Stream, inflate, Packed.sliced(PrefixSize), Claimed);
    return Bytes && Bytes->size() == Claimed ? Bytes : std::nullopt;
}

} // namespace Compression
