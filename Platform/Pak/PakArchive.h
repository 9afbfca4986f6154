#pragma once

#include "Platform/Pak/PakKey.h"

#include <QByteArray>
#include <QString>

#include <span>
#include <variant>
#include <vector>

// The kinds of asset that a pack holds. Docs/PakFormat.md describes the formats.
enum class EPakAssetKind : std::uint8_t { Mesh = 1, Material, Texture };

// One asset of a pack: its name within the folder where the pack is mounted, and its encoded form.
struct FPakEntry {
    EPakAssetKind Kind = EPakAssetKind::Mesh;
    QString Name;
    QByteArray Data;
};

// Where an entry lies in its file, from the pack's index.
struct FPakIndexEntry {
    EPakAssetKind Kind = EPakAssetKind::Mesh;
    QString Name;
    std::uint64_t Offset = 0;
    std::uint32_t Size = 0;
    std::array<std::uint8_t, 12> Nonce{};
    std::array<std::uint8_t, 16> Tag{};
};

// Why a pack was refused, in words for the log.
struct FPakError {
    QString Text;
};

// Enciphered archives of named entries. Every entry and the index are sealed under the key with AES-256-GCM, so a
// cut, damaged or otherwise keyed file is refused rather than misread. The same entries under the same key always
// give the same bytes.
namespace PakArchive {

// False for a name that is empty, too long, or is not one plain file name ("/", "\", "." and ".." are refused).
bool IsValidName(const QString& Name);

// The whole file. Entries must have valid, distinct names.
std::variant<QByteArray, FPakError> Write(std::span<const FPakEntry> Entries, const FPakKey& Key);

// The index of a whole file, checked: each entry lies inside the file and has a valid name that no other has.
std::variant<std::vector<FPakIndexEntry>, FPakError> ReadIndex(QByteArrayView File, const FPakKey& Key);

// The entry's data, checked against its seal.
std::variant<QByteArray, FPakError> ReadEntry(QByteArrayView File, const FPakIndexEntry& Entry, const FPakKey& Key);

} // namespace PakArchive
