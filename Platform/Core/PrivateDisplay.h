#pragma once

#include <QByteArray>

#include <sys/types.h>

// An X server of its own for this process and its children, so that programs that run side by side take neither
// each other's focus nor pointer. It becomes DISPLAY once it is ready, and ends with this object or with the process,
// however that ends.
class PrivateDisplay {
public:
    // Screen is as Xvfb takes it: "1920x1080x24".
    explicit PrivateDisplay(const QByteArray& Screen);
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    ~PrivateDisplay();

    // False when Xvfb could not be started or did not answer; DISPLAY is then as it was.
    bool IsRunning() const { return Server > 0; }

private:
    pid_t Server = -1;
};
