#include "Platform/Signing/UrlSigning.h"
#include "Service/Store/FileStore.h"
#include "Service/Store/UploadPolicy.h"
#include "Tests/Service/Support/ServiceFixture.h"

#include <QBuffer>
#include <QUrl>
#include <QtEndian>

namespace {

std::string EncodePicture(QSize Size, const char* Format)
{
    QImage Image(Size, QImage::Format_RGB32);
    Image.fill(Qt::red);
    QBuffer Buffer;
    Image.save(&Buffer, Format);
    return Buffer.data().toStdString();
}

// The 54 bytes of a BMP's headers that claim a picture of 24 bits a pixel, and none of its pixels.
std::string BmpHeaderOnly(qint32 Width, qint32 Height)
{
    QByteArray Header(54, '\0');
    const auto Put = [&](int At, qint32 Value) { qToLittleEndian(Value, Header.data() + At); };
    Header[0] = 'B';
    Header[1] = 'M';
    Put(2, 54);
    Put(10, 54);
    Put(14, 40);
    Put(18, Width);
    Put(22, Height);
    qToLittleEndian<quint16>(1, Header.data() + 26);
    qToLittleEndian<quint16>(24, Header.data() + 28);
    return Header.toStdString();
}

class ServiceFiles : public ServiceFixture {
protected:
    FRawReply Download(const Json& Path) const { return Visitor.Get('/' + Path.get<std::string>()); }
    QSize PictureSize(const Json& Path) const { return QImage::fromData(QByteArrayView(Download(Path).Body)).size(); }

    Json UploadImage(const Json& FolderId, const std::string& Bytes, const std::string& FileName) const
    {
        return Ann
            .PostForm("/Velora-imageUpload",
                      {{"dir_id", FolderId}, {"compress", "2000"}, {"thumb", "[100]"}, {"files", Bytes, FileName}})
            .Envelope();
    }

    int PutObject(const FUploadPolicy& Policy, const std::string& Name) const
    {
        return Visitor
            .PostForm("/ObjectStore", {{"accessid", Policy.AccessId},
                                       {"policy", Policy.Policy},
                                       {"signature", Policy.Signature},
                                       {"key", Name},
                                       {"file", "{}", "any"}})
            .Status;
    }
};

} // namespace

TEST_F(ServiceFiles, ALogoKeepsItsBytesUnderANewNameWithItsTrueExtension)
{
    const std::string Png = EncodePicture({128, 128}, "png");
    const auto Upload = [&](const std::string& Bytes) {
        return Ann.PostForm("/Velora-logoUpload", {{"files", Bytes, "../../logo.jpg"}}).Envelope();
    };
    const std::string Path = Upload(Png).at("images").at("path");
    EXPECT_THAT(Path, testing::MatchesRegex("CAD/[0-9A-F]{32}\\.png"));
    EXPECT_EQ(Download(Path).Body, Png);
    EXPECT_NE(Upload(Png)["images"]["path"], Path);

    EXPECT_THAT(Upload("<svg xmlns='http://www.w3.org/2000/svg' width='1' height='1'/>"), FailsWith(400));
    EXPECT_THAT(Upload(Png.substr(0, Png.size() / 2)), FailsWith(400));
    const std::string CutShort = "\r\n--b\r\nContent-Disposition: form-data;name=\"files\";\r\n\r\n" + Png;
    EXPECT_THAT(Ann.Post("/Velora-logoUpload", CutShort, "multipart/form-data; boundary =b").Envelope(),
                FailsWith(400));
}

TEST_F(ServiceFiles, AnImageIsScaledDownGetsAThumbnailAndIsListedUnderItsFileName)
{
    EXPECT_THAT(UploadImage("3", EncodePicture({3000, 1500}, "jpeg"), "橡木 %22a%22;.JPG"), Succeeds());
    EXPECT_THAT(UploadImage("3", "no picture", "b.png"), FailsWith(400));
    const Json TooLarge = UploadImage("3", BmpHeaderOnly(16000, 16000), "d.png");
    EXPECT_THAT(TooLarge, FailsWith(400));
    EXPECT_EQ(TooLarge.value("err_msg", ""), "上传的图片有 16000 x 16000 像素，最多只能有 8192 x 8192 像素");
    EXPECT_THAT(UploadImage("1", EncodePicture({4, 4}, "png"), "c.png"), FailsWith(404));

    Json Images = Ann.Call("imageList", PageOf("3")).at("images");
    ASSERT_THAT(Column(Images, "name"), ElementsAre("橡木 \"a\";.JPG"));
    EXPECT_EQ(PictureSize(Images[0]["path"]), QSize(2000, 1000));
    EXPECT_EQ(PictureSize(Images[0]["thumbs"]["100"]["path"]), QSize(100, 50));
    EXPECT_EQ(Images[0]["size"], Download(Images[0]["path"]).Body.size());
    EXPECT_EQ(QDir(DataDir + "/Files/CAD").entryList(QDir::Files).size(), 2);

    // Solutions that use the picture keep it.
    EXPECT_THAT(Ann.Call("imageDelete", {{"image_ids", {Images[0]["image_id"]}}}), Succeeds());
    EXPECT_EQ(Download(Images[0]["path"]).Status, 200);
}

TEST_F(ServiceFiles, PacksNeedAFreshSignatureAndNoPathLeavesTheFileFolder)
{
    const QString Folder = "Paks/paks_cooked2/ue_resource/Content/基础 材质/";
    const std::string Pack(700'000, 'p');
    const FileStore Store(DataDir);
    ASSERT_TRUE(Store.Write(Folder + "a.pak", Pack) && Store.Write(Folder + "a.uimp", "") &&
                Store.Write(Folder + "a.json", "{}"));
    const QString Base = QUrl::toPercentEncoding(Folder, "/");
    const auto Signed = [](const QString& Path, const QString& Key, int Age) {
        return Path + "?auth_key=" + UrlSigning::MakeAuthKey(Path, Key, QDateTime::currentSecsSinceEpoch() - Age);
    };
    const QString Key = UrlSigning::GetKey();

    EXPECT_TRUE(Download(Signed(Base + "a.pak", Key, 0)).Body == Pack);
    EXPECT_EQ(Download(Base + "a.uimp").Status, 200);
    EXPECT_EQ(Download(u'/' + Base + "a.json").Body, "{}");

    const std::vector<std::pair<QString, int>> Refused{
        {Base + "a.pak", 403},
        {Base + "a.pa%6B/", 403},
        {Signed(Base + "a.pak", "forged", 0), 403},
        {Signed(Base + "a.pak", Key, 700), 403},
        {Signed(Base + "b.pak", Key, 0), 404},
        {Base + "a.pak%00.json", 404},
        {Base + "b.json", 404},
        {Base, 404},
        {"", 404},
        {"../Service.db", 404},
        {"Paks/%2E%2E%2F%2E%2E%2FService.db", 404},
    };
    for (const auto& [Path, Status] : Refused) {
        const FRawReply Reply = Download(Path);
        EXPECT_EQ(Reply.Status, Status) << Path.toStdString();
        EXPECT_THAT(Reply.Envelope(), FailsWith(Status));
    }
}

TEST_F(ServiceFiles, AnUploadPolicyAdmitsOnlyTheFilesOfItsPanorama)
{
    const Json Grant = Ann.Get("/Velora-ossUpSign").Envelope();
    const std::string Id = Grant.at("pano_id");
    const std::string OtherId = Ann.Get("/Velora-ossUpSign").Envelope().at("pano_id");
    const FUploadPolicy Policy{Grant["sign"]["accessid"], Grant["sign"]["policy"], Grant["sign"]["signature"]};
    FUploadPolicy Expired;
    EditRecords([&](Transaction& Db) { Expired = UploadPolicy::Issue(Db, AnnsId, Id, 0); });
    const Json Registration{{"pano_id", Id}, {"name", "客厅"}, {"comments", ""}, {"view_mode", "1"}, {"file_id", ""}};

    EXPECT_EQ(PutObject(Expired, Id + "/gallery.json"), 403);
    EXPECT_EQ(PutObject({Policy.AccessId, OtherId + "-9999999999", Policy.Signature}, OtherId + "/gallery.json"), 403);
    for (const std::string& Name : {OtherId + "/gallery.json", Id + "/../x/gallery.json", Id + "/0/page.html"})
        EXPECT_EQ(PutObject(Policy, Name), 403) << Name;
    EXPECT_FALSE(QDir(DataDir + "/Files").exists());
    EXPECT_THAT(Ann.Call("panoUpload", Registration), FailsWith(404));

    for (const char* Name : {"/0/cover.webp", "/12/NegZ_Front.webp", "/gallery.json"})
        EXPECT_EQ(PutObject(Policy, Id + Name), 200);
    EXPECT_THAT(SignedIn("bob").Call("panoUpload", Registration), FailsWith(404));
    const std::string Url = Ann.Call("panoUpload", Registration).at("url");
    ASSERT_THAT(Url, testing::StartsWith(Service.GetOrigin()));
    // The address opens a page whose viewer and files all come from this service.
    const FRawReply Page = Visitor.Get(Url.substr(Service.GetOrigin().size()));
    EXPECT_EQ(Page.Status, 200);
    EXPECT_THAT(Page.Body, testing::HasSubstr("data-files=\"/Panoramas/" + Id + "/\""));
    EXPECT_THAT(Page.Body, testing::Not(testing::HasSubstr("http")));
    for (const std::string& Path : std::vector<std::string>{"/Viewer/panoramaViewer.js", "/Viewer/panoramaViewer.css",
                                                            "/Panoramas/" + Id + "/gallery.json"})
        EXPECT_EQ(Visitor.Get(Path).Status, 200) << Path;
    for (const char* Path : {"/Viewer/../Service.db", "/Panorama/a%2F..", "/Viewer/other.js"})
        EXPECT_EQ(Visitor.Get(Path).Status, 404) << Path;
}
