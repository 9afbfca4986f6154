#include "Tests/Service/Support/ServiceFixture.h"
#include "Tests/Support/SmallDisk.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImage>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

std::string Png()
{
    QImage Image(64, 64, QImage::Format_RGB32);
    Image.fill(Qt::blue);
    QBuffer Buffer;
    Image.save(&Buffer, "png");
    return Buffer.data().toStdString();
}

// Noise, so that it does not compress: its bytes and its thumbnail's are both many pages long.
std::string NoisyPng(int Side)
{
    QImage Image(Side, Side, QImage::Format_RGB32);
    for (int Y = 0; Y < Side; ++Y)
        for (int X = 0; X < Side; ++X)
            Image.setPixel(X, Y, static_cast<QRgb>((X * 2654435761U) ^ (Y * 40503U) ^ (X * Y * 2246822519U)));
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

bool SetImmutable(const QString& Path, bool bImmutable)
{
    constexpr int ImmutableFlag = FS_IMMUTABLE_FL;
    const int File = open(QFile::encodeName(Path).constData(), O_RDONLY | O_CLOEXEC);
    int Flags = 0;
    bool bSet = File >= 0 && ioctl(File, FS_IOC_GETFLAGS, &Flags) == 0;
    Flags = bImmutable ? Flags | ImmutableFlag : Flags & ~ImmutableFlag;
    bSet = bSet && ioctl(File, FS_IOC_SETFLAGS, &Flags) == 0;
    if (File >= 0)
        close(File);
    return bSet;
}

// For as long as it lives, as an administrator's command would make it.
class ImmutableFile {
public:
    explicit ImmutableFile(QString InPath) : Path(std::move(InPath)), bSet(SetImmutable(Path, true)) {}
    ~ImmutableFile()
    {
        if (bSet)
            SetImmutable(Path, false);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;

    bool IsSet() const { return bSet; }

private:
    QString Path;
    bool bSet;
};

} // namespace

using ServiceDatabase = ServiceFixture;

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

        // The designer reads why.
        const std::string Full = "服务器的磁盘已满，未能写入，请腾出空间后重试";
        for (int Upload = 0; Upload < 5; ++Upload) {
            const Json Reply = UploadLogo(Ann);
            EXPECT_THAT(Reply, FailsWith(500)) << Upload;
            EXPECT_EQ(Reply.value("err_msg", ""), Full) << Upload;
        }
        for (int Save = 0; Save < 3; ++Save)
            if (const Json Reply = Ann.Call("fileCreate", NewSolution("a", "1", std::string(200'000, 'a')));
                Reply["err_code"] == 0) {
                Acknowledged.push_back(Reply["files"]["file_id"]);
            } else {
                EXPECT_THAT(Reply, FailsWith(500));
                EXPECT_EQ(Reply.value("err_msg", ""), Full) << Save;
            }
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

// With the picture written and no room for its thumbnail, or no room for either, an upload once failed but left a
// thumbnail behind for each try.
TEST(ServiceOnAFullDisk, KeepsNoFileOfAnUploadThatFailedWhicheverOfItsFilesDidNotFit)
{
    const SmallDisk Disk(16 << 20);
    if (!Disk.IsMounted())
        GTEST_SKIP() << "no right to mount a file system";
    const QString DataDir = Disk.Path() + "/Data";
    const ServiceProcess Service(DataDir);
    ServiceClient Ann{Service.GetOrigin()};
    ASSERT_THAT(Ann.SignIn("ann"), Succeeds());
    ASSERT_THAT(UploadLogo(Ann), Succeeds());
    const QDir Pictures(DataDir + "/Files/CAD");
    const QStringList Before = Pictures.entryList(QDir::Files);

    const std::string Picture = NoisyPng(700);
    constexpr qint64 Page = 4096;
    const qint64 PicturePages = (static_cast<qint64>(Picture.size()) + Page - 1) / Page * Page;
    const std::vector<std::pair<const char*, qint64>> Cases{{"room for nothing", 0},
                                                            {"room for the picture alone", PicturePages + Page}};
    for (const auto& [Name, Room] : Cases) {
        Disk.Leave(Room);
        for (int Try = 0; Try < 3; ++Try)
            EXPECT_THAT(Ann.PostForm("/Velora-imageUpload", {{"dir_id", "3"}, {"files", Picture, "a.png"}}).Envelope(),
                        FailsWith(500))
                << Name;
        Disk.Free();
        EXPECT_EQ(Pictures.entryList(QDir::Files), Before) << Name;
        EXPECT_THAT(Unfinished(DataDir), IsEmpty()) << Name;
        EXPECT_THAT(Ann.Call("imageList", PageOf("3"))["images"], IsEmpty()) << Name;
    }
    EXPECT_THAT(Ann.PostForm("/Velora-imageUpload", {{"dir_id", "3"}, {"files", Picture, "a.png"}}).Envelope(),
                Succeeds());
    EXPECT_EQ(Pictures.entryList(QDir::Files).size(), Before.size() + 2);
}

// A folder of pictures that could not be written once gave 500 with no word in the log.
TEST(ServiceFileWrites, LogWhichFileCouldNotBeWrittenAndWhy)
{
    const QTemporaryDir Scratch;
    const QString DataDir = Scratch.path() + "/Data";
    ServiceProcess Service(DataDir, {}, ServiceProcess::ELog::Kept);
    ServiceClient Ann{Service.GetOrigin()};
    ASSERT_THAT(Ann.SignIn("ann"), Succeeds());
    ASSERT_THAT(UploadLogo(Ann), Succeeds());
    const ImmutableFile Folder(DataDir + "/Files/CAD");
    if (!Folder.IsSet())
        GTEST_SKIP() << "no right to make a folder immutable here";
    EXPECT_THAT(UploadLogo(Ann), FailsWith(500));
    Service.closeWriteChannel();
    EXPECT_EQ(Service.WaitForExitCode(), 0);
    const std::string Log = Service.readAllStandardError().toStdString();
    EXPECT_THAT(Log, testing::HasSubstr((DataDir + "/Files/CAD/").toStdString()));
    EXPECT_THAT(Log, testing::HasSubstr("Operation not permitted"));
}

// Deleted while it ran, the database once went on taking saves that the next start did not find.
TEST(ServiceWithoutItsDatabase, RefusesEveryCallOnceTheFileItOpenedIsDeletedOrReplacedAndStaysUp)
{
    const auto Replace = [](const QString& File) {
        QFile::copy(File, File + ".copy");
        QFile::remove(File);
        QFile::rename(File + ".copy", File);
    };
    // What was done, and the file that the log must name.
    const std::vector<std::tuple<const char*, std::function<void(const QString&)>, const char*>> Cases{
        {"deleted",
         [](const QString& Db) {
             for (const char* Suffix : {"", "-wal", "-shm"})
                 QFile::remove(Db + Suffix);
         },
         "Service.db (deleted)"},
        {"replaced", [&](const QString& Db) { Replace(Db); }, "Service.db (replaced)"},
        {"index replaced", [&](const QString& Db) { Replace(Db + "-shm"); }, "Service.db-shm (replaced)"},
    };
    for (const auto& [Name, Damage, Named] : Cases) {
        const QTemporaryDir Scratch;
        const QString DataDir = Scratch.path() + "/Data";
        ServiceProcess Service(DataDir, {}, ServiceProcess::ELog::Kept);
        ServiceClient Ann{Service.GetOrigin()};
        ASSERT_THAT(Ann.SignIn("ann"), Succeeds()) << Name;
        ASSERT_THAT(Ann.Call("fileCreate", NewSolution("before")), Succeeds()) << Name;

        Damage(DataDir + "/Service.db");
        for (int Save = 0; Save < 3; ++Save)
            EXPECT_THAT(Ann.Call("fileCreate", NewSolution("after")), FailsWith(500)) << Name;
        EXPECT_THAT(Ann.Call("fileList", PageOf("1")), FailsWith(500)) << Name;
        EXPECT_THAT(Ann.Call("heart"), FailsWith(500)) << Name;
        EXPECT_EQ(Service.state(), QProcess::Running) << Name;
        Service.closeWriteChannel();
        EXPECT_EQ(Service.WaitForExitCode(), 0) << Name;
        const std::string Log = Service.readAllStandardError().toStdString();
        EXPECT_THAT(Log, testing::HasSubstr(Named)) << Name << '\n' << Log;
        if (std::string_view(Name) == "index replaced")
            EXPECT_THAT(Log, testing::Not(testing::HasSubstr("Service.db (replaced)"))) << Log;
    }
}

// A log index that could not be written once killed the service with SIGBUS at its next call, and at its exit.
TEST_F(ServiceDatabase, RefusesCallsWhileItCannotBeWrittenServesThemAgainAfterwardsAndExitsCleanly)
{
    const QString IndexPath = DataDir + "/Service.db-shm";
    {
        const ImmutableFile Index(IndexPath);
        if (!Index.IsSet())
            GTEST_SKIP() << "no right to make a file immutable here";
        for (int Save = 0; Save < 3; ++Save)
            EXPECT_THAT(Ann.Call("fileCreate", NewSolution("locked")), FailsWith(500));
        EXPECT_THAT(Ann.Call("fileList", PageOf("1")), FailsWith(500));
        EXPECT_EQ(Service.state(), QProcess::Running);
    }
    EXPECT_THAT(Ann.Call("fileCreate", NewSolution("free")), Succeeds());
    EXPECT_EQ(Ann.Call("fileList", PageOf("1"))["count"], 1);

    {
        const ImmutableFile Index(IndexPath);
        ASSERT_TRUE(Index.IsSet());
        Service.closeWriteChannel();
        EXPECT_EQ(Service.WaitForExitCode(), 0);
    }
    const ServiceProcess Restarted(DataDir);
    const ServiceClient Client{Restarted.GetOrigin(), Ann.Cookie};
    EXPECT_EQ(Client.Call("fileList", PageOf("1"))["count"], 1);
}
