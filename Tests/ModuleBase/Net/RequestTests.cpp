#include "Platform/Core/Config.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Tasks.h"
#include "Tests/Support/ServiceFixture/ServiceFixture.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

struct Request : ServiceFixture {
    // Sends a request and notes which of its handlers run.
    NetResponse Send(const QString& Action = "Velora-ping", std::shared_ptr<NetResponse> Response = {})
    {
        Successes = 0;
        const std::shared_ptr<NetRequest> Sent = Net->NewRequest(Action, {}, {}, std::move(Response));
        Sent->OnSuccess.Bind(this, [this](NetResponse&) { ++Successes; });
        return Await(Sent->OnCall);
    }

    // A request whose reply has arrived, with nothing bound to OnCall.
    std::shared_ptr<NetRequest> CompleteUnheard()
    {
        const auto Response = std::make_shared<NetResponse>();
        std::shared_ptr<NetRequest> Sent = Net->NewRequest("Velora-ping", {}, {}, Response);
        Sent->OnSuccess.Bind(this, [this](NetResponse&) { ++Successes; });
        WaitUntil([&] { return Response->bSuccess; });
        return Sent;
    }

    // Binds a request that is waiting, and gives the codes that it is delivered with.
    std::vector<int> CodesOf(const std::shared_ptr<NetRequest>& Waiting)
    {
        std::vector<int> Codes;
        Waiting->OnCall.Bind(this, [&](const NetResponse& Reply) { Codes.push_back(Reply.ErrCode); });
        Advance(2);
        return Codes;
    }

    int Successes = 0;
};

TEST_F(Request, TravelsInTheAgreedForm)
{
    const QString Body = NetHelper::MapToJsonString({{"z", "客厅 \"1\""}, {"a", ""}});
    Await(Net->NewRequest("Velora-a b中?x=1&y=%41", {{"Content-Type", "text/x"}}, Body)->OnCall);
    Await(Net->NewRequest("Velora-get", {}, {}, {}, true)->OnCall);

    ScriptedServer::FRequest& Post = Server.Requests.at(0);
    EXPECT_EQ(Post.Verb, "POST");
    EXPECT_EQ(Post.Target, "/api/Velora-a%20b%E4%B8%AD?x=1%26y=%41");
    EXPECT_EQ(Post.Headers["X-Requested-With"], "XMLHttpRequest");
    EXPECT_EQ(Post.Headers["Content-Type"], "text/x, application/json");
    EXPECT_EQ(Post.Body, R"({"z":"客厅 \"1\"","a":""})");
    EXPECT_EQ(Server.Requests.at(1).Verb, "GET");
}

TEST_F(Request, EveryKindOfReplyEndsInItsCode)
{
    const auto Http = [](const char* Body, int Status = 200) { return ScriptedServer::Http(Body, Status); };
    const std::pair<QByteArray, int> Cases[] = {
        {Http(R"({"err_code":0,"n":1})"), 0},
        {Http("{}", 201), 0},
        {Http(R"({"err_code":5,"err_msg":"no"})"), 5},
        {Http(R"({"err_code":5,"err_msg":"no"})", 403), 5},
        {Http(R"({"error":"disk full"})", 500), -1},
        {ScriptedServer::Http("{}", 307, "Location: /elsewhere\r\n"), -1},
        {Http(""), -1},
        {Http("{}      ").chopped(3), -1},
        {"not even HTTP", -1},
        {Http("<html>Sign in to the hotel's network</html>"), -2},
        {Http("[]"), -2},
    };
    for (const auto& [Bytes, Code] : Cases) {
        SCOPED_TRACE(Bytes.toStdString());
        Server.Reply = Bytes;
        const NetResponse Reply = Send();
        EXPECT_EQ(Reply.ErrCode, Code);
        EXPECT_EQ(Reply.ErrMsg.isEmpty(), Code == 0);
        EXPECT_EQ(Successes, Code == 0 ? 1 : 0);
    }
    EXPECT_EQ(Server.Requests.size(), std::size(Cases));
}

TEST_F(Request, AReplyWithoutEnvelopeStillNeedsAGoodStatus)
{
    for (const auto& [Status, Code] : {std::pair{200, 0}, {502, -1}}) {
        Server.Reply = ScriptedServer::Http("8080", Status);
        const auto Raw = std::make_shared<NetResponse>();
        Raw->bParse = false;
        EXPECT_EQ(Send("create", Raw).ErrCode, Code);
        EXPECT_EQ(Raw->Content, "8080");
    }
}

TEST_F(Request, AServerThatHangsOrIsDownIsNoReply)
{
    Server.Reply.clear();
    Net->Timeout = 1s;
    EXPECT_EQ(Send().ErrMsg, "网络请求错误，未能获得结果");
    Server.GoDown();
    EXPECT_EQ(Send().ErrCode, -1);
    EXPECT_EQ(Successes, 0);
}

TEST_F(Request, QuittingWaitsForNoServerAndCallsNobody)
{
    Server.Reply.clear();
    Net->Timeout = 24h;
    Net->NewRequest("Velora-ping")->OnCall.Bind(this, [](NetResponse&) { ADD_FAILURE(); });
    Net->NewDownload("a.png", Paths::ProjectDir() + "/Res/")->OnComplete.Add(this, [](NetResponse&) { ADD_FAILURE(); });
    Advance(1);
    WaitUntil([&] { return Server.Requests.size() == 2; });
    Net.reset();
    Tasks::RunPosted();
    EXPECT_TRUE(QDir(Paths::ProjectDir() + "/Res").isEmpty());
}

TEST_F(Request, TheCookieBelongsToTheServerAlone)
{
    const auto CookieSent = [&] { return Server.Requests.back().Headers["Cookie"]; };
    SignIn();
    Server.Reply = ScriptedServer::Http("{}", 200, "Set-Cookie: sid=forged\r\n");
    Send(Server.GetUrl() + "content/Login");
    EXPECT_EQ(CookieSent(), "");
    Await(Net->NewFormRequest(Server.GetUrl() + "store", {}, {})->OnCall);
    EXPECT_EQ(CookieSent(), "");

    Send();
    Await(Net->NewFormRequest("Velora-logoUpload", {}, {})->OnCall);
    EXPECT_EQ(CookieSent(), "sid=1; Path=/; HttpOnly");

    Server.Reply = ScriptedServer::Http("{}");
    Send("Velora-login");
    Send();
    EXPECT_EQ(CookieSent(), "");
}

TEST_F(Request, WaitsFiftySecondsForItsCallerEvenAcrossLevels)
{
    const std::shared_ptr<NetRequest> Late = CompleteUnheard();
    Advance(10);
    ReloadLevel();
    Advance(38);
    EXPECT_EQ(Successes, 0);
    EXPECT_THAT(CodesOf(Late), ElementsAre(0));
    EXPECT_EQ(Successes, 1);

    const std::shared_ptr<NetRequest> TooLate = CompleteUnheard();
    Advance(50);
    EXPECT_THAT(CodesOf(TooLate), ElementsAre());
    EXPECT_EQ(Late.use_count() + TooLate.use_count(), 2);
}

TEST_F(Request, AServerThatWouldBeSpokenToInTheClearIsRefused)
{
    Config::SaveObject("Settings", {{"ServerBaseUrl", "http://studio.example/"}});
    Net.emplace();
    EXPECT_FALSE(Net->IsLocalService());
    EXPECT_THAT(CodesOf(Net->NewRequest("Velora-login")), ElementsAre(-1));
}

TEST_F(Request, AFormIsWrittenByteForByteAndNoNameBreaksOutOfItsHeader)
{
    const QString Path = Paths::ProjectDir() + "/a\"\r\n.txt";
    Files::Write(Path, "text");
    const NetFormParts Parts{NetFormPart::Create("k\"\n", "值"), NetFormPart::Create("empty", ""),
                             NetFormPart::Create("files", "filename=\"b\"\r\n.png\"", "image/png", {"\0B", 2}),
                             NetFormPart::Create("doc", Path, "text/plain")};
    Await(Net->NewFormRequest("Velora-upload", {}, Parts)->OnCall);

    ScriptedServer::FRequest& Form = Server.Requests.at(0);
    const QString Type = Form.Headers["Content-Type"];
    EXPECT_THAT(Type.toStdString(), testing::MatchesRegex("multipart/form-data; boundary =-----?[0-9]+"));
    EXPECT_EQ(Form.Body.replace(Type.section('=', 1).toUtf8(), "b").replace('\0', '0'),
              "\r\n--b\r\nContent-Disposition: form-data;name=\"k%22%0A\";\r\n\r\n值"
              "\r\n--b\r\nContent-Disposition: form-data;name=\"empty\";\r\n\r\n"
              "\r\n--b\r\nContent-Disposition: form-data;name=\"files\";filename=\"b%22%0D%0A.png\"\r\n"
              "Content-Type: image/png\r\n\r\n0B"
              "\r\n--b\r\nContent-Disposition: form-data;name=\"doc\";filename=\"a%22%0D%0A.txt\"\r\n"
              "Content-Type: text/plain\r\n\r\ntext"
              "\r\n--b--\r\n");

    QFile::remove(Path);
    EXPECT_THAT(CodesOf(Net->NewFormRequest("Velora-upload", {}, Parts)), ElementsAre(-1));
}

} // namespace
