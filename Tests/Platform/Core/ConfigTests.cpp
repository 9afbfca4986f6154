#include "Platform/Core/Config.h"
#include "Platform/Core/Console.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Tests/Support/Printers.h"

#include <QFile>

namespace {

QString NewKey()
{
    return Config::RandomText(32);
}

TEST(Config, AKeyIsMadeOnceAndOnlyItsOwnerCanReadIt)
{
    const QString Key = Config::GetSecret("TestKey", NewKey);
    EXPECT_EQ(Key.size(), 32);
    EXPECT_EQ(Config::GetSecret("TestKey", NewKey), Key);
    EXPECT_FALSE(QFile::permissions(Paths::ProjectDir() + "/Config/Keys/TestKey") &
                 (QFile::ReadGroup | QFile::ReadOther));
}

TEST(Config, TheEnvironmentWinsOverTheFileAndTheFileOverAGeneratedKey)
{
    Config::GetSecret("TestKey", NewKey);
    Config::SaveObject("Settings", {{"TestKey", "from the file"}});
    EXPECT_EQ(Config::GetSecret("TestKey", NewKey), "from the file");
    qputenv("VELORA_TEST_KEY", "from outside");
    EXPECT_EQ(Config::GetSecret("TestKey", NewKey), "from outside");
    qunsetenv("VELORA_TEST_KEY");
}

TEST(Config, AKeyThatCannotBeKeptIsNotHandedOut)
{
    Files::Write(Paths::ProjectDir() + "/Config", "a file where the folder belongs");
    EXPECT_EQ(Config::GetSecret("TestKey", NewKey), "");
}

TEST(Console, SetsVariablesAndRefusesWhatItDoesNotKnow)
{
    ConsoleVariable Quality("test.Quality", 1, "");
    int Changes = 0;
    Quality.OnChange.Add(WeakOwner::None(), [&] { ++Changes; });
    EXPECT_TRUE(Console::Execute(" TEST.quality  2.5"));
    EXPECT_TRUE(Console::Execute("test.Quality 2.5"));
    for (const char* Line : {"", "test.Quality", "test.Quality high", "test.Other 1"})
        EXPECT_FALSE(Console::Execute(Line)) << Line;
    EXPECT_EQ(Quality.GetNumber(), 2.5);
    EXPECT_EQ(Changes, 1);
}

} // namespace
