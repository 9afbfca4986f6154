#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

// A file system of its own, in memory and small, that a test can fill to the last byte. Mounting it needs the right
// to mount; where that is missing IsMounted() is false and the test skips.
class SmallDisk {
public:
    explicit SmallDisk(qint64 Bytes)
    {
        const QByteArray Options = "size=" + QByteArray::number(Bytes) + ",mode=0700";
        bMounted = Folder.isValid() &&
                   mount("tmpfs", QFile::encodeName(Folder.path()).constData(), "tmpfs", 0, Options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (bMounted)
            umount2(QFile::encodeName(Folder.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool IsMounted() const { return bMounted; }
    QString Path() const { return Folder.path(); }

    // Takes every byte that is left, as another program would.
    void Fill() const
    {
        const int Filler = open(FillerName().constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        const QByteArray Piece(64 * 1024, 'x');
        for (qsizetype Size = Piece.size(); Size > 0; Size /= 2)
            while (write(Filler, Piece.constData(), Size) == Size) {
            }
        close(Filler);
    }
    void Free() const { unlink(FillerName().constData()); }
    // Fills the disk but for about this many bytes, in whole pages.
    void Leave(qint64 Bytes) const
    {
        Fill();
        struct stat Filler {};
        if (stat(FillerName().constData(), &Filler) == 0)
            truncate(FillerName().constData(), std::max<qint64>(0, Filler.st_size - Bytes));
    }

private:
    QByteArray FillerName() const { return QFile::encodeName(Folder.path() + "/filler"); }

    QTemporaryDir Folder;
    bool bMounted = false;
};
