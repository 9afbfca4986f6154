#pragma once

#include <QString>

// Holds a folder for this process alone for as long as it lives, by a lock of the system's on a file in it. The
// lock goes with the process however that ends, so a run that crashed leaves nothing that keeps the next one out;
// the programs that this process starts do not hold it.
class FolderLock {
public:
    enum class EState {
        Held,          // by this object
        HeldElsewhere, // by another process, or another lock of this one
        Unavailable,   // the file cannot be made: nothing is known of others
    };

    explicit FolderLock(const QString& Folder);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    EState GetState() const { return State; }

    static constexpr char FileName[] = "Running.lock";

private:
    int Descriptor = -1;
    EState State = EState::Unavailable;
};
