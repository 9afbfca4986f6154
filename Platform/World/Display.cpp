#include "Platform/World/Display.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt answers a missing display with a page about its plug-ins, and aborts.
void ReportFailureOnly(QtMsgType Type, const QMessageLogContext& /*Context*/, const QString& /*Message*/)
{
    if (Type != QtFatalMsg)
        return;
    std::fputs("VeloraCanvas cannot open its window: no display is available (check DISPLAY).\n", stderr);
    std::_Exit(EXIT_FAILURE);
}

} // namespace

std::unique_ptr<QApplication> ConnectToDisplay(int& ArgumentCount, char** Arguments)
{
    const QtMessageHandler Previous = qInstallMessageHandler(ReportFailureOnly);
    auto Application = std::make_unique<QApplication>(ArgumentCount, Arguments);
    qInstallMessageHandler(Previous);
    // Qt adopts the user's locale, but the libraries that we call must read and write numbers with a point.
    std::setlocale(LC_NUMERIC, "C");
    return Application;
}
