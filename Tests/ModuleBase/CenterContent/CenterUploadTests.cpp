#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Net/NetForm.h"
#include "Platform/Core/Files.h"
#include "Tests/Support/ServiceFixture/CenterFixture.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

namespace {

struct CenterUpload : CenterFixture {
    CenterUpload()
    {
        Elements = World->SpawnActor<AActor>()->CreateComponent<UElementModule>();
        Elements->RegisterComponent();
        Center().OnUploadImage.Bind(this, [this](const QString& Message) { Messages.push_back(Message); });
        Center().OnCreateMaterial.Bind(this, [this](bool bCreated) { Created.push_back(bCreated); });
        Server.Requests.clear();
    }

    QString Picture(const QString& Name) const
    {
        QString Path = Folder.filePath(Name);
        QImage(4, 4, QImage::Format_ARGB32).save(Path, "PNG");
        return Path;
    }

    static QImage Decode(const QByteArray& Png) { return QImage::fromData(Png, "PNG"); }

    // The value of a text part of a form body, or of the file name of its file part.
    static QString Part(const QByteArray& Body, const QByteArray& Name)
    {
        const qsizetype At = Body.indexOf("name=\"" + Name + "\"");
        if (At < 0)
            return "<missing>";
        const qsizetype Start = Body.indexOf("\r\n\r\n", At) + 4;
        return QString::fromUtf8(Body.mid(Start, Body.indexOf("\r\n", Start) - Start));
    }

    static QString ContentType(const QByteArray& Body)
    {
        const qsizetype At = Body.indexOf("Content-Type: ", Body.indexOf("name=\"files\""));
        return QString::fromUtf8(Body.mid(At + 14, Body.indexOf("\r\n", At) - At - 14));
    }

    void Serve(std::vector<QByteArray> Replies)
    {
        Server.Answer = [this, Replies = std::move(Replies)](const ScriptedServer::FRequest&) {
            const std::size_t Index = std::min(Server.Requests.size(), Replies.size()) - 1;
            return ScriptedServer::Http(Replies[Index]);
        };
    }

    UElementModule* Elements = nullptr;
    QTemporaryDir Folder;
    std::vector<QString> Messages;
    std::vector<bool> Created;
};

TEST_F(CenterUpload, PicturesGoOneByOneAndTheQueueHearsOnceWhenItIsEmpty)
{
    Serve({R"({"err_code":0})"});
    const QString First = Picture("one.png");
    const QString Second = Picture("photo.JPG");
    const QString Third = Picture("plain");
    Center().UploadImages("", {First});
    // The same folder by another case joins the list that is waiting.
    Center().UploadImages("d7", {Second});
    Center().UploadImages("D7", {Third});
    WaitUntil([&] { return !Messages.empty() && Server.Requests.size() >= 3; });
    Advance(0.5f);

    ASSERT_EQ(Server.Requests.size(), 3U);
    const QByteArray& Root = Server.Requests[0].Body;
    EXPECT_EQ(Part(Root, "dir_id"), "3");
    EXPECT_EQ(Part(Root, "compress"), "2000");
    EXPECT_EQ(Part(Root, "thumb"), "[100]");
    EXPECT_EQ(ContentType(Root), "image/png");
    EXPECT_EQ(Part(Server.Requests[1].Body, "dir_id"), "d7");
    EXPECT_EQ(ContentType(Server.Requests[1].Body), "image/JPG");
    EXPECT_EQ(ContentType(Server.Requests[2].Body), "image/");
    // Each call started a chain, and only the chain that found the queue empty spoke.
    EXPECT_THAT(Messages, testing::Each(QString()));
    EXPECT_TRUE(Center().UploadImageMap.empty());
}

TEST_F(CenterUpload, AFailedUploadSpeaksAndLeavesTheRestForTheNextCall)
{
    Serve({R"({"err_code":400})", R"({"err_code":0})"});
    Center().UploadImages("5", {Picture("a.png"), Picture("b.png")});
    WaitUntil([&] { return !Messages.empty(); });
    // A failure without words from the server must not read as success.
    ASSERT_EQ(Messages.size(), 1U);
    EXPECT_FALSE(Messages[0].isEmpty());
    ASSERT_EQ(Center().UploadImageMap.size(), 1U);

    Center().UploadImages("6", {});
    WaitUntil([&] { return Messages.size() == 2; });
    EXPECT_TRUE(Messages[1].isEmpty());
    EXPECT_EQ(Part(Server.Requests.back().Body, "dir_id"), "5");
    EXPECT_TRUE(Center().UploadImageMap.empty());

    // Nothing queued and nothing given: nothing sent.
    const std::size_t Sent = Server.Requests.size();
    Center().UploadImages("7", {});
    Advance(0.5f);
    EXPECT_EQ(Server.Requests.size(), Sent);
}

TEST_F(CenterUpload, ALogoIsTheCentreOfTheIconOrAPlainSquareOfTheColour)
{
    const QImage Plain = Decode(Center().GetRuleIconData("", {.B = 0, .G = 128, .R = 255, .A = 255}));
    ASSERT_EQ(Plain.size(), QSize(128, 128));
    EXPECT_EQ(Plain.pixelColor(64, 64), QColor(255, 128, 0));

    // A picture of 400 by 200 keeps its middle square: red left and right of it are cut away.
    const QString Cache = Saves.GetFilePath(EFileKind::ResourceFolder);
    QDir().mkpath(Cache + "/CAD");
    QImage Wide(400, 200, QImage::Format_ARGB32);
    Wide.fill(Qt::red);
    for (int X = 100; X < 300; ++X)
        for (int Y = 0; Y < 200; ++Y)
            Wide.setPixelColor(X, Y, Qt::blue);
    ASSERT_TRUE(Wide.save(Cache + "/CAD/wide.png"));
    const QImage Logo = Decode(Center().GetRuleIconData("CAD/wide.png", {}));
    ASSERT_EQ(Logo.size(), QSize(128, 128));
    EXPECT_EQ(Logo.pixelColor(2, 64), QColor(Qt::blue));
    EXPECT_EQ(Logo.pixelColor(125, 64), QColor(Qt::blue));

    // An address that climbs out of the cache reads no file from elsewhere.
    const QString Outside = Picture("outside.png");
    EXPECT_TRUE(Center().GetRuleIconData("../../../../../../../../../../" + Outside, {}).isEmpty());
    EXPECT_TRUE(Center().GetRuleIconData("CAD/missing.png", {}).isEmpty());
}

TEST_F(CenterUpload, AMaterialIsSavedWithItsUploadedLogoAndAReplyWithoutOneSavesNothing)
{
    Elements->MaterialMap[3] =
        std::make_shared<UElementMaterialObject>(3, FElementMaterialInfo{.Name = "橡木 <b>", .Color = {1.5f, 0, 0}});
    Elements->MaterialMap[4] =
        std::make_shared<UElementMaterialObject>(4, FElementMaterialInfo{.Name = "石", .Icon = "cad/stone.png"});

    Serve({R"({"err_code":0,"images":{"path":"CAD/logo.png"}})", R"({"err_code":0})"});
    Center().CreateMyMaterial(3, "{\"m\":1}");
    WaitUntil([&] { return !Created.empty(); });
    ASSERT_EQ(Server.Requests.size(), 2U);
    EXPECT_TRUE(Server.Requests[0].Target.contains("Velora-logoUpload"));
    EXPECT_EQ(LastBody(), Json::parse(R"({"dir_id":"2","name":"橡木 <b>","logo":"CAD/logo.png","file":"{\"m\":1}",
                                           "zip_type":"gzip"})"));
    EXPECT_EQ(Created, std::vector{true});

    // A server path is the logo itself.
    Serve({R"({"err_code":500,"err_msg":"满了"})"});
    Center().CreateMyMaterial(4, "{}");
    WaitUntil([&] { return Created.size() == 2; });
    EXPECT_EQ(Created.back(), false);
    EXPECT_EQ(JsonUtil::FindString(LastBody(), "logo"), "cad/stone.png");

    Server.Requests.clear();
    Serve({R"({"err_code":0})"});
    Center().CreateMyMaterial(3, "{}");
    WaitUntil([&] { return Created.size() == 3; });
    EXPECT_EQ(Created.back(), false);
    EXPECT_EQ(Server.Requests.size(), 1U) << "no material without its logo";

    // An unknown material sends nothing and says nothing.
    Center().CreateMyMaterial(99, "{}");
    Advance(0.5f);
    EXPECT_EQ(Server.Requests.size(), 1U);
    EXPECT_EQ(Created.size(), 3U);
}

} // namespace
