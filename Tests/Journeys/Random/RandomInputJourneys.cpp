#include "Platform/Core/Paths.h"
#include "Platform/Desktop/Shell.h"
#include "Tests/Journeys/Harness/Journey.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>

#include <random>

// Seeded random clicks, drags, wheel turns and keys against the signed-in window. Whatever they reach must neither
// crash nor hang, and a run that quits the application starts it again. VELORA_RANDOM_SEED and VELORA_RANDOM_EVENTS
// repeat or lengthen a run. Each event is written to build/journeys/random-input.txt before it is sent, so that the
// last lines tell what a crash or a hang followed.
namespace {

int FromEnvironment(const char* Name, int Default)
{
    bool bNumber = false;
    const int Value = qEnvironmentVariableIntValue(Name, &bNumber);
    return bNumber ? Value : Default;
}

// The keys that do something in the application, and some that should do nothing.
constexpr Qt::Key ChordKeys[] = {
    Qt::Key_Escape, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Tab,  Qt::Key_Space, Qt::Key_Left,
    Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,   Qt::Key_W,         Qt::Key_A,    Qt::Key_S,     Qt::Key_D,
    Qt::Key_Q,      Qt::Key_E,      Qt::Key_Z,      Qt::Key_Y,         Qt::Key_C,    Qt::Key_V,     Qt::Key_X,
    Qt::Key_H,      Qt::Key_1,      Qt::Key_2,      Qt::Key_3,         Qt::Key_0,    Qt::Key_F1,    Qt::Key_F2,
    Qt::Key_F5,     Qt::Key_F11,    Qt::Key_Plus,   Qt::Key_Minus,     Qt::Key_Home, Qt::Key_End,   Qt::Key_PageUp};
constexpr Qt::KeyboardModifier ChordModifiers[] = {Qt::NoModifier,      Qt::NoModifier,    Qt::NoModifier,
                                                   Qt::ControlModifier, Qt::ShiftModifier, Qt::AltModifier};

class RandomInput : public Journey, public Trackable {
protected:
    RandomInput()
    {
        // The desktop's programs stay shut, and a modal dialog is cancelled as a user would, so that its loop ends.
        Shell::Interceptor().Bind(this, [](const QUrl&) {});
        DialogCloser.setInterval(50);
        QObject::connect(&DialogCloser, &QTimer::timeout, [] {
            if (auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                Dialog->reject();
        });
        DialogCloser.start();
    }

    void StartSignedIn()
    {
        Start();
        SignIn();
        ++Starts;
    }

    QPoint AnyPoint()
    {
        const QSize Size = Window().size();
        return {Pick(0, Size.width() - 1), Pick(0, Size.height() - 1)};
    }

    int Pick(int Low, int High) { return std::uniform_int_distribution(Low, High)(Random); }

    struct FEvent {
        QString Text;
        std::function<void()> Send;
    };

    // One event, chosen and described before it is sent.
    FEvent Choose()
    {
        const int Kind = Pick(0, 99);
        if (Kind < 35) {
            const QPoint At = AnyPoint();
            const auto Button = Pick(0, 5) == 0 ? Qt::RightButton : Qt::LeftButton;
            return {QString("click %1,%2 %3").arg(At.x()).arg(At.y()).arg(Button == Qt::LeftButton ? "left" : "right"),
                    [=, this] { Click(At, Button); }};
        }
        if (Kind < 45) {
            const QPoint At = AnyPoint();
            return {QString("double click %1,%2").arg(At.x()).arg(At.y()), [=, this] { DoubleClick(At); }};
        }
        if (Kind < 60) {
            const QPoint From = AnyPoint();
            const QPoint To = Pick(0, 1) ? AnyPoint() : From + QPoint(Pick(-60, 60), Pick(-60, 60));
            const auto Button = Pick(0, 3) == 0 ? Qt::RightButton : Qt::LeftButton;
            return {QString("drag %1,%2 to %3,%4").arg(From.x()).arg(From.y()).arg(To.x()).arg(To.y()),
                    [=, this] { Drag(From, To, Button); }};
        }
        if (Kind < 68) {
            const QPoint At = AnyPoint();
            const int Notches = Pick(-3, 3);
            return {QString("wheel %1 at %2,%3").arg(Notches).arg(At.x()).arg(At.y()), [=, this] {
                        MoveTo(At);
                        TurnWheel(Notches);
                    }};
        }
        if (Kind < 92) {
            const QKeyCombination Chord(ChordModifiers[Pick(0, std::size(ChordModifiers) - 1)],
                                        ChordKeys[Pick(0, std::size(ChordKeys) - 1)]);
            return {"key " + QKeySequence(Chord).toString(), [=, this] { Tap(Chord); }};
        }
        static const QString Texts[] = {"客厅", "12", "-5", "0.5", "abc", "9999999", " ", "卧室 2"};
        const QString Text = Texts[Pick(0, std::size(Texts) - 1)];
        return {"type " + Text, [=, this] { Type(Text); }};
    }

    std::mt19937 Random;
    int Starts = 0;

private:
    QTimer DialogCloser;
};

TEST_F(RandomInput, SeededEventsNeitherCrashNorHangTheApplication)
{
    const int Seed = FromEnvironment("VELORA_RANDOM_SEED", 1);
    const int Events = FromEnvironment("VELORA_RANDOM_EVENTS", 2500);
    Random.seed(Seed);
    StartSignedIn();

    QDir().mkpath(Paths::BinaryDir() + "/../journeys");
    QFile Record(Paths::BinaryDir() + "/../journeys/random-input.txt");
    ASSERT_TRUE(Record.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered));
    Record.write(QString("seed %1\n").arg(Seed).toUtf8());
    for (int Event = 0; Event < Events; ++Event) {
        const FEvent Next = Choose();
        Record.write(QString("%1: %2\n").arg(Event).arg(Next.Text).toUtf8());
        Next.Send();
        if (!IsRunning())
            StartSignedIn();
    }
    std::printf("Seed %d: %d events, %d starts\n", Seed, Events, Starts);
}

} // namespace
