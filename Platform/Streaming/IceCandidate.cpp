#include "Platform/Streaming/IceCandidate.h"

#define ASIO_STANDALONE
#include <asio/ip/address.hpp>
#include <asio/ip/udp.hpp>

#include <algorithm>
#include <array>

namespace IceCandidate {

namespace {

constexpr std::string_view Prefix = "candidate:";
constexpr std::size_t AddressField = 4;
constexpr std::size_t TypeKeyField = 6;
constexpr std::size_t MostNameLength = 253;
constexpr std::size_t MostLabelLength = 63;

// Where the address starts and how long it is, or nothing.
std::optional<std::pair<std::size_t, std::size_t>> FindAddress(std::string_view Candidate)
{
    if (!Candidate.starts_with(Prefix))
        return std::nullopt;
    std::array<std::string_view, TypeKeyField + 2> Fields;
    std::array<std::size_t, TypeKeyField + 2> Starts{};
    std::size_t Count = 0;
    std::size_t At = Prefix.size();
    while (Count < Fields.size() && At <= Candidate.size()) {
        const std::size_t End = std::min(Candidate.find(' ', At), Candidate.size());
        if (End == At)
            return std::nullopt;
        Starts[Count] = At;
        Fields[Count++] = Candidate.substr(At, End - At);
        At = End + 1;
    }
    if (Count < Fields.size() || Fields[TypeKeyField] != "typ")
        return std::nullopt;
    return std::pair{Starts[AddressField], Fields[AddressField].size()};
}

bool IsLabel(std::string_view Label)
{
    return !Label.empty() && Label.size() <= MostLabelLength && Label.front() != '-' && Label.back() != '-' &&
           std::ranges::all_of(Label, [](char C) {
               return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z') || (C >= '0' && C <= '9') || C == '-';
           });
}

} // namespace

std::string_view GetAddress(std::string_view Candidate)
{
    const auto Found = FindAddress(Candidate);
    return Found ? Candidate.substr(Found->first, Found->second) : std::string_view();
}

EAddress Classify(std::string_view Address)
{
    if (Address.empty() || Address.size() > MostNameLength)
        return EAddress::Invalid;
    std::error_code Error;
    (void)asio::ip::make_address(std::string(Address), Error);
    if (!Error)
        return EAddress::Number;
    for (std::size_t At = 0; At <= Address.size();) {
        const std::size_t End = std::min(Address.find('.', At), Address.size());
        if (!IsLabel(Address.substr(At, End - At)))
            return EAddress::Invalid;
        At = End + 1;
    }
    return EAddress::Name;
}

std::string WithAddress(std::string_view Candidate, std::string_view Address)
{
    const auto Found = FindAddress(Candidate);
    if (!Found)
        return std::string(Candidate);
    std::string Replaced(Candidate);
    Replaced.replace(Found->first, Found->second, Address);
    return Replaced;
}

std::optional<std::string> LookUp(const std::string& Name)
{
    asio::io_context Context;
    asio::ip::udp::resolver Resolver(Context);
    std::error_code Error;
    const asio::ip::udp::resolver::results_type Found = Resolver.resolve(Name, "", Error);
    if (Error || Found.empty())
        return std::nullopt;
    try {
        return Found.begin()->endpoint().address().to_string();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace IceCandidate
