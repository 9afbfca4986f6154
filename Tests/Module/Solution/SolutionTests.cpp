#include "Module/Script/ScriptServices.h"
#include "Module/Solution/SolutionModule.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Platform/Core/Files.h"
#include "Tests/Support/Printers.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Two solutions that differ everywhere and hardly compress, so that each takes many writes of the disk.
QString Version(QChar Letter)
{
    QRandomGenerator Random(Letter.unicode());
    QString Data(1 << 19, Letter);
    for (QChar& Character : Data)
        Character = QChar(u'a' + Random.bounded(26));
    return QString(R"({"ID":"%1","Data":"%2"})").arg(Letter, Data);
}

// A process that writes the two versions in turn, and tells of each write by a byte as it begins, until it is killed.
pid_t StartWriter(const QString& Path, const QString (&Versions)[2], int Told)
{
    const pid_t Child = fork();
    if (Child != 0)
        return Child;
    for (int Turn = 0;; ++Turn) {
        const char Writing = 1;
        if (write(Told, &Writing, 1) != 1)
            _exit(1);
        SaveHelper::WriteCipherFile(Path, Versions[Turn % 2]);
    }
}

// Waits without sleeping, so that the moment is exact.
void SpinFor(std::chrono::nanoseconds Wait)
{
    QElapsedTimer Clock;
    Clock.start();
    while (Clock.nsecsElapsed() < Wait.count()) {
    }
}

TEST(SolutionCache, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewCopy)
{
    const SaveHelper Saves;
    const QString Path = Saves.GetUserFilePath(EFileKind::SolutionCache, "设计师");
    const QString Versions[] = {Version('A'), Version('B')};
    QElapsedTimer Clock;
    Clock.start();
    SaveHelper::WriteCipherFile(Path, Versions[0]);
    const std::chrono::nanoseconds WriteTime(Clock.nsecsElapsed());

    // The kill moves through the whole of a write, round by round.
    constexpr int Rounds = 40;
    for (int Round = 0; Round < Rounds; ++Round) {
        int Pipe[2];
        ASSERT_EQ(pipe(Pipe), 0);
        const pid_t Writer = StartWriter(Path, Versions, Pipe[1]);
        ASSERT_GT(Writer, 0);
        close(Pipe[1]);
        for (int Write = 0; Write < 2 + Round % 2; ++Write) {
            char Writing = 0;
            ASSERT_EQ(read(Pipe[0], &Writing, 1), 1);
        }
        SpinFor(WriteTime * Round / Rounds);
        kill(Writer, SIGKILL);
        waitpid(Writer, nullptr, 0);
        close(Pipe[0]);

        QString Text;
        ASSERT_TRUE(SaveHelper::ReadCipherFile(Path, Text)) << "round " << Round;
        EXPECT_TRUE(Text == Versions[0] || Text == Versions[1]) << "round " << Round << ": " << Text.size();
    }
}

// Such copies were once offered for restoring, and then opened as an empty plan without a word.
TEST(SolutionCache, OnlyACopyThatReadsAndParsesIsTakenForWork)
{
    const SaveHelper Saves;
    const QString Path = Saves.GetUserFilePath(EFileKind::SolutionCache, "设计师");
    QString Packed;
    ASSERT_TRUE(UScriptServices::PackText(R"({"format":"VeloraCanvas solution","version":1,"nextId":1})", Packed));
    const QString Sound = QString(R"({"ID":"42","Data":"%1"})").arg(Packed);
    ASSERT_TRUE(SaveHelper::WriteCipherFile(Path, Sound));
    const std::optional<FSolutionCache> Read = USolutionModule::ReadCacheFile(Path);
    ASSERT_TRUE(Read);
    EXPECT_EQ(Read->FileId, "42");
    EXPECT_EQ(Read->Data, Packed);
    const QByteArray Enciphered = *Files::Read(Path);

    QString NotJson;
    ASSERT_TRUE(UScriptServices::PackText("not a document", NotJson));
    QByteArray Flipped = Enciphered;
    Flipped[Flipped.size() / 2] = static_cast<char>(Flipped[Flipped.size() / 2] ^ 0x20);
    const std::pair<const char*, QByteArray> Raw[] = {
        {"empty", ""}, {"cut", Enciphered.chopped(7)}, {"a byte changed", Flipped}, {"plain text", Sound.toUtf8()}};
    const std::pair<const char*, QString> Texts[] = {
        {"not JSON", "{\"ID\":"},
        {"without its document", R"({"ID":"42"})"},
        {"an empty document", R"({"ID":"42","Data":""})"},
        {"a document that is not Base64", R"({"ID":"42","Data":"%%%"})"},
        {"a document that is not JSON", QString(R"({"ID":"42","Data":"%1"})").arg(NotJson)},
        {"a document cut short", QString(R"({"ID":"42","Data":"%1"})").arg(Packed.chopped(8))},
    };
    for (const auto& [Case, Bytes] : Raw) {
        ASSERT_TRUE(Files::Write(Path, Bytes));
        EXPECT_FALSE(USolutionModule::ReadCacheFile(Path)) << Case;
    }
    for (const auto& [Case, Text] : Texts) {
        ASSERT_TRUE(SaveHelper::WriteCipherFile(Path, Text));
        EXPECT_FALSE(USolutionModule::ReadCacheFile(Path)) << Case;
    }
}

TEST(SolutionText, ATextBeyondWhatASolutionHoldsIsNotUnfolded)
{
    // The most that a solution holds, in characters of three bytes each, unfolds; a byte more does not.
    const int Most = 16 << 20;
    for (const auto& [Characters, bUnfolds] : {std::pair(Most, true), std::pair(Most + 1, false)}) {
        QString Packed;
        ASSERT_TRUE(UScriptServices::PackText(QString(Characters, QChar(0x5899)), Packed));
        QString Text;
        EXPECT_EQ(UScriptServices::UnpackText(Packed, Text), bUnfolds) << Characters;
        EXPECT_EQ(Text.size(), bUnfolds ? Characters : 0);
    }
}

TEST(SolutionLogo, IsTheLargestCentredSquareOfTheViewOpaqueAndSmall)
{
    QImage Scene(1920, 1080, QImage::Format_ARGB32);
    Scene.fill(QColor(255, 0, 0, 0));
    // Inside the square at x = 420 to 1500 the picture is green, outside it red.
    for (int Y = 0; Y < Scene.height(); ++Y)
        for (int X = 420; X < 1500; ++X)
            Scene.setPixelColor(X, Y, QColor(0, 255, 0, 10));

    const QImage Logo = QImage::fromData(MakeSolutionLogo(Scene), "PNG");
    ASSERT_EQ(Logo.size(), QSize(USolutionModule::LogoSide, USolutionModule::LogoSide));
    for (const QPoint Corner : {QPoint(0, 0), QPoint(127, 0), QPoint(0, 127), QPoint(127, 127)}) {
        const QColor Pixel = Logo.pixelColor(Corner);
        EXPECT_EQ(Pixel.alpha(), 255);
        EXPECT_LT(Pixel.red(), 8);
        EXPECT_GT(Pixel.green(), 247);
    }
    EXPECT_TRUE(MakeSolutionLogo({}).isEmpty());
}

} // namespace

// The script reads no text whose lists are too long for the engine's stack, by this measure: what lies in strings,
// escaped quotes and all, is no structure, and a text that is no JSON is measured all the same.
TEST(ScriptServices, MeasureJsonFindsTheLongestListAndTheDepth)
{
    const struct {
        QString Text;
        int Longest;
        int Open;
        int Deepest;
    } Cases[] = {
        {"", 0, 0, 0},
        {"[]", 1, 1, 1},
        {"[1,2,3]", 3, 3, 1},
        {R"({"a":[1,2],"b":"x,y,[z{"})", 2, 3, 2},
        {R"(["a\"b,c",1])", 2, 2, 1},
        {R"(["a\\",1,2])", 3, 3, 1},
        {R"(["open, never closed)", 1, 1, 1},
        {"]],[[0,0]", 2, 3, 2},
        {"[[0,0,0],[0,0],0,[[0]]]", 4, 6, 3},
        {"[" + QString("0,").repeated(999999) + "0]", 1000000, 1000000, 1},
        {QString("[").repeated(5000), 1, 1024, 1025},
    };
    for (const auto& Case : Cases) {
        int Longest = -1;
        int Open = -1;
        int Deepest = -1;
        UScriptServices::MeasureJson(Case.Text, Longest, Open, Deepest);
        EXPECT_EQ(Longest, Case.Longest) << Case.Text.left(40).toStdString();
        EXPECT_EQ(Open, Case.Open) << Case.Text.left(40).toStdString();
        EXPECT_EQ(Deepest, Case.Deepest) << Case.Text.left(40).toStdString();
    }
}
