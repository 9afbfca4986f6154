#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The 32-byte AES-256 key under which the library's packs are enciphered.
struct FPakKey {
    std::array<std::uint8_t, 32> Bytes{};

    // Standard Base64 that decodes to exactly 32 bytes, which is 44 characters.
    static std::optional<FPakKey> FromBase64(QStringView Text);
    QString ToBase64() const;

    // From the system's secure generator.
    static FPakKey Generate();

    bool operator==(const FPakKey&) const = default;
};

namespace PakKey {

// The setting "PakKey", generated at first use. Nothing, with a warning, when it is malformed or can be neither
// read nor kept.
std::optional<FPakKey> GetConfigured();

} // namespace PakKey
