#pragma once

#include "Platform/Core/Json.h"
#include "Tests/Support/TextSocket.h"

#include <QColor>
#include <QProcess>
#include <QRectF>
#include <QTemporaryDir>

#include <memory>

// Chromium without a window, driven through its debugging socket.
class HeadlessBrowser {
public:
    HeadlessBrowser();
    ~HeadlessBrowser();

    // Empty when this machine has none.
    static QString Program();

    // Opens the address in the browser's one page; false when the browser or its page does not come up.
    bool Open(const QString& Address);
    // The value of a JavaScript expression in the page, as JSON; null after an error.
    Json Evaluate(const std::string& Expression);

    // The mean colour of the picture of a video element, or nothing while it has none. The part is in fractions of
    // the picture's width and height.
    std::optional<QColor> MeanVideoColour(const std::string& ElementId, const QRectF& Part = {0, 0, 1, 1});

private:
    QTemporaryDir Profile;
    QProcess Process;
    std::unique_ptr<TextSocket> Page;
    int LastId = 0;
};
