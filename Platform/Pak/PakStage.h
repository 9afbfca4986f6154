#pragma once

#include "Platform/Pak/PakArchive.h"

#include <optional>

// The assets of one pack before they are enciphered: a count, then for each its kind, its name and its bytes.
namespace PakStage {

QByteArray Write(std::span<const FPakEntry> Entries);
std::optional<std::vector<FPakEntry>> Read(QByteArrayView Bytes);

} // namespace PakStage
