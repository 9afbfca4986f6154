#pragma once

#include <QStringList>
#include <QTimer>

#include <functional>

class QFileDialog;

// Answers the next file dialog that opens while this object lives, as a user would: it picks the file type with the
// given index, types the paths and confirms. Without paths it cancels.
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(QStringList InPaths, int InFileType = 0);

    bool WasAsked() const { return !Watch.isActive(); }

    // Sees the open dialog before it is answered.
    std::function<void(QFileDialog&)> Inspect;

private:
    void Answer(QFileDialog& Dialog) const;

    QStringList Paths;
    int FileType;
    QTimer Watch;
};
