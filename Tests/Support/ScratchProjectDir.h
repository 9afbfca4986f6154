#pragma once

#include <QByteArray>
#include <QTemporaryDir>

// An empty project directory, in force for as long as this object lives; the one before comes back after it.
class ScratchProjectDir {
public:
    ScratchProjectDir()
        : Before(qgetenv("VELORA_PROJECT_DIR")), HadBefore(qEnvironmentVariableIsSet("VELORA_PROJECT_DIR"))
    {
        qputenv("VELORA_PROJECT_DIR", Folder.path().toUtf8());
    }
    ~ScratchProjectDir()
    {
        if (HadBefore)
            qputenv("VELORA_PROJECT_DIR", Before);
        else
            qunsetenv("VELORA_PROJECT_DIR");
    }
    ScratchProjectDir(const ScratchProjectDir&) = delete;
    ScratchProjectDir& operator=(const ScratchProjectDir&) = delete;

private:
    QByteArray Before;
    bool HadBefore;
    QTemporaryDir Folder;
};
