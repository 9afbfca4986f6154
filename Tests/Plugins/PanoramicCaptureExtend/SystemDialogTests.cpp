#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Plugins/PanoramicCaptureExtend/OpenSysDialogMethods.h"
#include "Tests/Support/FileDialogAnswer.h"
#include "Tests/Support/ScratchProjectDir.h"

#include <QDir>
#include <QFileDialog>

#include <gtest/gtest.h>

namespace {

TEST(SystemDialog, GivesTheFinalNameAndOpensInTheFolderOfTheDefaultPath)
{
    const ScratchProjectDir Project;
    const QString Pictures = Paths::ProjectDir() + "/Pictures";
    QDir().mkpath(Pictures);
    struct FCase {
        QString Typed;
        QString Filter;
        QString DefaultPath;
        QString Expected;
        QString Folder;
    };
    const FCase Cases[] = {
        {Pictures + "/shot", "PNG|*.png", Pictures + "/old.png", Pictures + "/shot.png", Pictures},
        {Pictures + "/shot.jpg", "PNG|*.png", Pictures, Pictures + "/shot.jpg", Pictures},
        {Pictures + "/shot", "All|*.*", "", Pictures + "/shot", Paths::ProjectDir()},
        {Pictures + "/shot", "PNG", "", Pictures + "/shot", Paths::ProjectDir()},
    };
    for (const FCase& Case : Cases) {
        FileDialogAnswer Answer({Case.Typed});
        QString OpenedIn;
        Answer.Inspect = [&](QFileDialog& Dialog) { OpenedIn = Dialog.directory().absolutePath(); };
        QString Path = "left over";
        EXPECT_TRUE(UOpenSysDialogMethods::OpenSystemFileDialog(Path, "选择保存图片", Case.DefaultPath,
                                                                ESystemFileDialogTypeEx::Save, Case.Filter));
        EXPECT_EQ(Path, Case.Expected);
        EXPECT_EQ(OpenedIn, Case.Folder) << Case.Typed.toStdString();
    }
}

TEST(SystemDialog, AnOpenDialogStartsInTheFolderOfTheDefaultPathOrTheProject)
{
    const ScratchProjectDir Project;
    const QString Pictures = Paths::ProjectDir() + "/Pictures";
    QDir().mkpath(Pictures);
    ASSERT_TRUE(Files::Write(Pictures + "/old.png", "x"));
    for (const auto& [DefaultPath, Folder] :
         {std::pair{Pictures + "/old.png", Pictures}, {Pictures, Pictures}, {QString(), Paths::ProjectDir()}}) {
        FileDialogAnswer Answer({Pictures + "/old.png"});
        QString OpenedIn;
        Answer.Inspect = [&](QFileDialog& Dialog) { OpenedIn = Dialog.directory().absolutePath(); };
        QString Path;
        EXPECT_TRUE(UOpenSysDialogMethods::OpenSystemFileDialog(Path, "t", DefaultPath, ESystemFileDialogTypeEx::Open,
                                                                "PNG|*.png"));
        EXPECT_EQ(Path, Pictures + "/old.png");
        EXPECT_EQ(OpenedIn, Folder) << DefaultPath.toStdString();
    }
}

TEST(SystemDialog, ACancelledDialogGivesFalseAndNoPath)
{
    const FileDialogAnswer Cancel({});
    QString Path = "left over";
    EXPECT_FALSE(
        UOpenSysDialogMethods::OpenSystemFileDialog(Path, "t", "", ESystemFileDialogTypeEx::Open, "PNG|*.png"));
    EXPECT_TRUE(Path.isEmpty());
}

} // namespace
