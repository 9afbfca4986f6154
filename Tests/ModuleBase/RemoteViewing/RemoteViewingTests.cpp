#include "Common/Desktop/WindowsPlatformUnit.h"
#include "ModuleBase/Setting/RemoteViewing.h"
#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/Core/Console.h"
#include "Platform/Desktop/Shell.h"
#include "Platform/Streaming/PixelStreamer.h"
#include "Platform/Streaming/PixelStreamingModule.h"
#include "Tests/Support/ServiceFixture/ServiceFixture.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

TEST(RemoteViewingPort, IsTheWholeBodyAsANumberWithRoomForTheStreamerAboveIt)
{
    const std::pair<const char*, int> Cases[] = {
        {"45001", 45001}, {"+80", 80}, {"1.9", 1},  {"65534", 65534}, {"65535", 0}, {"4294967297", 0},
        {"0", 0},         {"-5", 0},   {"12ab", 0}, {"", 0},          {"1.2.3", 0}, {"{\"port\":1}", 0},
    };
    for (const auto& [Body, Port] : Cases)
        EXPECT_EQ(RemoteViewing::ReadPort(Body), Port) << Body;
}

TEST(RemoteViewingKey, IsTheUserIdOrTenDigitsOfTheMachineInShareMode)
{
    const QString Machine = "0123456789abcdef0123456789abcdef";
    EXPECT_EQ(RemoteViewing::GetUserKey(true, Machine, "7"), "Share56789abcde");
    EXPECT_EQ(RemoteViewing::GetUserKey(true, "01234567", "7"), "Share567");
    EXPECT_EQ(RemoteViewing::GetUserKey(false, Machine, "7"), "7");
    // The key is written as a JSON text, whatever it holds.
    const std::optional<Json> Body = JsonUtil::ParseObject(RemoteViewing::MakePortRequestBody(R"(a"b\c)"));
    ASSERT_TRUE(Body);
    EXPECT_EQ(*Body, (Json{{"uid", R"(a"b\c)"}}));
}

struct RemoteViewingStart : ServiceFixture {
    RemoteViewingStart()
    {
        SignIn();
        Shell::Interceptor().Bind(this, [this](const QUrl& Url) { Opened.push_back(Url.toString()); });
    }
    ~RemoteViewingStart() override { Shell::Interceptor().Unbind(); }

    static USettingModule& Settings() { return *USettingModule::Get(); }

    void Start(const QByteArray& Reply, int Status = 200)
    {
        Server.Reply = ScriptedServer::Http(Reply, Status);
        const std::size_t Before = Opened.size();
        const std::size_t Asked = Server.Requests.size();
        Settings().StartPixel();
        const QString Own = WindowsPlatformUnit::Get()->GetLocalIPAddress();
        const bool bOpens = RemoteViewing::ReadPort(Reply) > 0 || !Own.isEmpty();
        WaitUntil([&] { return bOpens ? Opened.size() > Before : Server.Requests.size() > Asked; });
        // A reply that opens nothing has been handled once the next frame has run.
        Advance(0.1f);
    }

    std::vector<QString> Opened;
};

TEST_F(RemoteViewingStart, AskedForAPortStreamsThereOnceAndOpensTheViewerPageEachTime)
{
    Start("45001");
    ASSERT_FALSE(Server.Requests.empty());
    EXPECT_TRUE(Server.Requests.back().Target.endsWith("/create"));
    EXPECT_EQ(JsonUtil::ParseObject(QString::fromUtf8(Server.Requests.back().Body)), (Json{{"uid", "7"}}));
    ASSERT_EQ(Opened, std::vector<QString>{"http://127.0.0.1:45001/2/?ss=ws://127.0.0.1:45001"});

    const std::shared_ptr<UPixelStreamingWarap> Pixel = Settings().Pixel;
    ASSERT_TRUE(Pixel);
    EXPECT_EQ(Pixel->SignallingServerIP, "127.0.0.1");
    EXPECT_EQ(Pixel->ViewerPort, 45001);
    EXPECT_EQ(Pixel->StreamerPort, 45002);
    EXPECT_EQ(Console::FindVariable("PixelStreaming.WebRTC.Fps")->GetInt(), 5);
    EXPECT_EQ(Console::FindVariable("PixelStreaming.Encoder.MaxQP")->GetInt(), 30);
    EXPECT_EQ(Console::FindVariable("PixelStreaming.WebRTC.MinBitrate")->GetInt(), 500);
    EXPECT_EQ(Console::FindVariable("PixelStreaming.WebRTC.MaxBitrate")->GetInt(), 3000);
    if (PixelStreamer::CanStream()) {
        ASSERT_TRUE(Pixel->GetStreamer());
        EXPECT_EQ(Pixel->GetStreamer()->GetSignallingServerUrl(), "ws://127.0.0.1:45002");
        EXPECT_TRUE(Pixel->GetStreamer()->IsStreaming());
    }

    // A second start keeps the streamer and its ports, and shows the page of the new port.
    Console::Execute("PixelStreaming.WebRTC.Fps 9");
    Start("45007");
    EXPECT_EQ(Settings().Pixel, Pixel);
    EXPECT_EQ(Pixel->ViewerPort, 45001);
    EXPECT_EQ(Console::FindVariable("PixelStreaming.WebRTC.Fps")->GetInt(), 9);
    EXPECT_EQ(Opened.back(), "http://127.0.0.1:45007/2/?ss=ws://127.0.0.1:45007");

    // The end of the level ends the stream.
    const std::weak_ptr<PixelStreamer> Streamer = Pixel->GetStreamer();
    ReloadLevel();
    EXPECT_FALSE(USettingModule::Get()->Pixel);
    EXPECT_TRUE(Streamer.expired() || !Streamer.lock()->IsStreaming());
}

TEST_F(RemoteViewingStart, WithoutAPortOpensThePageOfThisMachine)
{
    const QString Own = WindowsPlatformUnit::Get()->GetLocalIPAddress();
    const std::vector<QString> Expected =
        Own.isEmpty() ? std::vector<QString>{}
                      : std::vector<QString>{"http://" + Own + ":13421/?server=ws://" + Own + ":13421"};
    for (const QByteArray Reply : {"0", "-5", "12ab", "", "65535"}) {
        Opened.clear();
        Start(Reply);
        EXPECT_EQ(Opened, Expected) << Reply.constData();
    }
    Opened.clear();
    Start("No ports are free", 503);
    EXPECT_EQ(Opened, Expected);
    EXPECT_FALSE(Settings().Pixel);
}

TEST(PixelStreamingWarap, StopsOnlyWhatItStarted)
{
    UPixelStreamingWarap Fresh;
    EXPECT_EQ(Fresh.SignallingServerIP, "127.0.0.1");
    EXPECT_EQ(Fresh.StreamerPort, 8888);
    Fresh.StopStreaming();
    Fresh.StopSignalling();
    EXPECT_FALSE(Fresh.GetStreamer());
    EXPECT_TRUE(Fresh.bUseExternalSignallingServer);
    if (!PixelStreamer::CanStream())
        GTEST_SKIP() << "No WebRTC encoder here";

    // Identifiers already taken are passed over; two starts make one streamer.
    const std::shared_ptr<PixelStreamer> Taken = PixelStreamingModule::CreateStreamer("0");
    Fresh.StartStreaming();
    const std::shared_ptr<PixelStreamer> Made = Fresh.GetStreamer();
    ASSERT_TRUE(Made);
    EXPECT_EQ(Made->Id, "1");
    EXPECT_EQ(Made->GetSignallingServerUrl(), "ws://127.0.0.1:8888");
    Fresh.StartStreaming();
    EXPECT_EQ(Fresh.GetStreamer(), Made);
    Fresh.StopStreaming();
    EXPECT_FALSE(Fresh.GetStreamer());
    EXPECT_FALSE(Made->IsStreaming());
}

// A closed port refuses at once; a busy machine may take a while to answer on an open one.
bool Listens(int Port)
{
    QTcpSocket Probe;
    Probe.connectToHost("127.0.0.1", static_cast<quint16>(Port));
    return Probe.waitForConnected(10'000);
}

// Two free ports in a row, for the viewers and the streamer; other programs take ports all the time.
int FreePortPair()
{
    for (int Attempt = 0; Attempt < 50; ++Attempt) {
        QTcpServer Viewers;
        QTcpServer Streamers;
        if (Viewers.listen(QHostAddress::Any) && Viewers.serverPort() < UINT16_MAX &&
            Streamers.listen(QHostAddress::Any, Viewers.serverPort() + 1))
            return Viewers.serverPort();
    }
    return 0;
}

TEST(PixelStreamingWarap, ALaunchedSignallingServerStopsWithTheStream)
{
    if (!PixelStreamer::CanStream())
        GTEST_SKIP() << "No WebRTC encoder here";
    UPixelStreamingWarap Pixel;
    Pixel.ViewerPort = FreePortPair();
    ASSERT_GT(Pixel.ViewerPort, 0);
    Pixel.StreamerPort = Pixel.ViewerPort + 1;
    Pixel.StartSignalling();
    EXPECT_FALSE(Pixel.bUseExternalSignallingServer);
    // The server's process opens its port once it has started, which a busy machine delays.
    QElapsedTimer Clock;
    Clock.start();
    while (!Listens(Pixel.ViewerPort) && !Clock.hasExpired(60'000))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(Listens(Pixel.ViewerPort)) << "no signalling server on port " << Pixel.ViewerPort;
    // Launching again while it runs changes nothing.
    Pixel.StartSignalling();
    EXPECT_TRUE(Pixel.HasSignallingServer());

    Pixel.StartStreaming();
    Pixel.StopStreaming();
    EXPECT_FALSE(Pixel.HasSignallingServer());
    EXPECT_FALSE(Listens(Pixel.ViewerPort));
}

} // namespace
