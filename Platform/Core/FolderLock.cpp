#include "Platform/Core/FolderLock.h"

#include "Platform/Core/Paths.h"

#include <QDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

FolderLock::FolderLock(const QString& Folder)
{
    QDir().mkpath(Folder);
    const QByteArray Path = QFile::encodeName(Paths::Combine(Folder, FileName));
    Descriptor = open(Path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (Descriptor < 0)
        return;
    if (flock(Descriptor, LOCK_EX | LOCK_NB) == 0) {
        State = EState::Held;
        return;
    }
    State = errno == EWOULDBLOCK ? EState::HeldElsewhere : EState::Unavailable;
    close(std::exchange(Descriptor, -1));
}

FolderLock::~FolderLock()
{
    if (Descriptor >= 0)
        close(Descriptor);
}
