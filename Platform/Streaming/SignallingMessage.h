#pragma once

#include <optional>
#include <string>

// A message from the signalling server to the streamer. A browser's answers and candidates come through the server as
// the browser wrote them, so each member is checked for its type and range here.
struct FSignallingMessage {
    enum class EType { Viewer, Gone, Answer, Candidate };
    EType Type = EType::Viewer;
    int Viewer = 0;
    // The answer's session description, or the candidate.
    std::string Text;
    // The media line that a candidate belongs to; the first when the message names none.
    int Line = 0;
};

// Nothing for what is no JSON object, lacks a member that its type needs, or has one of another type or range.
std::optional<FSignallingMessage> ReadSignallingMessage(const std::string& Payload);
