#include "Plugins/PanoramicCaptureExtend/OpenSysDialogMethods.h"

#include "Platform/Core/Paths.h"
#include "Platform/Desktop/FileDialogs.h"

#include <QFileInfo>

namespace {

QString StartFolder(const QString& DefaultPath)
{
    if (DefaultPath.isEmpty())
        return Paths::ProjectDir();
    const QFileInfo Given(DefaultPath);
    return Given.isDir() ? Given.absoluteFilePath() : Given.absolutePath();
}

} // namespace

bool UOpenSysDialogMethods::OpenSystemFileDialog(QString& OutFilePath, const QString& Title, const QString& DefaultPath,
                                                 ESystemFileDialogTypeEx Type, const QString& Filter)
{
    OutFilePath.clear();
    switch (Type) {
    case ESystemFileDialogTypeEx::Save:
        OutFilePath = FileDialogs::Save(Title, Filter, StartFolder(DefaultPath));
        break;
    case ESystemFileDialogTypeEx::Open:
        OutFilePath =
            FileDialogs::Open(Title, Filter, FileDialogs::EChoice::OneFile, StartFolder(DefaultPath)).value(0);
        break;
    }
    return !OutFilePath.isEmpty();
}
