#include "ModuleBase/Setting/HiddenSettings.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Tests/Support/Printers.h"

namespace {

TEST(SaveHelper, AUserNameCannotLeadToAnotherFile)
{
    const SaveHelper Saves;
    EXPECT_EQ(Saves.GetUserFilePath(EFileKind::UserConfig, "/../李 %2F\\\n"),
              Paths::ProjectDir() + "/Cache/Config/User_%2F..%2F李 %252F%5C%0A");
    EXPECT_EQ(Saves.GetFilePath(EFileKind{12}), "");
}

TEST(SaveHelper, PlainFilesCarryAByteOrderMarkAndAFailedReadChangesNothing)
{
    const SaveHelper Saves;
    const QString Path = Saves.GetFilePath(EFileKind::Root);
    QString Text = "before";
    EXPECT_FALSE(SaveHelper::ReadFile(Path, Text));
    EXPECT_FALSE(SaveHelper::ReadCipherFile(Path, Text));
    EXPECT_EQ(Text, "before");

    ASSERT_TRUE(SaveHelper::WriteFile(Path, "墙"));
    EXPECT_EQ(Files::Read(Path), "\xEF\xBB\xBF墙");
    EXPECT_TRUE(SaveHelper::ReadFile(Path, Text));
    EXPECT_EQ(Text, "墙");
}

// A local file that could not be written was once lost without a word.
TEST(SaveHelper, AFailedWriteKeepsTheFileAndSaysWhichFileAndWhy)
{
    SaveHelper Saves;
    const QString Login = Saves.GetFilePath(EFileKind::Login);
    ASSERT_TRUE(SaveHelper::WriteCipherFile(Login, "good"));
    std::vector<std::pair<std::optional<EFileKind>, Files::EWriteFailure>> Told;
    Saves.OnWriteFailed.Bind(WeakOwner::None(), [&](std::optional<EFileKind> Kind, Files::EWriteFailure Why) {
        Told.emplace_back(Kind, Why);
    });

    Files::LimitSpaceForTests(0);
    const std::vector<std::pair<QString, std::optional<EFileKind>>> Cases{
        {Login, EFileKind::Login},
        {Saves.GetUserFilePath(EFileKind::SolutionCache, "李"), EFileKind::SolutionCache},
        {Saves.GetUserFilePath(EFileKind::UserConfig, "李"), EFileKind::UserConfig},
        {Saves.GetFilePath(EFileKind::CustomFolder) + "/李/Config", EFileKind::CustomFolder},
        {Paths::ProjectDir() + "/Elsewhere", std::nullopt},
    };
    for (const auto& [Path, Kind] : Cases)
        EXPECT_FALSE(SaveHelper::WriteCipherFile(Path, "new")) << Path.toStdString();
    EXPECT_FALSE(SaveHelper::WriteFile(Saves.GetFilePath(EFileKind::Root), "new"));
    Files::LimitSpaceForTests(std::nullopt);

    ASSERT_EQ(Told.size(), Cases.size() + 1);
    for (std::size_t Index = 0; Index < Cases.size(); ++Index) {
        EXPECT_EQ(Told[Index].first, Cases[Index].second) << Cases[Index].first.toStdString();
        EXPECT_EQ(Told[Index].second, Files::EWriteFailure::NoSpace);
    }
    EXPECT_EQ(Told.back().first, EFileKind::Root);
    QString Text;
    EXPECT_TRUE(SaveHelper::ReadCipherFile(Login, Text));
    EXPECT_EQ(Text, "good");
}

// A copy that failed on a full disk was once written again only at the next edit, so a crash lost what came between.
TEST(SaveHelper, WritesAgainWhatFailedOnceThereIsSpaceAndSaysSoOnce)
{
    SaveHelper Saves;
    const QString Copy = Saves.GetUserFilePath(EFileKind::SolutionCache, "甲");
    const QString Config = Saves.GetUserFilePath(EFileKind::UserConfig, "甲");
    const QString Dropped = Saves.GetUserFilePath(EFileKind::SolutionCache, "乙");
    ASSERT_TRUE(SaveHelper::WriteCipherFile(Copy, "old"));
    std::vector<std::optional<EFileKind>> Saved;
    Saves.OnWrittenAgain.Bind(WeakOwner::None(), [&](std::optional<EFileKind> Kind) { Saved.push_back(Kind); });

    Files::LimitSpaceForTests(0);
    EXPECT_FALSE(SaveHelper::WriteCipherFile(Copy, "first"));
    EXPECT_FALSE(SaveHelper::WriteCipherFile(Copy, "latest"));
    EXPECT_FALSE(SaveHelper::WriteFile(Config, "plain"));
    EXPECT_FALSE(SaveHelper::WriteCipherFile(Dropped, "removed on purpose"));
    Saves.ForgetFailedWrite(Dropped);
    Saves.RetryFailedWrites();
    EXPECT_TRUE(Saved.empty()) << "still full";
    QString Text;
    ASSERT_TRUE(SaveHelper::ReadCipherFile(Copy, Text));
    EXPECT_EQ(Text, "old");

    Files::LimitSpaceForTests(std::nullopt);
    Saves.RetryFailedWrites();
    EXPECT_THAT(Saved, testing::UnorderedElementsAre(EFileKind::SolutionCache, EFileKind::UserConfig));
    EXPECT_FALSE(Saves.HasFailedWrites());
    ASSERT_TRUE(SaveHelper::ReadCipherFile(Copy, Text));
    EXPECT_EQ(Text, "latest");
    ASSERT_TRUE(SaveHelper::ReadFile(Config, Text));
    EXPECT_EQ(Text, "plain");
    EXPECT_FALSE(QFile::exists(Dropped));

    // A newer write that succeeds replaces what had failed, and is the news itself.
    Files::LimitSpaceForTests(0);
    EXPECT_FALSE(SaveHelper::WriteCipherFile(Copy, "stale"));
    Files::LimitSpaceForTests(std::nullopt);
    EXPECT_TRUE(SaveHelper::WriteCipherFile(Copy, "newer"));
    Saves.RetryFailedWrites();
    ASSERT_TRUE(SaveHelper::ReadCipherFile(Copy, Text));
    EXPECT_EQ(Text, "newer");
    EXPECT_EQ(Saved.size(), 3U);
}

TEST(HiddenSettings, AreReadFromUtf16AndSortedByKind)
{
    const SaveHelper Saves;
    const QString File = QChar(QChar::ByteOrderMark) +
                         QString(R"({"OverrideServer":"x","TSMain":{"port":1},"LogLevel":50,"TestSign":3.7,"Odd":1})");
    Files::Write(Saves.GetFilePath(EFileKind::HiddenSettings),
                 QByteArrayView(reinterpret_cast<const char*>(File.utf16()), File.size() * 2));
    Saves.ParseHideVar();

    EXPECT_EQ(HiddenSettings::GetText(ESettingHideVar::OverrideServer), "");
    EXPECT_EQ(HiddenSettings::GetText(ESettingHideVar::LogLevel), "50");
    EXPECT_TRUE(HiddenSettings::FindObject(ESettingHideVar::TSMain));
    EXPECT_FALSE(HiddenSettings::FindObject(ESettingHideVar::LogLevel));
    EXPECT_TRUE(HiddenSettings::HasTestSign(ESettingTestSign::CloseElementOutline));

    // Without a file to read, what was read stays.
    QFile::remove(Saves.GetFilePath(EFileKind::HiddenSettings));
    Saves.ParseHideVar();
    EXPECT_EQ(HiddenSettings::GetText(ESettingHideVar::LogLevel), "50");
    HiddenSettings::Parse({});
}

} // namespace
