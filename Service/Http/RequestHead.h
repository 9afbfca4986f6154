#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the service must know of a request before it reads the body: where it goes, and how long the body is.
struct FRequestHead {
    std::string Method;
    std::string Target;
    std::size_t BodyBytes = 0; // as declared
    bool bExpectsContinue = false;
    std::string Text; // the head as it is passed on, with its blank line, without "Expect"
};

enum class EHeadError { Malformed, LengthRequired };

struct FHeadResult {
    std::optional<FRequestHead> Head;
    EHeadError Error = EHeadError::Malformed;
};

namespace RequestHead {

// The length of the head with its blank line once it has all come, else 0. The search starts at From.
std::size_t FindEnd(std::string_view Received, std::size_t From = 0);

// A head with a length that is not a plain decimal number, that overflows, that disagrees with another, or with
// a transfer coding in its place is refused.
FHeadResult Parse(std::string_view Head);

} // namespace RequestHead
