#pragma once

#include "Platform/Core/PrivateDisplay.h"

#include <QStringList>

// The tests' own X server, of the screen that VELORA_TEST_SCREEN asks for: "1920x1080" unless set, or
// "3840x2160@2" for a display that scales by 2. A test program cannot go on without it.
class TestDisplay {
public:
    TestDisplay() : Server(Screen())
    {
        if (!Server.IsRunning())
            qFatal("Xvfb did not start");
    }

private:
    static QByteArray Screen()
    {
        const QStringList Asked = qEnvironmentVariable("VELORA_TEST_SCREEN", "1920x1080").split('@');
        if (Asked.size() == 2)
            qputenv("QT_SCALE_FACTOR", Asked[1].toLatin1());
        return Asked[0].toLatin1() + "x24";
    }

    PrivateDisplay Server;
};
