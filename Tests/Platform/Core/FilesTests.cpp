#include "Platform/Core/Files.h"
#include "Tests/Support/SmallDisk.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray Good(1023, 'g');

class FilesOnAFullDisk : public testing::Test {
protected:
    ~FilesOnAFullDisk() override { Files::LimitSpaceForTests(std::nullopt); }

    // What lies in the folder besides the file, such as a temporary file that was left behind.
    QStringList Others() const
    {
        QStringList Names = QDir(Folder.path()).entryList(QDir::Files);
        Names.removeAll("Login");
        return Names;
    }

    QTemporaryDir Folder;
    const QString Path = Folder.path() + "/Login";
};

// A write on a full disk once replaced a good file with an empty one and called it a success.
TEST_F(FilesOnAFullDisk, AWriteThatDoesNotFitFailsAndLeavesTheOldFileWhole)
{
    const QByteArray Longer(4000, 'n');
    for (const std::int64_t Free : {0, 1, 1023, 3999}) {
        ASSERT_TRUE(Files::Write(Path, Good));
        Files::LimitSpaceForTests(Free);
        EXPECT_FALSE(Files::Write(Path, Longer)) << Free;
        EXPECT_EQ(Files::LastWriteFailure(), Files::EWriteFailure::NoSpace) << Free;
        Files::LimitSpaceForTests(std::nullopt);
        EXPECT_EQ(Files::Read(Path), Good) << Free;
        EXPECT_TRUE(Others().isEmpty()) << Free << Others().join(' ').toStdString();
    }
    Files::LimitSpaceForTests(Longer.size());
    EXPECT_TRUE(Files::Write(Path, Longer));
    EXPECT_EQ(Files::Read(Path), Longer);
}

TEST_F(FilesOnAFullDisk, AStreamBecomesTheFileOnlyWhenItIsCommittedWhole)
{
    ASSERT_TRUE(Files::Write(Path, Good));
    {
        Files::SaveStream Dropped(Path);
        EXPECT_TRUE(Dropped.Append("first half"));
    }
    EXPECT_EQ(Files::Read(Path), Good);

    Files::SaveStream Cut(Path);
    EXPECT_TRUE(Cut.Append("first half"));
    Files::LimitSpaceForTests(3);
    EXPECT_FALSE(Cut.Append("second half"));
    Files::LimitSpaceForTests(std::nullopt);
    EXPECT_FALSE(Cut.Append("more"));
    EXPECT_FALSE(Cut.Commit());
    EXPECT_EQ(Files::LastWriteFailure(), Files::EWriteFailure::NoSpace);
    EXPECT_EQ(Files::Read(Path), Good);
    EXPECT_TRUE(Others().isEmpty());

    Files::SaveStream Whole(Path, Files::EAccess::OwnerOnly);
    EXPECT_TRUE(Whole.Append("one, ") && Whole.Append("two"));
    EXPECT_TRUE(Whole.Commit());
    EXPECT_EQ(Files::Read(Path), "one, two");
    EXPECT_EQ(QFile::permissions(Path) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST(FilesOnARealDisk, AFullFileSystemRefusesTheWriteAndKeepsTheGoodFile)
{
    const SmallDisk Disk(64 * 1024);
    if (!Disk.IsMounted())
        GTEST_SKIP() << "no right to mount a file system";
    const QString Path = Disk.Path() + "/Config/Login";
    ASSERT_TRUE(Files::Write(Path, Good));
    Disk.Fill();

    EXPECT_FALSE(Files::Write(Path, QByteArray(20'000, 'n')));
    EXPECT_EQ(Files::LastWriteFailure(), Files::EWriteFailure::NoSpace);
    EXPECT_EQ(Files::Read(Path), Good);
    EXPECT_EQ(QDir(Disk.Path() + "/Config").entryList(QDir::Files), QStringList{"Login"});

    Disk.Free();
    EXPECT_TRUE(Files::Write(Path, QByteArray(20'000, 'n')));
    EXPECT_EQ(Files::Read(Path)->size(), 20'000);
}

} // namespace
