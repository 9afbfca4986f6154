#include "Platform/World/Display.h"

#include <QScreen>

#include <clocale>
#include <cmath>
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

QSize PixelSize(const QScreen* Screen)
{
    if (Screen == nullptr)
        return {};
    const double Ratio = Screen->devicePixelRatio();
    return {int(std::lround(Screen->size().width() * Ratio)), int(std::lround(Screen->size().height() * Ratio))};
}

} // namespace

QSize PrimaryDesktopResolution()
{
    if (QGuiApplication::instance() != nullptr)
        return PixelSize(QGuiApplication::primaryScreen());
    // Qt fixes its interface scale when it starts, so the desktop is measured by a connection of its own first.
    const QtMessageHandler Previous = qInstallMessageHandler(ReportFailureOnly);
    int Count = 1;
    char Name[] = "VeloraCanvas";
    char* Arguments[] = {Name, nullptr};
    QSize Size;
    {
        const QGuiApplication Probe(Count, Arguments);
        Size = PixelSize(QGuiApplication::primaryScreen());
    }
    qInstallMessageHandler(Previous);
    return Size;
}

std::unique_ptr<QApplication> ConnectToDisplay(int& ArgumentCount, char** Arguments, double InterfaceScale)
{
    // Qt reads its scale once, as it starts; the programs that we start later keep their own. Qt draws windows
    // smaller than their own size with gaps, so a small desktop shows the interface at its layout size.
    const bool bScaled =
        std::isfinite(InterfaceScale) && InterfaceScale > 1.0 && !qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
    if (bScaled)
        qputenv("QT_SCALE_FACTOR", QByteArray::number(InterfaceScale, 'g', 6));
    const QtMessageHandler Previous = qInstallMessageHandler(ReportFailureOnly);
    auto Application = std::make_unique<QApplication>(ArgumentCount, Arguments);
    qInstallMessageHandler(Previous);
    if (bScaled)
        qunsetenv("QT_SCALE_FACTOR");
    // Qt adopts the user's locale, but the libraries that we call must read and write numbers with a point.
    std::setlocale(LC_NUMERIC, "C");
    return Application;
}
