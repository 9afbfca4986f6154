#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/Desktop/Shell.h"
#include "Platform/Streaming/PixelStreamer.h"
#include "Platform/World/Engine.h"
#include "Tests/Journeys/Harness/Journey.h"
#include "Tests/Support/HeadlessBrowser.h"
#include "VeloraCanvas/Project.h"
#include "ViewBase/Setting/SettingView.h"
#include "ViewBase/Widget/Buttons.h"

#include <QTcpSocket>

namespace {

struct RemoteViewing : Journey, Trackable {
    void SetUp() override
    {
        if (HeadlessBrowser::Program().isEmpty())
            GTEST_SKIP() << "No Chromium here";
        if (!PixelStreamer::CanStream())
            GTEST_SKIP() << "No WebRTC encoder here";
        Shell::Interceptor().Bind(this, [this](const QUrl& Url) { Opened.push_back(Url.toString()); });
        Start(RegisterProject());
        SignIn();
    }

    void TearDown() override { Shell::Interceptor().Unbind(); }

    void StartFromSettings()
    {
        const std::size_t Before = Opened.size();
        Click(FindNamed("MainSetting"));
        const USettingPixelView* Entry = Find<USettingPixelView>();
        ASSERT_TRUE(Entry);
        Click(Entry->BTNWork);
        ASSERT_TRUE(WaitUntil([&] { return Opened.size() > Before; }));
        Click(Find<USettingView>()->BTNConfirm);
    }

    // The game thread runs while the browser is asked, so that the streamer keeps sending.
    // It looks at a band above the middle of the picture, where the sky gives way to the ground as the camera tilts.
    std::optional<QColor> WaitForPicture(HeadlessBrowser& Browser, const std::function<bool(QColor)>& Wanted)
    {
        std::optional<QColor> Seen;
        const bool bSeen = WaitUntil([&] {
            Seen = Browser.MeanVideoColour("picture", {0, 0.2, 1, 0.1});
            return Seen && Wanted(*Seen);
        });
        return bSeen ? Seen : std::nullopt;
    }

    std::vector<QString> Opened;
};

int Distance(QColor A, QColor B)
{
    return std::abs(A.red() - B.red()) + std::abs(A.green() - B.green()) + std::abs(A.blue() - B.blue());
}

TEST_F(RemoteViewing, TheSettingsPageOpensAPageThatShowsTheMovingViewport)
{
    StartFromSettings();
    ASSERT_FALSE(Opened.empty());
    ASSERT_TRUE(Opened.back().contains("/2/?ss=ws://")) << Opened.back().toStdString();
    const std::shared_ptr<UPixelStreamingWarap> Pixel = USettingModule::Get()->Pixel;
    ASSERT_TRUE(Pixel && Pixel->GetStreamer());

    auto Browser = std::make_unique<HeadlessBrowser>();
    ASSERT_TRUE(Browser->Open(Opened.back()));
    const std::optional<QColor> Plan = WaitForPicture(*Browser, [](QColor) { return true; });
    ASSERT_TRUE(Plan) << "no picture in the browser";
    Screenshot("remote-plan");
    // The client sees the window as the designer does: the dark top bar of the interface over the light plan.
    const std::optional<QColor> Bar = Browser->MeanVideoColour("picture", {0, 0, 1, 0.04});
    ASSERT_TRUE(Bar);
    EXPECT_LT(Bar->lightness(), 100) << Bar->name().toStdString();
    EXPECT_GT(Plan->lightness(), 150) << Plan->name().toStdString();

    // The camera goes into the room: the client sees it.
    Click(FindNamed("MainWorkScene"));
    const std::optional<QColor> Room =
        WaitForPicture(*Browser, [&](QColor Seen) { return Distance(Seen, *Plan) > 30; });
    ASSERT_TRUE(Room && Distance(*Room, *Plan) > 30) << "the picture stays as it was";
    Drag({600, 300}, {600, 560}, Qt::RightButton);
    QColor Last;
    EXPECT_TRUE(WaitForPicture(*Browser, [&](QColor Seen) { return Distance(Last = Seen, *Room) > 20; }))
        << "the picture does not follow the camera: " << Room->name().toStdString() << " and then "
        << Last.name().toStdString();
    Screenshot("remote-room");

    // A second start opens the page again, with the same streamer.
    StartFromSettings();
    EXPECT_EQ(USettingModule::Get()->Pixel, Pixel);
    EXPECT_EQ(Opened.back(), Opened.front());
    EXPECT_EQ(Pixel->GetStreamer()->GetViewerCount(), 1);

    // The client closes the page: its connection goes, the application runs on, and the page opened again shows
    // the picture again.
    Browser.reset();
    EXPECT_TRUE(WaitUntil([&] { return Pixel->GetStreamer()->GetViewerCount() == 0; })) << "the viewer stays";
    Advance(2);
    Browser = std::make_unique<HeadlessBrowser>();
    ASSERT_TRUE(Browser->Open(Opened.back()));
    EXPECT_TRUE(WaitForPicture(*Browser, [](QColor) { return true; })) << "no picture after the page came back";

    // The end of the level ends the stream, and the ports of remote viewing close with it.
    const QUrl Page(Opened.back());
    Engine::Get()->RequestLevelReload();
    WaitUntilLoaded();
    EXPECT_FALSE(USettingModule::Get()->Pixel);
    EXPECT_TRUE(WaitUntil([&] {
        QTcpSocket Probe;
        Probe.connectToHost(Page.host(), static_cast<quint16>(Page.port()));
        return !Probe.waitForConnected(200);
    })) << "the viewer port stays open";
}

} // namespace
