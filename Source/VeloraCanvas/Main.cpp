#include "Platform/Core/FolderLock.h"
#include "Platform/Core/Paths.h"
#include "Platform/World/Display.h"
#include "VeloraCanvas/Project.h"
#include "ViewBase/Framework/DPIScaleHelper.h"

#include <QMessageBox>

#include <cstdio>

int main(int ArgumentCount, char** Arguments)
{
    UDPIScaleHelper InterfaceScale;
    const std::unique_ptr<QApplication> Application =
        ConnectToDisplay(ArgumentCount, Arguments, InterfaceScale.GetDPIScaleBasedOnSize({}));
    // A second window on the same project folder would start a second service on its records and write over the
    // first one's unsaved work: it says so and ends before it has written anything.
    const FolderLock Project(Paths::ProjectDir());
    if (Project.GetState() == FolderLock::EState::HeldElsewhere) {
        const QString Text =
            QString("VeloraCanvas 已在另一个窗口中打开了这个项目文件夹：\n%1\n\n请在那个窗口中继续工作。"
                    "这个窗口将关闭，不会改动任何文件。")
                .arg(Paths::ProjectDir());
        std::fprintf(stderr, "%s\n", qUtf8Printable(Text));
        QMessageBox::warning(nullptr, "VeloraCanvas 已在运行", Text);
        return 1;
    }
    Engine(RegisterProject()).Run();
}
