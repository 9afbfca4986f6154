#pragma once

#include <optional>
#include <string>
#include <string_view>

// A network candidate as browsers write it: "candidate:<foundation> <component> <transport> <priority> <address>
// <port> typ <type> ...". Browsers may give a name in place of the address, such as the "<random>.local" of a host
// that hides its own; those are looked up here, so that WebRTC is only ever handed numbers.
namespace IceCandidate {

enum class EAddress { Number, Name, Invalid };

// The address of the candidate; empty when the text is no candidate.
std::string_view GetAddress(std::string_view Candidate);
// A number of either family, a name that may be looked up (letters, digits and hyphens between dots, at most 253
// characters), or neither.
EAddress Classify(std::string_view Address);
// The candidate with its address replaced; the rest stays as it was written.
std::string WithAddress(std::string_view Candidate, std::string_view Address);
// The first number the name stands for, or nothing. It blocks for as long as the system's look-up takes.
std::optional<std::string> LookUp(const std::string& Name);

} // namespace IceCandidate
