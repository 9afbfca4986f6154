#include "Service/Http/RequestHead.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view LineEnd = "\r\n";
// More digits than this may not fit, and no body of the service comes near it.
constexpr std::size_t MostLengthDigits = 18;

bool IsNamed(std::string_view Line, std::string_view Name)
{
    return Line.size() > Name.size() && Line[Name.size()] == ':' &&
           std::ranges::equal(Line.substr(0, Name.size()), Name, [](char Left, char Right) {
               return std::tolower(static_cast<unsigned char>(Left)) == std::tolower(static_cast<unsigned char>(Right));
           });
}

std::string_view ValueOf(std::string_view Line)
{
    std::string_view Value = Line.substr(Line.find(':') + 1);
    while (!Value.empty() && (Value.front() == ' ' || Value.front() == '\t'))
        Value.remove_prefix(1);
    while (!Value.empty() && (Value.back() == ' ' || Value.back() == '\t'))
        Value.remove_suffix(1);
    return Value;
}

std::optional<std::size_t> ReadLength(std::string_view Value)
{
    if (Value.empty() || Value.size() > MostLengthDigits ||
        !std::ranges::all_of(Value, [](char Digit) { return Digit >= '0' && Digit <= '9'; }))
        return std::nullopt;
    std::size_t Length = 0;
    std::from_chars(Value.data(), Value.data() + Value.size(), Length);
    return Length;
}

// METHOD TARGET HTTP/1.x
bool ReadRequestLine(std::string_view Line, FRequestHead& Head)
{
    const std::size_t FirstSpace = Line.find(' ');
    const std::size_t SecondSpace = Line.find(' ', FirstSpace + 1);
    if (FirstSpace == 0 || FirstSpace == std::string_view::npos || SecondSpace == std::string_view::npos ||
        SecondSpace == FirstSpace + 1 || !Line.substr(SecondSpace + 1).starts_with("HTTP/1."))
        return false;
    Head.Method = Line.substr(0, FirstSpace);
    Head.Target = Line.substr(FirstSpace + 1, SecondSpace - FirstSpace - 1);
    return true;
}

} // namespace

namespace RequestHead {

std::size_t FindEnd(std::string_view Received, std::size_t From)
{
    const std::size_t End = Received.find("\r\n\r\n", From);
    return End == std::string_view::npos ? 0 : End + 4;
}

FHeadResult Parse(std::string_view Text)
{
    FHeadResult Result;
    FRequestHead Head;
    std::optional<std::size_t> Length;
    std::size_t Start = 0;
    bool bFirst = true;
    while (Start < Text.size()) {
        const std::size_t End = Text.find(LineEnd, Start);
        if (End == std::string_view::npos)
            return Result;
        const std::string_view Line = Text.substr(Start, End - Start);
        const std::size_t Next = End + LineEnd.size();
        if (Line.empty())
            break;
        if (bFirst) {
            if (!ReadRequestLine(Line, Head))
                return Result;
            bFirst = false;
        } else if (Line.front() == ' ' || Line.front() == '\t' || Line.find(':') == std::string_view::npos) {
            // A folded or nameless line would be read one way here and another way behind.
            return Result;
        } else if (IsNamed(Line, "Content-Length")) {
            const std::optional<std::size_t> Declared = ReadLength(ValueOf(Line));
            if (!Declared || (Length && *Length != *Declared))
                return Result;
            Length = Declared;
        } else if (IsNamed(Line, "Transfer-Encoding")) {
            Result.Error = EHeadError::LengthRequired;
            return Result;
        } else if (IsNamed(Line, "Expect")) {
            // The service answers it itself, once it knows that it will read the body.
            Head.bExpectsContinue = ValueOf(Line) == "100-continue";
            Start = Next;
            continue;
        }
        Head.Text.append(Line).append(LineEnd);
        Start = Next;
    }
    if (bFirst)
        return Result;
    Head.Text.append(LineEnd);
    Head.BodyBytes = Length.value_or(0);
    Result.Head = std::move(Head);
    return Result;
}

} // namespace RequestHead
