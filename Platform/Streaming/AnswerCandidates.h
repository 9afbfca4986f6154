#pragma once

#include <optional>
#include <string>
#include <vector>

// A candidate that a browser wrote into its answer, with the media line it belongs to.
struct FAnswerCandidate {
    std::string Candidate;
    int Line = 0;
};

// A browser's answer with its candidates taken out, so that they go the way of those it sends after it.
struct FAnswer {
    // The session description as written, less the candidates.
    std::string Description;
    std::vector<FAnswerCandidate> Candidates;
};

// Nothing for what the video library cannot read as a session description. Candidates of a line at or past
// MostLines are dropped.
std::optional<FAnswer> ReadAnswer(const std::string& Sdp, unsigned MostLines);
