#include "Common/Desktop/WindowsPlatformUnit.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Tasks.h"
#include "Platform/Desktop/Shell.h"
#include "Tests/Support/FileDialogAnswer.h"
#include "Tests/Support/Printers.h"

#include <QFileDialog>

namespace {

TEST(Desktop, ASavedNameWithoutExtensionGetsThatOfItsFileType)
{
    const std::tuple<QString, int, QString> Cases[] = {
        {"hall", 0, "/hall.png"}, {"hall", 1, "/hall.jpg"}, {"hall", 2, "/hall"}, {"hall.webp", 1, "/hall.webp"}};
    for (const auto& [Typed, FileType, Expected] : Cases) {
        const FileDialogAnswer Answer({Typed}, FileType);
        EXPECT_EQ(WindowsPlatformUnit::Get()->SelectImageSavePath(Paths::ProjectDir(),
                                                                  "PNG|*.png|JPG,JPEG|*.jpg;*.jpeg|All|*.*"),
                  Paths::ProjectDir() + Expected);
    }
}

TEST(Desktop, SeveralTexturesAreChosenWhileNoFrameRuns)
{
    const QStringList Pictures{Paths::ProjectDir() + "/木 纹.png", Paths::ProjectDir() + "/tile.png"};
    for (const QString& Picture : Pictures)
        Files::Write(Picture, "pixels");
    FileDialogAnswer Answer(Pictures);
    Answer.Inspect = [](QFileDialog& Dialog) {
        EXPECT_TRUE(FramePause::IsPaused());
        EXPECT_EQ(Dialog.nameFilters().join('|'), "PNG (*.png)|JPG (*.jpg *.jpeg)");
    };
    EXPECT_EQ(WindowsPlatformUnit::Get()->OpenTextureFileDialog(), Pictures);
    EXPECT_FALSE(FramePause::IsPaused());
}

TEST(Desktop, ACancelledDialogGivesNothing)
{
    FileDialogAnswer Cancel({});
    Cancel.Inspect = [](QFileDialog& Dialog) {
        EXPECT_EQ(Dialog.fileMode(), QFileDialog::ExistingFile);
        EXPECT_FALSE(Dialog.nameFilters().join('|').contains("FBX"));
    };
    EXPECT_TRUE(WindowsPlatformUnit::Get()->OpenImportFileDialog({"FBX"}).isEmpty());
    EXPECT_TRUE(Cancel.WasAsked());
}

TEST(Desktop, OnlyTheRootFolderEndsInASeparator)
{
    for (const QString& Folder : {Paths::ProjectDir(), QString()}) {
        const FileDialogAnswer Answer({Folder + '/'});
        EXPECT_EQ(WindowsPlatformUnit::Get()->SelectImageSaveFolder(), Folder.isEmpty() ? "/" : Folder);
    }
}

TEST(Desktop, TheLocalAddressIsThatOfARealWiredAdapter)
{
    using enum NetworkAdapter::EBus;
    const auto Unit = WindowsPlatformUnit::Get();
    std::vector<NetworkAdapter> Adapters{{false, Pci, "10.0.0.1"}, {true, Virtual, "10.0.0.2"}, {true, Pci, ""}};
    EXPECT_EQ(Unit->GetLocalIPAddress(Adapters), "");
    Adapters.insert(Adapters.end(), {{true, Other, "10.0.0.3"}, {true, Other, "10.0.0.4"}});
    EXPECT_EQ(Unit->GetLocalIPAddress(Adapters), "10.0.0.3");
    Adapters.push_back({true, Pci, "10.0.0.5"});
    EXPECT_EQ(Unit->GetLocalIPAddress(Adapters), "10.0.0.5");
    EXPECT_EQ(std::ranges::count(ListNetworkAdapters(), "127.0.0.1", &NetworkAdapter::Ipv4Address), 1);
}

TEST(Desktop, OnlyWebAddressesReachTheBrowser)
{
    const auto Shown = std::make_shared<QStringList>();
    Shell::Interceptor().Bind(Shown, [&](const QUrl& Address) { *Shown += Address.toString(); });
    for (const char* Address : {"file:///bin/sh", "/bin/sh", "https://example.com/tour"})
        Shell::OpenWebAddress(Address);
    WindowsPlatformUnit::Get()->OpenInExplorer("/photos/hall.png");
    EXPECT_EQ(Shown->join(' '), "https://example.com/tour file:///photos/hall.png");
}

} // namespace
