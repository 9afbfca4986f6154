#include "Platform/Streaming/SignallingMessage.h"

#include "Platform/Core/Json.h"

#include <limits>

namespace {

constexpr std::uint64_t MostLines = 64;

const std::string* TextOf(const Json& Message, const char* Name)
{
    const auto Found = Message.find(Name);
    return Found != Message.end() && Found->is_string() ? &Found->get_ref<const std::string&>() : nullptr;
}

std::optional<int> LineOf(const Json& Message)
{
    const auto Line = Message.find("sdpMLineIndex");
    if (Line == Message.end() || Line->is_null())
        return 0;
    if (!Line->is_number_unsigned() || Line->get<std::uint64_t>() >= MostLines)
        return std::nullopt;
    return Line->get<int>();
}

} // namespace

std::optional<FSignallingMessage> ReadSignallingMessage(const std::string& Payload)
{
    using EType = FSignallingMessage::EType;
    const Json Message = Json::parse(Payload, nullptr, false);
    if (!Message.is_object())
        return std::nullopt;
    const auto Id = Message.find("id");
    const std::string* Type = TextOf(Message, "type");
    if (Id == Message.end() || !Id->is_number_integer() || !Type || Id->get<std::int64_t>() < 0 ||
        Id->get<std::int64_t>() > std::numeric_limits<int>::max())
        return std::nullopt;
    FSignallingMessage Read{.Viewer = Id->get<int>()};
    if (*Type == "viewer" || *Type == "gone") {
        Read.Type = *Type == "viewer" ? EType::Viewer : EType::Gone;
        return Read;
    }
    const std::string* Text = TextOf(Message, *Type == "answer" ? "sdp" : "candidate");
    const std::optional<int> Line = LineOf(Message);
    if ((*Type != "answer" && *Type != "candidate") || !Text || !Line)
        return std::nullopt;
    Read.Type = *Type == "answer" ? EType::Answer : EType::Candidate;
    Read.Text = *Text;
    Read.Line = *Line;
    return Read;
}
