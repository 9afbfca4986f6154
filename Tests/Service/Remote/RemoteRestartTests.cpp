#include "Platform/Core/Json.h"
#include "Platform/Streaming/PixelStreamer.h"
#include "Service/Remote/RemoteHost.h"
#include "Tests/Service/Remote/RemoteTesting.h"
#include "Tests/Support/TextSocket.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

using namespace RemoteTesting;

constexpr qint64 Ann = 1001;
const std::string AnnsCookie = "VeloraLogin=anns";

// The records of a service, which outlive one run of it.
struct FPortRecords {
    std::map<std::pair<qint64, std::string>, int> Ports;

    RemoteHost::FPortBook Book()
    {
        return {.Recall = [this](qint64 Owner, const std::string& Key) -> std::optional<int> {
                    const auto Found = Ports.find({Owner, Key});
                    return Found == Ports.end() ? std::nullopt : std::optional(Found->second);
                },
                .Remember =
                    [this](const RemoteHost::FKnownPort& Known) {
                        Ports[{Known.Owner, Known.UserKey}] = Known.Port;
                    }};
    }

    std::vector<RemoteHost::FKnownPort> Known() const
    {
        std::vector<RemoteHost::FKnownPort> All;
        for (const auto& [Key, Port] : Ports)
            All.push_back({Key.first, Key.second, Port});
        return All;
    }
};

RemoteHost::FUserFinder SignedIn()
{
    return [](const std::string& Cookie) -> std::optional<qint64> {
        return Cookie == AnnsCookie ? std::optional(Ann) : std::nullopt;
    };
}

TEST(RemoteViewing, AViewerKeepsItsAddressWhenTheServiceStartsAgain)
{
    if (!PixelStreamer::CanStream())
        GTEST_SKIP() << "No WebRTC encoder here";
    FPortRecords Records;
    auto Host = std::make_unique<RemoteHost>(true, SignedIn(), Records.Book());
    const std::optional<int> Port = Host->Create(Ann, "1001");
    ASSERT_TRUE(Port);
    PixelStreamer Streamer("0");
    ASSERT_TRUE(StreamGrey(Streamer, *Port, AnnsCookie));
    {
        TextSocket Viewer;
        ASSERT_TRUE(Viewer.Open(Signalling(*Port)));
        ASSERT_TRUE(NextOfType(Viewer, "offer"));
    }

    // The service stops, and starts again on the same records.
    Host.reset();
    Host = std::make_unique<RemoteHost>(true, SignedIn(), Records.Book());
    Host->Reopen(Records.Known());
    TextSocket Viewer;
    ASSERT_TRUE(Viewer.Open(Signalling(*Port))) << "the viewer's address leads nowhere";
    EXPECT_TRUE(NextOfType(Viewer, "offer")) << "the streamer did not come back";
    EXPECT_EQ(Host->Create(Ann, "1001"), Port) << "a new start of remote viewing moves the viewers elsewhere";
    Streamer.StopStreaming();
}

TEST(RemoteHost, GivesAKeyItsPortFromTheRecordsAfterARestart)
{
    FPortRecords Records;
    std::optional<int> Port;
    {
        RemoteHost Host(true, SignedIn(), Records.Book());
        Port = Host.Create(Ann, "1001");
        ASSERT_TRUE(Port);
    }
    RemoteHost Host(true, SignedIn(), Records.Book());
    EXPECT_EQ(Host.Create(Ann, "1001"), Port);
    // A kept port that something else has taken meanwhile gives way to a free one.
    RemoteHost Other(true, SignedIn(), Records.Book());
    const std::optional<int> Moved = Other.Create(Ann, "1001");
    ASSERT_TRUE(Moved);
    EXPECT_NE(Moved, Port);
    EXPECT_EQ(Records.Ports.at({Ann, "1001"}), *Moved);
    // Records of what may not stream are not opened again.
    Records.Ports = {{{Ann, "1002"}, *Port + 4}, {{Ann, "a b"}, *Port + 6}};
    RemoteHost Fresh(true, SignedIn(), Records.Book());
    Fresh.Reopen(Records.Known());
    for (const int Refused : {*Port + 4, *Port + 6}) {
        TextSocket Probe;
        EXPECT_FALSE(Probe.Open(Signalling(Refused))) << Refused;
    }
}

} // namespace
