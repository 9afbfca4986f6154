#pragma once

#include <sys/types.h>

// An X server that only this process and its children use, so that tests that run side by side do not take each
// other's focus and pointer. It becomes DISPLAY, and ends with the process however that ends.
class PrivateDisplay {
public:
    PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    ~PrivateDisplay();

private:
    pid_t Server = 0;
};
