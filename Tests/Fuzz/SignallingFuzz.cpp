#include "Platform/Streaming/AnswerCandidates.h"
#include "Platform/Streaming/IceCandidate.h"
#include "Platform/Streaming/SignallingMessage.h"
#include "Tests/Fuzz/FuzzTarget.h"

#include <string>

// What a remote viewer's browser sends through the signalling server, read as the streamer reads it: the message,
// a candidate's address, and the session description of an answer with the candidates written into it. Names are
// never looked up here; that is the system's resolver, not our reading.
void FuzzSetUp() {}

void FuzzOne(QByteArrayView Data)
{
    const auto [Reader, Rest] = ChooseReader(Data, 3);
    const std::string Text(Rest.data(), static_cast<std::size_t>(Rest.size()));
    if (Reader == 0) {
        (void)ReadSignallingMessage(Text);
    } else if (Reader == 1) {
        const std::string_view Address = IceCandidate::GetAddress(Text);
        if (IceCandidate::Classify(Address) != IceCandidate::EAddress::Invalid)
            (void)IceCandidate::WithAddress(Text, "192.0.2.1");
    } else {
        if (const std::optional<FAnswer> Answer = ReadAnswer(Text, 64))
            for (const FAnswerCandidate& Candidate : Answer->Candidates)
                (void)IceCandidate::Classify(IceCandidate::GetAddress(Candidate.Candidate));
    }
}
