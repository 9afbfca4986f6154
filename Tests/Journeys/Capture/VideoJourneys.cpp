#include "Module/Scene/SceneModule.h"
#include "Platform/UI/TextBlock.h"
#include "Tests/Journeys/Harness/FilmKeys.h"
#include "Tests/Journeys/Harness/HomeJourney.h"
#include "Tests/Support/FileDialogAnswer.h"
#include "ViewBase/Widget/NumberWidget.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The length that the system's probe reads of a film, in seconds; 0 when it reads none.
double FilmSeconds(const QString& Path)
{
    QProcess Probe;
    Probe.start("ffprobe", {"-v", "error", "-show_entries", "format=duration", "-of", "default=nw=1:nk=1", Path});
    Probe.waitForFinished(30000);
    return QString::fromUtf8(Probe.readAllStandardOutput()).trimmed().toDouble();
}

struct VideoJourney : Journey {
    void SetUp() override
    {
        Start();
        SignIn();
        Click(FindNamed("MainWorkScene"));
        Step(2);
    }

    static UVideoModule& Video() { return *UVideoModule::Get(); }

    QString Result() const
    {
        const auto* Text = FindNamed<UTextBlock>("VideoResult");
        return Text ? Text->GetText() : QString();
    }

    // Two keys from two views, a second apart.
    void AddTwoKeys()
    {
        AddTwoFilmKeys(*this, 1);
        ASSERT_EQ(Video().GetKeys().size(), 2u);
    }

    void RecordTo(const QString& Path)
    {
        const FileDialogAnswer Choice({Path});
        Click(FindNamed("VideoRecord"));
        ASSERT_TRUE(WaitUntil([&] { return Choice.WasAsked(); }));
    }
};

// The picture at that time of a film, as the system's decoder reads it; null when it reads none.
QImage FilmFrame(const QString& Path, double Seconds, const QString& Picture)
{
    QProcess Decoder;
    Decoder.start("ffmpeg",
                  {"-v", "error", "-y", "-ss", QString::number(Seconds), "-i", Path, "-frames:v", "1", Picture});
    Decoder.waitForFinished(30000);
    return QImage(Picture);
}

// Pixels near the orange of the selection outline, which nothing in a plain room wears.
int OutlinePixels(const QImage& Picture)
{
    constexpr int Tolerance = 45;
    int Count = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X) {
            const QRgb Pixel = Picture.pixel(X, Y);
            Count += std::abs(qRed(Pixel) - 255) < Tolerance && std::abs(qGreen(Pixel) - 158) < Tolerance &&
                     std::abs(qBlue(Pixel) - 31) < Tolerance;
        }
    return Count;
}

// A room drawn in the plan and seen in 3D from inside, facing the wall of smaller y.
struct FilmedRoomJourney : HomeJourney {
    void SetUp() override
    {
        Start();
        SignIn();
        ASSERT_TRUE(DrawRooms({{{700, 250}, {950, 480}}}));
        Click({1000, 650}, Qt::RightButton);
        std::tie(Min, Max) = Bounds();
        ASSERT_TRUE(SwitchTo(EInputWorkType::Scene));
        LookAtFarWall();
    }

    void LookAtFarWall()
    {
        const FVector2D Centre = (Min + Max) / 2.0;
        AMainCharacter::Get()->InitSceneCamera({Centre.x, Max.y - 20, 150}, {0, -1, -0.1}, 90);
        Step(3);
    }

    FVector FarWall() const { return {(Min.x + Max.x) / 2, Min.y, 120}; }

    FVector2D Min{0};
    FVector2D Max{0};
};

} // namespace

// A wall left selected wears its outline in the view, and in none of the film's frames.
TEST_F(FilmedRoomJourney, AFilmShowsNoOutlineOfTheWallLeftSelected)
{
    ClickInScene(OnScreen(FarWall()));
    ASSERT_TRUE(USceneModule::Get()->GetHomeSelection());
    const QImage View = Screenshot("video-wall-selected");
    ASSERT_GT(OutlinePixels(View), 100) << "the view shows the selection";

    Click(FindNamed("MainVideo"));
    Step(2);
    for (int Key = 0; Key < 2; ++Key) {
        LookAtFarWall();
        Click(FindNamed("VideoAddKey"));
    }
    UVideoModule::Get()->SetSegmentSeconds(1);
    QTemporaryDir Folder;
    const QString Film = Folder.filePath("selected.mp4");
    {
        const FileDialogAnswer Choice({Film});
        Click(FindNamed("VideoRecord"));
        ASSERT_TRUE(WaitUntil([&] { return Choice.WasAsked(); }));
    }
    ASSERT_TRUE(WaitUntil([] { return !UVideoModule::Get()->IsRecording(); }));
    ASSERT_TRUE(UVideoModule::Get()->GetLastResult().bSaved);
    EXPECT_TRUE(USceneModule::Get()->GetHomeSelection()) << "the wall is still selected";
    for (const double Seconds : {0.1, 0.6, 1.2}) {
        const QImage Frame = FilmFrame(Film, Seconds, Folder.filePath("frame.png"));
        ASSERT_FALSE(Frame.isNull()) << Seconds;
        EXPECT_EQ(OutlinePixels(Frame), 0) << Seconds;
    }
}

// Also with a page open at the side, as the video page is when a film is about to be made.
TEST_F(FilmedRoomJourney, EscapeLetsGoOfAWallSelectedInTheScene)
{
    ClickInScene(OnScreen(FarWall()));
    ASSERT_TRUE(USceneModule::Get()->GetHomeSelection());
    Click(FindNamed("MainVideo"));
    Step(2);
    MoveTo(OnScreen(FarWall()));
    Tap(Qt::Key_Escape);
    Step(2);
    EXPECT_FALSE(USceneModule::Get()->GetHomeSelection());
    EXPECT_EQ(OutlinePixels(Screenshot("video-wall-let-go")), 0);
}

// Whatever the designer did between the click on the wall and Escape: turned the camera, clicked into the library's
// search box and typed nothing, clicked into a number of the render page, or opened that page and closed it again.
TEST_F(FilmedRoomJourney, EscapeLetsGoOfAWallSelectedInTheSceneAfterADragOrFromASearchBox)
{
    const auto FirstNumber = [&] {
        const QWidget* Page = Main().FindPage(EViewPageType::Render);
        const QList<UNumberWidget*> Numbers = Page ? Page->findChildren<UNumberWidget*>() : QList<UNumberWidget*>();
        const auto Shown = std::ranges::find_if(Numbers, &QWidget::isVisible);
        return Shown == Numbers.end() ? nullptr : *Shown;
    };
    const std::pair<const char*, std::function<void()>> Ways[] = {
        {"after the camera was turned",
         [&] {
             const QPoint From = OnScreen(FarWall()) + QPoint(0, 120);
             Drag(From, From + QPoint(40, 0), Qt::RightButton);
             Step(2);
         }},
        {"from the library's search box",
         [&] {
             Click(FindNamed("MainLibrary"));
             ASSERT_TRUE(WaitUntil([&] { return FindNamed("LibrarySearch"); }));
             Click(FindNamed("LibrarySearch"));
             Step(2);
         }},
        {"from a number of the render page",
         [&] {
             Click(FindNamed("MainRender"));
             ASSERT_TRUE(WaitUntil([&] { return FirstNumber(); }));
             Click(FirstNumber());
             Step(2);
         }},
        {"after the render page was opened and closed",
         [&] {
             if (!Main().IsPageShow(EViewPageType::Render))
                 Click(FindNamed("MainRender"));
             ASSERT_TRUE(WaitUntil([&] { return Main().IsPageShow(EViewPageType::Render); }));
             Click(FindNamed("MainRender"));
             ASSERT_TRUE(WaitUntil([&] { return !Main().IsPageShow(EViewPageType::Render); }));
             Step(2);
         }},
    };
    for (const auto& [Way, Between] : Ways) {
        SCOPED_TRACE(Way);
        LookAtFarWall();
        ClickInScene(OnScreen(FarWall()));
        ASSERT_TRUE(USceneModule::Get()->GetHomeSelection());
        Between();
        Tap(Qt::Key_Escape);
        Step(2);
        EXPECT_FALSE(USceneModule::Get()->GetHomeSelection());
    }
}

TEST_F(VideoJourney, KeysFromTheViewAreFilmedIntoTheChosenFileAndAFailedSaveSaysSo)
{
    AddTwoKeys();
    QTemporaryDir Folder;
    const QString Film = Folder.filePath("walk.mp4");
    RecordTo(Film);
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("VideoCancel") != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return !Video().IsRecording(); }));
    Step(2);
    EXPECT_TRUE(Result().contains("walk.mp4")) << Result().toStdString();
    EXPECT_TRUE(FindNamed("VideoOpenFolder"));
    EXPECT_NEAR(FilmSeconds(Film), 1.3, 0.05);

    // A folder stands where the file would go (the dialog would open it, so the path is given as a script could):
    // nothing is written, and the page says that the film was not saved.
    const QString Blocked = Folder.filePath("blocked.mp4");
    ASSERT_TRUE(QDir(Folder.path()).mkdir("blocked.mp4"));
    ASSERT_TRUE(Video().Record(Blocked));
    ASSERT_TRUE(WaitUntil([&] { return Video().GetLastResult().Path == Blocked && !Video().IsRecording(); }));
    Step(2);
    EXPECT_FALSE(Video().GetLastResult().bSaved);
    EXPECT_TRUE(Result().contains("未能保存")) << Result().toStdString();
    EXPECT_FALSE(FindNamed("VideoOpenFolder"));
    EXPECT_TRUE(QFileInfo(Blocked).isDir());
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::Files), QStringList{"walk.mp4"});

    // The page is usable again, and a cancelled film writes nothing.
    const QString Dropped = Folder.filePath("dropped.mp4");
    RecordTo(Dropped);
    ASSERT_TRUE(WaitUntil([&] { return FindNamed("VideoCancel") != nullptr; }));
    Click(FindNamed("VideoCancel"));
    Step(2);
    EXPECT_FALSE(Video().IsRecording());
    EXPECT_TRUE(Video().GetLastResult().bCancelled);
    EXPECT_FALSE(QFile::exists(Dropped));
}

TEST_F(VideoJourney, ARemovedKeyLeavesTheListAndOneKeyCannotBeFilmed)
{
    AddTwoKeys();
    Click(FindNamed("VideoRemoveKey:1"));
    Step(2);
    EXPECT_EQ(Video().GetKeys().size(), 1u);
    EXPECT_FALSE(FindNamed("VideoRemoveKey:2"));
    EXPECT_FALSE(Video().CanRecord());
    EXPECT_EQ(Video().GetKeys()[0].Location, FVector(200, 100, 160));
}

TEST_F(VideoJourney, ACancelWhileTheFilmIsWrittenSaysWhatBecameOfItsFile)
{
    AddTwoKeys();
    QTemporaryDir Folder;
    const QString Film = Folder.filePath("late.mp4");
    RecordTo(Film);
    ASSERT_TRUE(WaitUntil([&] { return Video().IsWriting() || !Video().IsRecording(); }));
    ASSERT_TRUE(Video().IsWriting()) << "the film ended before it was seen being written";
    // As the page's cancel button does, at once: a click would step the window and let the writing end first.
    Video().Cancel();
    Step(2);
    EXPECT_FALSE(Video().IsRecording());
    EXPECT_FALSE(QFile::exists(Film + ".part"));
    const FVideoResult& Ended = Video().GetLastResult();
    ASSERT_NE(Ended.bSaved, Ended.bCancelled);
    if (Ended.bSaved) {
        // The file was complete before the cancel reached it.
        EXPECT_NEAR(FilmSeconds(Film), 1.3, 0.05);
        EXPECT_TRUE(Result().contains("late.mp4")) << Result().toStdString();
    } else {
        EXPECT_FALSE(QFile::exists(Film));
        EXPECT_TRUE(Result().contains("已取消")) << Result().toStdString();
    }
}
