#pragma once

#include "Common/Storage/Compression.h"

#include <QString>

// One UTF-8 text as a whole file or as Base64. A file is enciphered first, under the setting "StorageKey", and then
// compressed; its reader must pass the same flags and format as its writer. Any thread may call these.
namespace StorageUnit {

bool SaveFile(const QString& Path, const QString& Text, bool bEncrypt, bool bCompress,
              ECompressionFormat Format = ECompressionFormat::Zlib);

// False, with OutText unchanged, for a missing, empty or damaged file. Another key gives true and a garbled text.
bool LoadFile(const QString& Path, QString& OutText, bool bDecrypt, bool bUncompress,
              ECompressionFormat Format = ECompressionFormat::Zlib);

// Both give an empty text on failure.
QString CompressToBase64(const QString& Text, ECompressionFormat Format);
QString UncompressFromBase64(const QString& Base64, ECompressionFormat Format);

} // namespace StorageUnit
