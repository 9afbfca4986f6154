#include "Platform/Core/Console.h"
#include "Platform/Core/Json.h"
#include "Platform/Streaming/IceCandidate.h"
#include "Platform/Streaming/PixelStreamer.h"
#include "Platform/Streaming/SignallingMessage.h"
#include "Platform/Streaming/StreamingSettings.h"
#include "Service/Remote/RemoteHost.h"
#include "Service/Remote/RemotePage.h"
#include "Service/Remote/SignallingSession.h"
#include "Tests/Service/Remote/RemoteTesting.h"
#include "Tests/Support/HeadlessBrowser.h"
#include "Tests/Support/TextSocket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

namespace {

using namespace RemoteTesting;

bool Accepts(int Port)
{
    httplib::Client Http("127.0.0.1", Port);
    Http.set_connection_timeout(std::chrono::seconds(1));
    return Http.Get("/2/") != nullptr;
}

constexpr qint64 Ann = 1001;
constexpr qint64 Bob = 1002;
const std::string AnnsCookie = "VeloraLogin=anns; Path=/; HttpOnly";

// Ann and Bob are signed in.
RemoteHost::FUserFinder SignedIn()
{
    return [](const std::string& Cookie) -> std::optional<qint64> {
        if (Cookie == AnnsCookie)
            return Ann;
        if (Cookie == "VeloraLogin=bobs")
            return Bob;
        return std::nullopt;
    };
}

TEST(RemoteHost, GivesOneSessionToEachKeyAndClosesItsPortsWhenTheStreamerLeaves)
{
    RemoteHost Host(true, SignedIn());
    const std::optional<int> First = Host.Create(Ann, "1001");
    ASSERT_TRUE(First);
    EXPECT_EQ(Host.Create(Ann, "1001"), First);
    const std::optional<int> Other = Host.Create(Ann, "Share0123456789");
    ASSERT_TRUE(Other);
    EXPECT_NE(*Other, *First);
    EXPECT_NE(*Other, *First + 1);

    ASSERT_TRUE(Accepts(*First));
    {
        // Only the owner's streamer joins, and only one.
        for (const std::string Cookie : {"", "VeloraLogin=bobs", "VeloraLogin=guessed"}) {
            TextSocket Intruder;
            EXPECT_FALSE(Intruder.Open(Signalling(*First + 1), Cookie)) << Cookie;
        }
        TextSocket Streamer;
        ASSERT_TRUE(Streamer.Open(Signalling(*First + 1), AnnsCookie));
        TextSocket Second;
        EXPECT_FALSE(Second.Open(Signalling(*First + 1), AnnsCookie)) << "a second streamer is turned away";
    }
    QElapsedTimer Clock;
    Clock.start();
    while (Accepts(*First) && !Clock.hasExpired(3000))
        QThread::msleep(20);
    EXPECT_FALSE(Accepts(*First));

    // A key that streams again gets a session of its own, on its old port while that is free.
    EXPECT_EQ(Host.Create(Ann, "1001"), First);
}

TEST(RemoteHost, KeepsEachUsersSessionsApartAndFew)
{
    RemoteHost Host(true, SignedIn());
    const std::optional<int> Anns = Host.Create(Ann, "Share0123456789");
    const std::optional<int> Bobs = Host.Create(Bob, "Share0123456789");
    ASSERT_TRUE(Anns && Bobs);
    EXPECT_NE(*Anns, *Bobs) << "the same key names another user's session";
    EXPECT_TRUE(Host.Create(Ann, "1001"));
    EXPECT_FALSE(Host.Create(Ann, "Share9876543210")) << "one user holds every port";
    {
        TextSocket Streamer;
        EXPECT_FALSE(Streamer.Open(Signalling(*Bobs + 1), AnnsCookie));
    }
    EXPECT_TRUE(RemoteHost::IsOwnKey(Ann, "1001"));
    EXPECT_TRUE(RemoteHost::IsOwnKey(Ann, "Share0123456789"));
    EXPECT_FALSE(RemoteHost::IsOwnKey(Ann, "1002"));
}

TEST(RemoteHost, TakesOnlyPlainKeys)
{
    for (const std::string Key : {"1001", "Share0a1b2c3d4e", "user_name-2"})
        EXPECT_TRUE(RemoteHost::IsValidKey(Key)) << Key;
    for (const std::string& Key : std::vector<std::string>{"", "a\"b", "a b", "../x", std::string(65, 'a')})
        EXPECT_FALSE(RemoteHost::IsValidKey(Key)) << Key;
}

TEST(SignallingSession, PassesOffersAnswersAndCandidatesBetweenStreamerAndViewer)
{
    FSignallingSettings Settings;
    std::unique_ptr<SignallingSession> Session;
    for (int Port = 47311; !Session && Port < 47411; Port += 2) {
        Settings.Ports = {static_cast<std::uint16_t>(Port), static_cast<std::uint16_t>(Port + 1)};
        Session = SignallingSession::Open(Settings);
    }
    ASSERT_TRUE(Session);

    TextSocket Viewer;
    ASSERT_TRUE(Viewer.Open(Signalling(Settings.Ports.Viewer)));
    EXPECT_EQ(Json::parse(Viewer.Next().value_or("{}")).value("type", ""), "waiting");
    TextSocket Streamer;
    ASSERT_TRUE(Streamer.Open(Signalling(Settings.Ports.Streamer)));
    const Json Announced = Json::parse(Streamer.Next().value_or("{}"));
    ASSERT_EQ(Announced.value("type", ""), "viewer");
    const int Id = Announced["id"];

    Streamer.Send(Json{{"type", "offer"}, {"id", Id}, {"sdp", "v=0 offer"}}.dump());
    EXPECT_EQ(Json::parse(Viewer.Next().value_or("{}")), (Json{{"type", "offer"}, {"sdp", "v=0 offer"}}));
    // What a viewer may not say, and what is no JSON, reaches nobody.
    Viewer.Send(R"({"type":"viewer","id":7})");
    Viewer.Send("not json");
    Viewer.Send(Json{{"type", "answer"}, {"sdp", "v=0 answer"}}.dump());
    EXPECT_EQ(Json::parse(Streamer.Next().value_or("{}")),
              (Json{{"type", "answer"}, {"sdp", "v=0 answer"}, {"id", Id}}));
    Streamer.Send(Json{{"type", "candidate"}, {"id", Id + 1}, {"candidate", "for nobody"}}.dump());
    Streamer.Send(Json{{"type", "candidate"}, {"id", Id}, {"candidate", "c1"}, {"sdpMLineIndex", 0}}.dump());
    EXPECT_EQ(Json::parse(Viewer.Next().value_or("{}")).value("candidate", ""), "c1");
}

TEST(RemotePage, ServesThePageAtBothAddressesAndNothingElse)
{
    EXPECT_EQ(RemotePage::Answer("/2/?ss=ws://10.0.0.2:45001").Status, 200);
    EXPECT_EQ(RemotePage::Answer("/?server=ws://10.0.0.2:13421").Status, 200);
    EXPECT_EQ(RemotePage::Answer("/Viewer/remoteViewer.js").Status, 200);
    EXPECT_EQ(RemotePage::Answer("/Viewer/../Service.db").Status, 404);
    EXPECT_EQ(RemotePage::Answer("/Panorama/1").Status, 404);
}

bool IsNear(const std::optional<QColor>& Mean, QColor Colour)
{
    constexpr int Tolerance = 40;
    return Mean && std::abs(Mean->red() - Colour.red()) < Tolerance &&
           std::abs(Mean->green() - Colour.green()) < Tolerance && std::abs(Mean->blue() - Colour.blue()) < Tolerance;
}

// Runs the game thread's timers until the browser's picture has that colour; the time it took, or nothing.
std::optional<qint64> WaitForColour(HeadlessBrowser& Viewer, QColor Colour, qint64 TimeoutMs)
{
    QElapsedTimer Clock;
    Clock.start();
    while (!Clock.hasExpired(TimeoutMs)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (IsNear(Viewer.MeanVideoColour("picture"), Colour))
            return Clock.elapsed();
    }
    return std::nullopt;
}

TEST(RemoteViewing, TheBrowserShowsThePictureAndFollowsItsChanges)
{
    if (HeadlessBrowser::Program().isEmpty())
        GTEST_SKIP() << "No Chromium here";
    if (!PixelStreamer::CanStream())
        GTEST_SKIP() << "No WebRTC encoder here";
    for (const char* Command : {"PixelStreaming.WebRTC.Fps 5", "PixelStreaming.WebRTC.MaxBitrate 3000"})
        Console::Execute(Command);

    RemoteHost Host(true, SignedIn());
    const std::optional<int> Port = Host.Create(Ann, "1001");
    ASSERT_TRUE(Port);
    QColor Shown(200, 40, 40);
    PixelStreamer Streamer("0");
    Streamer.SetFrameSource([&Shown] {
        QImage Picture(320, 200, QImage::Format_RGB32);
        Picture.fill(Shown);
        return Picture;
    });
    Streamer.SetSignallingServerUrl(QString::fromStdString(Signalling(*Port + 1)));
    Streamer.SetSignallingCookie(QString::fromStdString(AnnsCookie));
    ASSERT_TRUE(Streamer.StartStreaming());

    HeadlessBrowser Viewer;
    const std::string Page = "http://127.0.0.1:" + std::to_string(*Port) + "/2/?ss=" + Signalling(*Port);
    ASSERT_TRUE(Viewer.Open(QString::fromStdString(Page)));
    const std::optional<qint64> FirstPicture = WaitForColour(Viewer, Shown, 20000);
    ASSERT_TRUE(FirstPicture) << "no red picture; the page says "
                              << Viewer.Evaluate("document.getElementById('status').textContent").dump();
    std::cout << "first picture in the browser after " << *FirstPicture << " ms" << std::endl;

    Shown = QColor(40, 60, 210);
    EXPECT_TRUE(WaitForColour(Viewer, Shown, 10000)) << "the picture stays as it was";
    EXPECT_EQ(Streamer.GetViewerCount(), 1);

    // Ending the stream closes the page's connection, and the page says so.
    Streamer.StopStreaming();
    QElapsedTimer Clock;
    Clock.start();
    Json Status;
    while (!Clock.hasExpired(5000) &&
           (Status = Viewer.Evaluate("document.getElementById('status').textContent")) != Json("共享已结束"))
        QThread::msleep(50);
    EXPECT_EQ(Status, Json("共享已结束"));
}

TEST(RemoteViewing, AViewersMessageOfTheWrongShapeLeavesTheStreamerServingTheNext)
{
    if (!PixelStreamer::CanStream())
        GTEST_SKIP() << "No WebRTC encoder here";
    RemoteHost Host(true, SignedIn());
    const std::optional<int> Port = Host.Create(Ann, "1001");
    ASSERT_TRUE(Port);
    PixelStreamer Streamer("0");
    ASSERT_TRUE(StreamGrey(Streamer, *Port, AnnsCookie));

    TextSocket First;
    ASSERT_TRUE(First.Open(Signalling(*Port)));
    ASSERT_TRUE(NextOfType(First, "offer")) << "the streamer offers nothing to the first viewer";
    // The signalling server passes a viewer's candidates and answers on as the viewer wrote them.
    for (const char* Odd : {R"({"type":"candidate","candidate":"c","sdpMLineIndex":"0"})",
                            R"({"type":"candidate","candidate":"c","sdpMLineIndex":-1e300})",
                            R"({"type":"candidate","candidate":7})", R"({"type":"answer","sdp":["v=0"]})"})
        First.Send(Odd);

    TextSocket Second;
    ASSERT_TRUE(Second.Open(Signalling(*Port)));
    EXPECT_TRUE(NextOfType(Second, "offer")) << "the streamer stopped after the first viewer's messages";
    Streamer.StopStreaming();
}

// A viewer's answers and candidates reach the streamer as the viewer wrote them; one with a member of another type
// once threw out of the streamer's connection thread and ended the streaming for every viewer.
TEST(SignallingMessage, IsReadOnlyWithEachMemberOfItsTypeAndRange)
{
    using EType = FSignallingMessage::EType;
    const std::optional<FSignallingMessage> Candidate =
        ReadSignallingMessage(R"({"type":"candidate","id":3,"candidate":"c","sdpMLineIndex":1})");
    ASSERT_TRUE(Candidate);
    EXPECT_EQ(Candidate->Type, EType::Candidate);
    EXPECT_EQ(Candidate->Viewer, 3);
    EXPECT_EQ(Candidate->Text, "c");
    EXPECT_EQ(Candidate->Line, 1);
    const std::optional<FSignallingMessage> Answer = ReadSignallingMessage(R"({"type":"answer","id":3,"sdp":"v=0"})");
    ASSERT_TRUE(Answer);
    EXPECT_EQ(Answer->Type, EType::Answer);
    EXPECT_EQ(Answer->Text, "v=0");
    EXPECT_EQ(ReadSignallingMessage(R"({"type":"gone","id":4})")->Type, EType::Gone);
    EXPECT_EQ(ReadSignallingMessage(R"({"type":"candidate","id":3,"candidate":"c","sdpMLineIndex":null})")->Line, 0);

    for (const char* Odd : {
             R"({"type":"candidate","id":3,"candidate":"c","sdpMLineIndex":"0"})",
             R"({"type":"candidate","id":3,"candidate":"c","sdpMLineIndex":-1e300})",
             R"({"type":"candidate","id":3,"candidate":"c","sdpMLineIndex":-1})",
             R"({"type":"candidate","id":3,"candidate":"c","sdpMLineIndex":4294967296})",
             R"({"type":"candidate","id":3,"candidate":7})",
             R"({"type":"answer","id":3,"sdp":["v=0"]})",
             R"({"type":"answer","id":3})",
             R"({"type":5,"id":3})",
             R"({"type":"viewer","id":"3"})",
             R"({"type":"viewer","id":4294967296})",
             R"({"type":"viewer","id":-1})",
             R"({"type":"offer","id":3,"sdp":"v=0"})",
             R"({"type":"viewer"})",
             "[1]",
             "not json",
         })
        EXPECT_FALSE(ReadSignallingMessage(Odd)) << Odd;
}

TEST(IceCandidate, FindsTheAddressAndTellsNumbersFromNamesThatMayBeLookedUp)
{
    using enum IceCandidate::EAddress;
    const std::tuple<std::string, std::string, IceCandidate::EAddress> Cases[] = {
        {"candidate:1 1 udp 2122260223 192.168.1.20 54321 typ host generation 0", "192.168.1.20", Number},
        {"candidate:2 1 tcp 1518280447 fe80::1%eth0 9 typ host tcptype active", "fe80::1%eth0", Number},
        {"candidate:3 1 udp 2122260223 4f0c2b1e-aa10-4a7d.local 54321 typ host", "4f0c2b1e-aa10-4a7d.local", Name},
        {"candidate:4 1 udp 1 host.example 5 typ srflx raddr 0.0.0.0 rport 0", "host.example", Name},
        {"candidate:5 1 udp 1 -bad-.local 5 typ host", "-bad-.local", Invalid},
        {"candidate:6 1 udp 1 a..local 5 typ host", "a..local", Invalid},
        {"candidate:7 1 udp 1 a/b.local 5 typ host", "a/b.local", Invalid},
        {"candidate:8 1 udp 1 " + std::string(254, 'a') + " 5 typ host", std::string(254, 'a'), Invalid},
        {"candidate:9 1 udp 1 a.local 5 type host", "", Invalid},
        {"candidate:9 1 udp 1 a.local 5", "", Invalid},
        {"candidate:9 1 udp 1  a.local 5 typ host", "", Invalid},
        {"1 1 udp 1 10.0.0.1 5 typ host", "", Invalid},
        {"", "", Invalid},
    };
    for (const auto& [Candidate, Address, Kind] : Cases) {
        EXPECT_EQ(IceCandidate::GetAddress(Candidate), Address) << Candidate;
        EXPECT_EQ(IceCandidate::Classify(IceCandidate::GetAddress(Candidate)), Kind) << Candidate;
    }
    EXPECT_EQ(IceCandidate::WithAddress("candidate:3 1 udp 2122260223 x.local 54321 typ host generation 0", "10.1.2.3"),
              "candidate:3 1 udp 2122260223 10.1.2.3 54321 typ host generation 0");
    const std::optional<std::string> Here = IceCandidate::LookUp("localhost");
    ASSERT_TRUE(Here);
    EXPECT_EQ(IceCandidate::Classify(*Here), Number) << *Here;
    EXPECT_FALSE(IceCandidate::LookUp("4f0c2b1e-aa10-4a7d-9c1e-5b2f8d3a6e10.invalid"));
}

// What a browser answers to an offer: the same media, taken rather than sent, with credentials of its own.
std::string AnswerTo(const std::string& Offer)
{
    std::string Answer;
    std::istringstream Lines(Offer);
    for (std::string Line; std::getline(Lines, Line);) {
        if (Line.ends_with('\r'))
            Line.pop_back();
        if (Line.starts_with("a=candidate:") || Line.starts_with("a=ssrc") || Line == "a=end-of-candidates")
            continue;
        if (Line == "a=sendonly")
            Line = "a=recvonly";
        else if (Line.starts_with("a=setup:"))
            Line = "a=setup:active";
        else if (Line.starts_with("a=ice-ufrag:"))
            Line = "a=ice-ufrag:view";
        else if (Line.starts_with("a=ice-pwd:"))
            Line = "a=ice-pwd:viewerviewerviewerviewer";
        Answer += Line + "\r\n";
    }
    return Answer;
}

// Streamers that come and go in one signalling session, each watched by one viewer that speaks as a browser would.
struct StreamerSessions : testing::Test {
    void SetUp() override
    {
        if (!PixelStreamer::CanStream())
            GTEST_SKIP() << "No WebRTC encoder here";
        Settings.bEndsWithStreamer = false;
        for (int Port = 47411; !Session && Port < 47511; Port += 2) {
            Settings.Ports = {static_cast<std::uint16_t>(Port), static_cast<std::uint16_t>(Port + 1)};
            Session = SignallingSession::Open(Settings);
        }
        ASSERT_TRUE(Session);
    }

    // Null while the session still holds the last streamer.
    std::unique_ptr<TextSocket> Join()
    {
        QElapsedTimer Clock;
        Clock.start();
        while (!Clock.hasExpired(10'000)) {
            auto Viewer = std::make_unique<TextSocket>();
            if (Viewer->Open(Signalling(Settings.Ports.Viewer)) &&
                Json::parse(Viewer->Next().value_or("{}"), nullptr, false) == Json{{"type", "waiting"}})
                return Viewer;
        }
        return nullptr;
    }

    bool Start(PixelStreamer& Streamer)
    {
        Streamer.SetSignallingServerUrl(QString::fromStdString(Signalling(Settings.Ports.Streamer)));
        return Streamer.StartStreaming();
    }

    // The SDP of the streamer's offer, or nothing.
    static std::optional<std::string> AwaitOffer(TextSocket& Viewer)
    {
        const std::optional<Json> Offer = NextOfType(Viewer, "offer");
        return Offer ? std::optional(Offer->value("sdp", "")) : std::nullopt;
    }

    FSignallingSettings Settings;
    std::unique_ptr<SignallingSession> Session;
};

// Stops the run when what it watches has not ended in time: a hang would otherwise last until the test is killed.
class Deadline {
public:
    Deadline(std::chrono::seconds Time, std::string InWhat) : What(std::move(InWhat))
    {
        Watcher = std::thread([this, Time] {
            std::unique_lock Held(Lock);
            if (!Ended.wait_for(Held, Time, [this] { return bEnded; })) {
                std::cerr << What << " has not ended after " << Time.count() << " s" << std::endl;
                std::abort();
            }
        });
    }
    ~Deadline()
    {
        {
            const std::lock_guard Held(Lock);
            bEnded = true;
        }
        Ended.notify_all();
        Watcher.join();
    }

private:
    const std::string What;
    std::mutex Lock;
    std::condition_variable Ended;
    bool bEnded = false;
    std::thread Watcher;
};

// A browser names its own address "<random>.local" and leaves whenever it likes: here each viewer goes, and each
// stream ends, while those names are still being looked up. No events run meanwhile, as in a busy frame or at the
// end of a run, so nothing that waits for the game thread's event loop can finish first.
TEST_F(StreamerSessions, EndSafelyWhileTheViewersNamedAddressesAreLookedUp)
{
    for (int Round = 0; Round < 8; ++Round) {
        std::unique_ptr<TextSocket> Viewer = Join();
        ASSERT_TRUE(Viewer) << "the streamer of round " << Round - 1 << " stays";
        PixelStreamer Streamer("0");
        ASSERT_TRUE(Start(Streamer));
        const std::optional<std::string> Offer = AwaitOffer(*Viewer);
        ASSERT_TRUE(Offer) << "no offer in round " << Round;
        Viewer->Send(Json{{"type", "answer"}, {"sdp", AnswerTo(*Offer)}}.dump());
        const std::string Names[] = {"4f0c2b1e-" + std::to_string(Round) + "-4a7d-9c1e-5b2f8d3a6e10.local",
                                     "localhost"};
        for (const std::string& Name : Names) {
            const std::string Candidate =
                "candidate:1 1 udp 2122260223 " + Name + " 5" + std::to_string(1000 + Round) + " typ host generation 0";
            Viewer->Send(Json{{"type", "candidate"}, {"candidate", Candidate}, {"sdpMLineIndex", 0}}.dump());
        }
        QThread::msleep(Round % 4 < 2 ? 30 : 150);
        EXPECT_EQ(Streamer.GetViewerCount(), 1);
        // Either the viewer goes first, or the stream ends under it.
        if (Round % 2)
            Viewer.reset();
        else
            Streamer.StopStreaming();
    }
    // A connection that outlived its stream would call into it by now, as its network agent ends its gathering.
    QThread::msleep(3000);
    EXPECT_FALSE(Session->HasEnded());
}

// Pictures reach a viewer's connection before its browser has answered, and wait there; the viewer leaves, or the
// stream ends, right then.
TEST_F(StreamerSessions, EndWhileAViewerHasNotAnswered)
{
    Console::Execute("PixelStreaming.WebRTC.Fps 30");
    for (int Round = 0; Round < 4; ++Round) {
        std::unique_ptr<TextSocket> Viewer = Join();
        ASSERT_TRUE(Viewer) << "the streamer of round " << Round - 1 << " stays";
        PixelStreamer Streamer("0");
        Streamer.SetFrameSource([] {
            QImage Picture(64, 48, QImage::Format_RGB32);
            Picture.fill(Qt::darkCyan);
            return Picture;
        });
        ASSERT_TRUE(Start(Streamer));
        ASSERT_TRUE(AwaitOffer(*Viewer)) << "no offer in round " << Round;
        QElapsedTimer Clock;
        Clock.start();
        while (!Clock.hasExpired(400))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_EQ(Streamer.GetViewerCount(), 1);
        const Deadline Ends(std::chrono::seconds(30), "the stream of round " + std::to_string(Round));
        if (Round % 2) {
            Viewer.reset();
            while (Streamer.GetViewerCount() > 0 && !Clock.hasExpired(10'000))
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_EQ(Streamer.GetViewerCount(), 0);
            // The stream still takes the next viewer.
            Viewer = std::make_unique<TextSocket>();
            ASSERT_TRUE(Viewer->Open(Signalling(Settings.Ports.Viewer)));
            EXPECT_TRUE(AwaitOffer(*Viewer)) << "no offer to the next viewer in round " << Round;
        }
        Streamer.StopStreaming();
    }
}

} // namespace
