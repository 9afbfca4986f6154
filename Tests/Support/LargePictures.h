#pragma once

#include <QByteArray>
#include <QtEndian>

#include <sys/resource.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

// Image files far larger than their bytes, made without the picture ever being held: a bomb is cheap to send.
namespace LargePictures {

inline void PutChunk(QByteArray& File, const char* Type, const QByteArray& Data)
{
    QByteArray Chunk = QByteArray(Type, 4) + Data;
    char Length[4];
    qToBigEndian(static_cast<quint32>(Data.size()), Length);
    char Check[4];
    qToBigEndian(static_cast<quint32>(
                     crc32(0, reinterpret_cast<const Bytef*>(Chunk.constData()), static_cast<uInt>(Chunk.size()))),
                 Check);
    File += QByteArray(Length, 4) + Chunk + QByteArray(Check, 4);
}

// An RGB PNG whose left half is red and right half blue. Rows may be left out, for a file that only claims its size.
inline QByteArray HalfRedHalfBluePng(int Width, int Height, bool bWithRows = true)
{
    QByteArray File("\x89PNG\r\n\x1a\n", 8);
    QByteArray Head(13, 0);
    qToBigEndian(static_cast<quint32>(Width), Head.data());
    qToBigEndian(static_cast<quint32>(Height), Head.data() + 4);
    Head[8] = 8; // bits
    Head[9] = 2; // RGB
    PutChunk(File, "IHDR", Head);

    std::vector<unsigned char> Row(1 + std::size_t(Width) * 3, 0);
    for (int X = 0; X < Width; ++X)
        Row[1 + std::size_t(X) * 3 + (X < Width / 2 ? 0 : 2)] = 0xFF;
    z_stream Stream{};
    deflateInit(&Stream, Z_BEST_SPEED);
    QByteArray Packed;
    std::vector<unsigned char> Out(1 << 16);
    for (int Y = 0; Y <= (bWithRows ? Height : 0); ++Y) {
        const bool bLast = Y == (bWithRows ? Height : 0);
        Stream.next_in = bLast ? nullptr : Row.data();
        Stream.avail_in = bLast ? 0 : static_cast<uInt>(Row.size());
        do {
            Stream.next_out = Out.data();
            Stream.avail_out = static_cast<uInt>(Out.size());
            deflate(&Stream, bLast ? Z_FINISH : Z_NO_FLUSH);
            Packed.append(reinterpret_cast<const char*>(Out.data()), qsizetype(Out.size() - Stream.avail_out));
        } while (Stream.avail_out == 0);
    }
    deflateEnd(&Stream);
    PutChunk(File, "IDAT", Packed);
    PutChunk(File, "IEND", {});
    return File;
}

// The most memory that this process has held so far.
inline std::int64_t PeakResidentBytes()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return std::int64_t{Usage.ru_maxrss} << 10;
}

} // namespace LargePictures
