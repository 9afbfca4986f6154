#include "Module/Photo/PhotoTask.h"
#include "Plugins/PanoramicCaptureExtend/PanoramaExecutor.h"
#include "Plugins/PanoramicCaptureExtend/PanoramaGalleryFile.h"
#include "Tests/Support/ServiceFixture/ServiceFixture.h"

#include <QDir>

namespace {

const QByteArray Signed = R"({"err_code":0,"pano_id":"P9","sign":{"accessid":"id","policy":"p","signature":"s",)"
                          R"("host":"http://store/"}})";

// A panorama task against a scripted service, with the script's uploads in the test's hands.
class PanoramaTask : public ServiceFixture {
protected:
    PanoramaTask()
    {
        Task.SendUpload = [this](const FPhotoUploadPanoramaList& Record) {
            Handed.push_back(Record);
            return true;
        };
    }

    void Start(const QByteArray& SignReply)
    {
        Server.Answer = [=](const ScriptedServer::FRequest& Request) {
            if (Request.Target.contains("ossUpSign"))
                return ScriptedServer::Http(SignReply);
            return ScriptedServer::Http(R"({"err_code":0,"url":"http://pages/Panorama/P9"})");
        };
        Task.StartPanorama({{0, "客厅", {0, 0, 100}, {}}, {2, "卧室", {300, 0, 100}, {0, 90, 0}}},
                           {.Name = "", .Note = "n", .ResolutionType = 3, .ParallelNumber = 1});
        WaitUntil(
            [&] { return (!Reports.empty() && Reports.back().first != 0) || Task.GetExecutor()->HasExecutingTask(); });
    }

    FPhotoUploadPanoramaList Uploaded(int CutId, bool bStored, const QString& Message = {}) const
    {
        return {.PanID = "P9", .CutID = CutId, .bUploadRes = bStored, .UploadMessage = Message};
    }

    std::vector<std::pair<float, QString>> Reports;
    std::vector<FPhotoUploadPanoramaList> Handed;
    UPhotoTask Task{World.get(), [this](float Progress, const QString& Text) { Reports.emplace_back(Progress, Text); }};
};

TEST_F(PanoramaTask, ASignatureWithoutItsPartsOrWithAnIdThatNamesNoFolderFailsBeforeTheCapture)
{
    for (const QByteArray& Reply :
         {QByteArray(R"({"err_code":0,"pano_id":"P9"})"), QByteArray(R"({"err_code":0,"pano_id":"..","sign":{}})"),
          QByteArray(R"({"err_code":0,"sign":{}})"), QByteArray(R"({"err_code":5})")}) {
        Reports.clear();
        Start(Reply);
        ASSERT_FALSE(Reports.empty());
        EXPECT_EQ(Reports.front(), std::pair(0.0f, QString("P")));
        EXPECT_EQ(Reports.back(), std::pair(-2.0f, QString("-1"))) << Reply.toStdString();
        EXPECT_FALSE(Task.IsRunning());
        EXPECT_FALSE(Task.GetExecutor()->HasExecutingTask());
    }
}

TEST_F(PanoramaTask, AFailedViewFailsThePanoramaOnceTheLastViewHasReported)
{
    Start(Signed);
    ASSERT_TRUE(Task.IsRunning());
    EXPECT_EQ(Task.GetExecutor()->GetPanoramaCubemapFaceSize(), 2880);
    Task.UploadPanoramaFileOver(Uploaded(0, false, "lost"));
    EXPECT_TRUE(Task.IsRunning());
    Task.UploadPanoramaFileOver(Uploaded(2, true));
    EXPECT_EQ(Reports.back(), std::pair(-2.0f, QString("-2")));
    EXPECT_FALSE(Task.IsRunning());
    EXPECT_TRUE(Handed.empty());
}

TEST_F(PanoramaTask, StoredViewsAreFollowedByTheGalleryAndARegistrationUnderTheIdAsName)
{
    Start(Signed);
    Task.UploadPanoramaFileOver(Uploaded(2, true));
    EXPECT_TRUE(Handed.empty());
    Task.UploadPanoramaFileOver(Uploaded(0, true));
    ASSERT_EQ(Handed.size(), 1u);
    const FPhotoUploadPanoramaList& Gallery = Handed.back();
    EXPECT_EQ(Gallery.CutID, -1);
    EXPECT_EQ(Gallery.UploadNameList, std::vector<QString>{"gallery"});
    EXPECT_EQ(Gallery.FileType, ".json");
    EXPECT_EQ(Gallery.LocalBasePath, PanoramaGalleryFile::FolderOf("P9"));
    EXPECT_EQ(Gallery.Sign_Host, "http://store/");
    ASSERT_TRUE(QDir(Gallery.LocalBasePath).exists("gallery.json"));

    FPhotoUploadPanoramaList Stored = Gallery;
    Stored.bUploadRes = true;
    Task.UploadPanoramaFileOver(Stored);
    WaitUntil([&] { return Reports.back().first == -1; });
    EXPECT_EQ(Reports.back().second, "http://pages/Panorama/P9");
    const ScriptedServer::FRequest& Registration = Server.Requests.back();
    EXPECT_TRUE(Registration.Target.endsWith("Velora-panoUpload"));
    EXPECT_EQ(Registration.Body, R"({"pano_id":"P9","name":"P9","comments":"n","view_mode":"1","file_id":""})");
    // The local copy of this panorama is gone, and the task is ready for the next.
    EXPECT_FALSE(QDir(PanoramaGalleryFile::FolderOf("P9")).exists());
    EXPECT_FALSE(Task.IsRunning());
}

TEST_F(PanoramaTask, AGalleryThatCannotBeWrittenFailsWithItsOwnCode)
{
    Start(Signed);
    // A file stands where the panorama's folder would go.
    QDir().mkpath(QFileInfo(PanoramaGalleryFile::FolderOf("P9")).absolutePath());
    QFile Blocker(PanoramaGalleryFile::FolderOf("P9"));
    ASSERT_TRUE(Blocker.open(QIODevice::WriteOnly));
    Blocker.close();
    Task.UploadPanoramaFileOver(Uploaded(0, true));
    Task.UploadPanoramaFileOver(Uploaded(2, true));
    EXPECT_EQ(Reports.back(), std::pair(-2.0f, QString("-3")));
    EXPECT_TRUE(Handed.empty());
    EXPECT_TRUE(QFileInfo(PanoramaGalleryFile::FolderOf("P9")).isFile());
}

} // namespace
