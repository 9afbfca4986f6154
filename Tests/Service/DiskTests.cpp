#include "Tests/Service/Support/ServiceFixture.h"
#include "Tests/Support/SmallDisk.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImage>

namespace {

std::string Png()
{
    QImage Image(64, 64, QImage::Format_RGB32);
    Image.fill(Qt::blue);
    QBuffer Buffer;
    Image.save(&Buffer, "png");
    return Buffer.data().toStdString();
}

Json UploadLogo(const ServiceClient& Client)
{
    return Client.PostForm("/Velora-logoUpload", {{"files", Png(), "logo.png"}}).Envelope();
}

// Files below the folder that are empty or were left half made.
QStringList Unfinished(const QString& Folder)
{
    QStringList Found;
    for (QDirIterator File(Folder, QDir::Files, QDirIterator::Subdirectories); File.hasNext();)
        if (File.next(); File.fileInfo().size() == 0 || File.fileName().contains(".new-"))
            Found << File.filePath();
    return Found;
}

} // namespace

// On a full disk the service once answered 0 to every picture upload and kept each as an empty file.
TEST(ServiceOnAFullDisk, RefusesWhatDoesNotFitKeepsNothingHalfWrittenAndLosesNothingItAcknowledged)
{
    const SmallDisk Disk(8 << 20);
    if (!Disk.IsMounted())
        GTEST_SKIP() << "no right to mount a file system";
    const QString DataDir = Disk.Path() + "/Data";
    std::vector<Json> Acknowledged;
    {
        const ServiceProcess Service(DataDir);
        ServiceClient Ann{Service.GetOrigin()};
        ASSERT_THAT(Ann.SignIn("ann"), Succeeds());
        ASSERT_THAT(UploadLogo(Ann), Succeeds());
        Disk.Fill();

        for (int Upload = 0; Upload < 5; ++Upload)
            EXPECT_THAT(UploadLogo(Ann), FailsWith(500)) << Upload;
        for (int Save = 0; Save < 3; ++Save)
            if (const Json Reply = Ann.Call("fileCreate", NewSolution("a", "1", std::string(200'000, 'a')));
                Reply["err_code"] == 0)
                Acknowledged.push_back(Reply["files"]["file_id"]);
            else
                EXPECT_THAT(Reply, FailsWith(500));
        EXPECT_THAT(Unfinished(DataDir), IsEmpty());

        Disk.Free();
        EXPECT_THAT(UploadLogo(Ann), Succeeds());
        EXPECT_THAT(Ann.Call("fileCreate", NewSolution("b")), Succeeds());
    }
    const ServiceProcess Restarted(DataDir);
    ServiceClient Ann{Restarted.GetOrigin()};
    ASSERT_THAT(Ann.SignIn("ann"), Succeeds());
    for (const Json& Id : Acknowledged)
        EXPECT_THAT(Ann.Call("fileDetail", {{"file_id", Id}}), Succeeds());
}
