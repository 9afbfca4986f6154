#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

enum class ECompressionFormat : std::uint8_t { Zlib, Gzip };

// A compressed stream behind the length of its content, a signed 32-bit little-endian number.
namespace Compression {

std::optional<QByteArray> Pack(QByteArrayView Bytes, ECompressionFormat Format);

// Nothing unless the stream is whole and gives exactly the claimed length. The claim alone allocates nothing.
std::optional<QByteArray> Unpack(QByteArrayView Packed, ECompressionFormat Format);

} // namespace Compression
