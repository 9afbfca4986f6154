#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Signing/UrlSigning.h"
#include "Tests/Support/ServiceFixture/ServiceFixture.h"

#include <QDirIterator>

#include <thread>

namespace {

using testing::ElementsAre;

struct Download : ServiceFixture {
    Download() { Server.Reply = ScriptedServer::Http("new bytes"); }

    NetResponse Fetch(const QString& Url, const QString& SavePath)
    {
        std::vector<NetResponse> Replies;
        Net->NewDownload(Url, SavePath)->OnComplete.Add(this, [&](NetResponse& Reply) { Replies.push_back(Reply); });
        Advance(0.25F);
        WaitUntil([&] { return !Replies.empty(); });
        EXPECT_EQ(Replies.size(), 1);
        return Replies.at(0);
    }

    // Every file outside the application's own folders, from the project directory.
    static QStringList Downloaded()
    {
        QStringList Found;
        QDirIterator Entries(Paths::ProjectDir(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (Entries.hasNext())
            if (const QString Path = Entries.next(); !Path.contains("/Config/"))
                Found += QDir(Paths::ProjectDir()).relativeFilePath(Path);
        return Found;
    }

    const QString SavePath = Paths::ProjectDir() + "/Res/ignored.name";
};

TEST_F(Download, TheAddressDecidesTheServerAndTheFileName)
{
    Net->StorageBaseUrl = Server.GetUrl() + "store/";
    const std::tuple<QString, QString, QString> Cases[] = {
        {Server.GetUrl() + "a&b%25/set up.exe", "/a&b%25/set%20up.exe", "set up.exe"},
        {"CAD/木纹 1%41.png", "/api/CAD/%E6%9C%A8%E7%BA%B9%201%41.png", "木纹 1%41.png"},
        {"models/椅 1.PAK", "/store/models/%E6%A4%85%201.PAK", "椅 1.PAK"},
        {"models/%u6905%41.uasset", "/store/models/%u6905%41.uasset", "椅A.uasset"},
    };
    SignIn();
    Server.Reply = ScriptedServer::Http("new bytes");
    for (const auto& [Url, Path, Name] : Cases) {
        EXPECT_TRUE(Fetch(Url, SavePath).bSuccess);
        const ScriptedServer::FRequest& Asked = Server.Requests.back();
        EXPECT_EQ(Asked.Target.section('?', 0, 0), Path);
        EXPECT_FALSE(Asked.Headers.count("Cookie"));
        EXPECT_EQ(Files::Read(Paths::ProjectDir() + "/Res/" + Name), "new bytes");
        EXPECT_EQ(UrlSigning::IsValidAuthKey(Asked.Target.section("?auth_key=", 1), Path.section("/store/", 1),
                                             UrlSigning::GetKey(), QDateTime::currentSecsSinceEpoch()),
                  Path.startsWith("/store/"));
    }
    EXPECT_TRUE(Fetch("Paks/a.uimp", "").bSuccess);
    EXPECT_TRUE(Downloaded().contains("Content/Paks/a.uimp"));
}

TEST_F(Download, AFailureKeepsTheEarlierFileAndLeavesNoOther)
{
    const QString File = Paths::ProjectDir() + "/Res/a.png";
    Files::Write(File, "old bytes");
    Net->Timeout = std::chrono::seconds(1);
    for (const QByteArray& Bytes : {ScriptedServer::Http("<html>Not found</html>", 404),
                                    ScriptedServer::Http("cut short").chopped(3), QByteArray()}) {
        Server.Reply = Bytes;
        EXPECT_FALSE(Fetch("a.png", SavePath).bSuccess) << Bytes.toStdString();
    }
    Server.GoDown();
    EXPECT_EQ(Fetch("a.png", SavePath).HttpCode, 0);
    EXPECT_EQ(Files::Read(File), "old bytes");
    EXPECT_THAT(Downloaded(), ElementsAre("Res/a.png"));
}

TEST_F(Download, FailsWhenTheFileCannotBeWritten)
{
    Files::Write(Paths::ProjectDir() + "/Res", "a file where the folder should be");
    EXPECT_FALSE(Fetch("a.png", SavePath).bSuccess);
}

TEST_F(Download, NoAddressLeadsOutOfTheFolder)
{
    const std::pair<QString, QString> Cases[] = {
        {"m/..%2Fout.pak", SavePath}, {"m/..%5Cout.pak", SavePath}, {"m/..%u002Fout.pak", SavePath},
        {"m/a%00.pak", SavePath},     {"m/..", SavePath},           {"m/", SavePath},
        {"../out.png", ""},           {"m/../../out.pak", ""},      {"..\\out.png", ""},
    };
    for (const auto& [Url, Path] : Cases)
        EXPECT_FALSE(Fetch(Url, Path).bSuccess) << Url.toStdString();
    EXPECT_THAT(Downloaded(), ElementsAre());
    EXPECT_TRUE(Server.Requests.empty());
}

TEST_F(Download, IsSharedUntilItStartsAndStartsOnlyForAListener)
{
    int Heard = 0;
    const std::shared_ptr<UCprRequest> First = Net->NewDownload("a.png", SavePath);
    Advance(1);
    ASSERT_EQ(Net->NewDownload("a.png", "elsewhere/"), First);
    for (int Listener = 0; Listener < 2; ++Listener)
        First->OnComplete.Add(this, [&](NetResponse&) { ++Heard; });
    ReloadLevel();
    Advance(1);
    EXPECT_NE(Net->NewDownload("a.png", SavePath), First);
    WaitUntil([&] { return Heard == 2; });
    EXPECT_EQ(Server.Requests.size(), 1);
}

TEST_F(Download, ManyAtOnceAllReportOnTheThreadThatWasAskedFor)
{
    constexpr int Count = 40;
    std::atomic<int> Heard = 0;
    const std::thread::id GameThread = std::this_thread::get_id();
    for (int Index = 0; Index < Count; ++Index) {
        const std::shared_ptr<UCprRequest> Each = Net->NewDownload(QString("%1.png").arg(Index), SavePath);
        Each->bGameThread = Index % 2 == 0;
        Each->OnComplete.Add(this, [&, bGameThread = Each->bGameThread](NetResponse&) {
            EXPECT_EQ(std::this_thread::get_id() == GameThread, bGameThread);
            ++Heard;
        });
    }
    Advance(1);
    WaitUntil([&] { return Heard == Count; });
    EXPECT_EQ(Downloaded().size(), Count);
}

} // namespace
