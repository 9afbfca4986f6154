#include "Platform/Core/FolderLock.h"
#include "Platform/Core/Paths.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FolderLock, AFolderIsHeldByOneAtATimeAndADeadHolderKeepsNoOneOut)
{
    const QTemporaryDir Folder;
    {
        const FolderLock First(Folder.path());
        ASSERT_EQ(First.GetState(), FolderLock::EState::Held);
        EXPECT_EQ(FolderLock(Folder.path()).GetState(), FolderLock::EState::HeldElsewhere);
    }
    // Another process holds it, and is killed as a crash would end it.
    QProcess Holder;
    Holder.start("flock", {"-o", Paths::Combine(Folder.path(), FolderLock::FileName), "-c", "echo held; exec cat"});
    ASSERT_TRUE(Holder.waitForReadyRead(30'000));
    EXPECT_EQ(FolderLock(Folder.path()).GetState(), FolderLock::EState::HeldElsewhere);
    Holder.kill();
    Holder.waitForFinished();
    EXPECT_EQ(FolderLock(Folder.path()).GetState(), FolderLock::EState::Held);
    EXPECT_EQ(FolderLock(Folder.path() + "/a/new/folder").GetState(), FolderLock::EState::Held);
}

} // namespace
