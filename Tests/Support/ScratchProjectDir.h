#pragma once

#include <QTemporaryDir>

// An empty project directory, in force for as long as this object lives.
class ScratchProjectDir {
public:
    ScratchProjectDir() { qputenv("VELORA_PROJECT_DIR", Folder.path().toUtf8()); }

private:
    QTemporaryDir Folder;
};
