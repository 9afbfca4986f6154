#include "Common/Storage/CipherUnit.h"
#include "ModuleBase/Log/LogHelper.h"
#include "ModuleBase/Setting/HiddenSettings.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Platform/Core/Files.h"
#include "Tests/Support/Printers.h"

#include <QDir>

namespace {

using testing::MatchesRegex;

struct Speaker {
    static std::vector<int> Speak(const std::function<void(int)>& /*Unused*/ = {})
    {
        for (int Round = 0; Round < 2; ++Round)
            Log(ELogLevel::Error, QString("墙 %1"), Round);
        [] { Log(ELogLevel::Notice); }();
        return {};
    }
};

// The lines of the one log file, with definition lines deciphered; nothing when no file is left.
std::optional<std::vector<std::string>> LogUnder(const QString& Settings)
{
    const SaveHelper Saves;
    QDir Folder(Saves.GetFilePath(EFileKind::LogFolder));
    Folder.removeRecursively();
    HiddenSettings::Parse(Settings);
    {
        const LogHelper Logs;
        Speaker::Speak();
    }
    const QFileInfoList Found = Folder.entryInfoList(QDir::Files);
    if (Found.isEmpty())
        return std::nullopt;
    std::vector<std::string> Lines;
    for (const QString& Line : Files::ReadText(Found[0].filePath())->split("\r\n", Qt::SkipEmptyParts)) {
        const bool bDefinition = Line.startsWith("FS-");
        Lines.push_back(
            (bDefinition ? CipherUnit::DecryptFromHex(Line.mid(3), LogHelper::GetLogKey()) : Line).toStdString());
    }
    return Lines;
}

TEST(Log, DefinesEachCallSiteOnceBeforeItsFirstEvent)
{
    EXPECT_THAT(LogUnder(R"({"logfile":true})"),
                testing::Optional(testing::ElementsAre(
                    MatchesRegex(R"(Speaker::Speak\|[0-9]+\|88)"), MatchesRegex("[0-9]{8}0:墙 %1,0"),
                    MatchesRegex("[0-9]{8}0:墙 %1,1"), MatchesRegex(R"(Speaker::Speak::<lambda>\|[0-9]+\|50)"),
                    MatchesRegex("[0-9]{8}1"))));
}

TEST(Log, KeepsToItsLevelAndLeavesNoEmptyFile)
{
    EXPECT_THAT(LogUnder(R"({"LogFile":"t","LogLevel":"88.9"})"), testing::Optional(testing::SizeIs(3)));
    for (const char* Settings :
         {"", R"({"LogFile":"yes"})", R"({"LogFile":"T","LogLevel":89})", R"({"LogFile":"T","LogLevel":-1})"})
        EXPECT_EQ(LogUnder(Settings), std::nullopt) << Settings;
}

} // namespace
