#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// "major.minor.patch", then optionally "-changelist" and "+branch".
struct FVersion {
    std::uint16_t Major = 0;
    std::uint16_t Minor = 0;
    std::uint16_t Patch = 0;
    std::uint32_t Changelist = 0;
    QString Branch;

    // Text after the patch number that begins with neither sign is ignored.
    static std::optional<FVersion> Parse(const QString& Text);

    // The branch has no part in the order.
    bool IsOlderThan(const FVersion& Other) const;

    bool operator==(const FVersion&) const = default;
};
