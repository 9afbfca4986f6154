#include "Platform/Core/Config.h"
#include "Platform/Core/Paths.h"
#include "Platform/Net/HttpClient.h"
#include "Tests/Support/Printers.h"

#include <QFile>
#include <QProcess>

#include <httplib.h>

#include <future>

namespace {

FHttpResponse Get(FHttpRequest Request)
{
    std::promise<FHttpResponse> Reply;
    HttpClient Client(1);
    Client.Start(std::move(Request), [&](FHttpResponse Response) { Reply.set_value(std::move(Response)); });
    return Reply.get_future().get();
}

FHttpResponse Get(const QString& Url)
{
    return Get({.Url = Url});
}

TEST(Http, TrustsAPrivateServerOnlyThroughItsCertificateAndUnderItsName)
{
    const QString Certificate = Paths::ProjectDir() + "/cert.pem";
    const QString Key = Paths::ProjectDir() + "/key.pem";
    ASSERT_EQ(
        QProcess::execute("openssl", {"req", "-x509", "-newkey", "ed25519", "-nodes", "-subj", "/CN=studio", "-addext",
                                      "subjectAltName=IP:127.0.0.1", "-keyout", Key, "-out", Certificate}),
        0);
    httplib::SSLServer Server(qPrintable(Certificate), qPrintable(Key));
    Server.Get("/hello", [](const auto&, httplib::Response& Reply) { Reply.set_content("hi", "text/plain"); });
    const int Port = Server.bind_to_any_port("127.0.0.1");
    const std::jthread Serving([&] { Server.listen_after_bind(); });
    const auto Address = [&](const char* Host) { return QString("https://%1:%2/hello").arg(Host).arg(Port); };

    EXPECT_FALSE(Get(Address("127.0.0.1")).bComplete);
    Config::SaveObject("Settings", {{"CertificateFile", Certificate}});
    EXPECT_EQ(Get(Address("127.0.0.1")).Body, "hi");
    EXPECT_FALSE(Get(Address("localhost")).bComplete);
    Server.stop();
}

TEST(Http, KnowsWhatLiesBelowABaseAddress)
{
    const QString Base = "https://studio.example/api/";
    EXPECT_TRUE(Http::IsBelow("https://STUDIO.example/api/Velora-login", Base));
    for (const char* Outside :
         {"http://studio.example/api/x", "https://studio.example:8443/api/x", "https://studio.example/apix/y",
          "https://studio.example/api/../x", "https://studio.example/api/%2E%2E/x",
          "https://studio.example.evil.example/api/x", "https://studio.example@evil.example/api/x", "api/x"})
        EXPECT_FALSE(Http::IsBelow(Outside, Base)) << Outside;
}

TEST(Http, AReplyPastTheLimitOfItsKindFailsAndLeavesNothing)
{
    constexpr qint64 Limit = 1 << 20;
    httplib::Server Server;
    Server.Get("/long", [](const auto&, httplib::Response& Reply) {
        Reply.set_content(std::string(Limit + 1, 'x'), "application/json");
    });
    Server.Get("/fits", [](const auto&, httplib::Response& Reply) {
        Reply.set_content(std::string(Limit, 'x'), "application/json");
    });
    // Undeclared, and without end.
    Server.Get("/endless", [](const auto&, httplib::Response& Reply) {
        Reply.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink& Sink) {
            const std::string Chunk(64 << 10, ' ');
            return Sink.write(Chunk.data(), Chunk.size());
        });
    });
    const int Port = Server.bind_to_any_port("127.0.0.1");
    const std::jthread Serving([&] { Server.listen_after_bind(); });
    const auto Address = [&](const char* Path) { return QString("http://127.0.0.1:%1%2").arg(Port).arg(Path); };

    EXPECT_EQ(Get({.Url = Address("/fits"), .MostBodyBytes = Limit}).Body.size(), Limit);
    for (const char* Path : {"/long", "/endless"}) {
        const FHttpResponse Reply = Get({.Url = Address(Path), .MostBodyBytes = Limit});
        EXPECT_FALSE(Reply.bComplete) << Path;
        EXPECT_LE(Reply.Body.size(), Limit) << Path;
    }
    const QString Saved = Paths::ProjectDir() + "/download.bin";
    EXPECT_FALSE(Get({.Url = Address("/endless"), .SaveFile = Saved, .MostBodyBytes = Limit}).bComplete);
    EXPECT_FALSE(QFile::exists(Saved));
    Server.stop();
}

} // namespace
