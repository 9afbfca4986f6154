#include "ModuleBase/Setting/SettingModule.h"
#include "Platform/Desktop/Shell.h"
#include "Platform/Streaming/PixelStreamer.h"
#include "Tests/Journeys/Harness/Journey.h"
#include "Tests/Support/HeadlessBrowser.h"
#include "VeloraCanvas/Project.h"
#include "ViewBase/Setting/SettingView.h"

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
    }

    // The game thread runs while the browser is asked, so that the streamer keeps sending.
    std::optional<QColor> WaitForPicture(HeadlessBrowser& Browser, const std::function<bool(QColor)>& Wanted)
    {
        std::optional<QColor> Seen;
        WaitUntil([&] {
            Seen = Browser.MeanVideoColour("picture");
            return Seen && Wanted(*Seen);
        });
        return Seen;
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

    HeadlessBrowser Browser;
    ASSERT_TRUE(Browser.Open(Opened.back()));
    const std::optional<QColor> Plan = WaitForPicture(Browser, [](QColor) { return true; });
    ASSERT_TRUE(Plan) << "no picture in the browser";
    Screenshot("remote-plan");

    // The camera goes into the room: the client sees it.
    Click(FindNamed("MainWorkScene"));
    const std::optional<QColor> Room = WaitForPicture(Browser, [&](QColor Seen) { return Distance(Seen, *Plan) > 30; });
    ASSERT_TRUE(Room && Distance(*Room, *Plan) > 30) << "the picture stays as it was";
    Drag({600, 300}, {600, 560}, Qt::RightButton);
    EXPECT_TRUE(WaitForPicture(Browser, [&](QColor Seen) { return Distance(Seen, *Room) > 20; }))
        << "the picture does not follow the camera";
    Screenshot("remote-room");

    // A second start opens the page again, with the same streamer.
    StartFromSettings();
    EXPECT_EQ(USettingModule::Get()->Pixel, Pixel);
    EXPECT_EQ(Opened.back(), Opened.front());
    EXPECT_EQ(Pixel->GetStreamer()->GetViewerCount(), 1);
}

} // namespace
