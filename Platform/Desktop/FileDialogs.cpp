#include "Platform/Desktop/FileDialogs.h"

#include "Platform/Core/Tasks.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QRegularExpression>

namespace FileDialogs {
namespace {

// In Qt's form, "JPG (*.jpg *.jpeg)".
QStringList NameFilters(const QString& Filters)
{
    QStringList Parts = Filters.split(u'|', Qt::SkipEmptyParts);
    if (Parts.size() % 2 != 0)
        return {};
    QStringList Names;
    for (qsizetype Index = 0; Index < Parts.size(); Index += 2)
        Names += Parts[Index] + " (" + Parts[Index + 1].replace(u';', u' ').replace("*.*", "*") + ')';
    return Names;
}

QString FirstExtension(const QString& NameFilter)
{
    static const QRegularExpression FirstMask(R"(\(\*\.([^ ()]+)[^(]*$)");
    return FirstMask.match(NameFilter).captured(1);
}

// Each dialog opens where the last one was answered, and the first in the user's home: the working directory of a
// desktop program means nothing to its user.
QString& LastFolder()
{
    static QString Folder = QDir::homePath();
    return Folder;
}

class Dialog : public QFileDialog {
public:
    Dialog(const QString& Title, const QString& Filters, FileMode Mode)
        : QFileDialog(QApplication::activeWindow(), Title, LastFolder())
    {
        setFileMode(Mode);
        if (const QStringList Names = NameFilters(Filters); !Names.isEmpty())
            setNameFilters(Names);
        MakeRoomForColumns();
    }

    QStringList Ask()
    {
        const FramePause Pause;
        QStringList Paths = exec() == Accepted ? selectedFiles() : QStringList();
        for (QString& Path : Paths)
            Path = QDir::cleanPath(QFileInfo(Path).absoluteFilePath());
        if (!Paths.isEmpty())
            LastFolder() = fileMode() == Directory ? Paths[0] : QFileInfo(Paths[0]).absolutePath();
        return Paths;
    }

private:
    // Qt's own dialog, which stands in where the desktop has none, starts small and cuts its dates short.
    void MakeRoomForColumns()
    {
        constexpr QSize RoomySize(860, 540);
        if (QHeaderView* Columns = findChild<QHeaderView*>()) {
            resize(RoomySize);
            Columns->setStretchLastSection(false);
            Columns->setSectionResizeMode(QHeaderView::ResizeToContents);
            Columns->setSectionResizeMode(0, QHeaderView::Stretch);
        }
    }
};

} // namespace

QStringList Open(const QString& Title, const QString& Filters, EChoice Choice, const QString& StartFolder)
{
    Dialog Question(Title, Filters,
                    Choice == EChoice::OneFile ? QFileDialog::ExistingFile : QFileDialog::ExistingFiles);
    if (!StartFolder.isEmpty())
        Question.setDirectory(QDir(StartFolder).absolutePath());
    return Question.Ask();
}

QString Save(const QString& Title, const QString& Filters, const QString& StartFolder)
{
    Dialog Question(Title, Filters, QFileDialog::AnyFile);
    Question.setAcceptMode(QFileDialog::AcceptSave);
    if (!StartFolder.isEmpty())
        Question.setDirectory(QDir(StartFolder).absolutePath());
    const auto FollowFileType = [&](const QString& NameFilter) {
        Question.setDefaultSuffix(FirstExtension(NameFilter));
    };
    FollowFileType(Question.nameFilters().value(0));
    QObject::connect(&Question, &QFileDialog::filterSelected, FollowFileType);
    return Question.Ask().value(0);
}

QString ChooseFolder(const QString& Title)
{
    Dialog Question(Title, {}, QFileDialog::Directory);
    Question.setOption(QFileDialog::ShowDirsOnly);
    return Question.Ask().value(0);
}

} // namespace FileDialogs
