#pragma once

#include <optional>
#include <string>

// Salted scrypt, stored as "scrypt$<log2 of the cost>$<salt>$<digest>". Each call takes about a tenth of a second.
namespace Passwords {

std::optional<std::string> Hash(std::string_view Password);
bool Matches(std::string_view Password, const std::string& StoredHash);

} // namespace Passwords
