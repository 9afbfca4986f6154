#include "Tests/Support/FileDialogAnswer.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>

FileDialogAnswer::FileDialogAnswer(QStringList InPaths, int InFileType)
    : Paths(std::move(InPaths)), FileType(InFileType)
{
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    Watch.callOnTimeout([this] {
        if (auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            Watch.stop();
            Answer(*Dialog);
        }
    });
    Watch.start(1);
}

void FileDialogAnswer::Answer(QFileDialog& Dialog) const
{
    if (Inspect)
        Inspect(Dialog);
    if (Paths.isEmpty())
        return Dialog.reject();

    auto* Types = Dialog.findChild<QComboBox*>("fileTypeCombo");
    Types->setCurrentIndex(FileType);
    Q_EMIT Types->activated(FileType);
    Q_EMIT Types->textActivated(Types->currentText());
    Dialog.findChild<QLineEdit*>("fileNameEdit")
        ->setText(Paths.size() == 1 ? Paths[0] : '"' + Paths.join("\" \"") + '"');
    static_cast<QDialog&>(Dialog).accept();
}
