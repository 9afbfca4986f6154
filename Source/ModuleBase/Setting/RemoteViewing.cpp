#include "ModuleBase/Setting/RemoteViewing.h"

#include "Common/Desktop/WindowsPlatformUnit.h"
#include "ModuleBase/Net/NetHelper.h"
#include "Platform/Core/Config.h"

#include <QRegularExpression>
#include <QUrl>

namespace RemoteViewing {
namespace {

constexpr int MachineKeyStart = 5;
constexpr int MachineKeyLength = 10;
constexpr int MostViewerPort = 65534;

QString ConfiguredViewerBase()
{
    QString Base = Config::GetValue("RemoteViewerUrl");
    while (Base.endsWith(u'/'))
        Base.chop(1);
    return Base;
}

} // namespace

QString GetUserKey(bool bShareMode, const QString& MachineId, const QString& UserId)
{
    return bShareMode ? "Share" + MachineId.mid(MachineKeyStart, MachineKeyLength) : UserId;
}

QString MakePortRequestBody(const QString& UserKey)
{
    return NetHelper::MapToJsonString({{"uid", UserKey}});
}

int ReadPort(const QString& Body)
{
    static const QRegularExpression Numeric(R"(\A[+-]?(\d+\.?\d*|\.\d+)\z)");
    if (!Numeric.match(Body).hasMatch())
        return 0;
    const double Port = Body.toDouble();
    return Port >= 1 && Port <= MostViewerPort ? static_cast<int>(Port) : 0;
}

QString GetRenderHost()
{
    if (QString Configured = Config::GetValue("RemoteHost"); !Configured.isEmpty())
        return Configured;
    const NetHelper* Net = NetHelper::Get();
    if (Net && !Net->IsLocalService())
        return QUrl(Net->ServerBaseUrl).host();
    // Browsers on other machines reach this one by its network address.
    const QString Own = WindowsPlatformUnit::Get()->GetLocalIPAddress();
    return Own.isEmpty() ? "127.0.0.1" : Own;
}

QString GetPortRequestAddress()
{
    if (QString Configured = Config::GetValue("RemotePortUrl"); !Configured.isEmpty())
        return Configured;
    return NetHelper::Get() ? NetHelper::Get()->ServerBaseUrl + "create" : QString();
}

QString GetViewerAddress(const QString& RenderHost, int Port)
{
    const QString Base = ConfiguredViewerBase();
    const QString Signalling = QString("ws://%1:%2").arg(RenderHost).arg(Port);
    return (Base.isEmpty() ? QString("http://%1:%2").arg(RenderHost).arg(Port) : Base) + "/2/?ss=" + Signalling;
}

QString GetLocalViewerAddress(const QString& LocalAddress)
{
    const QString Base = ConfiguredViewerBase();
    return (Base.isEmpty() ? QString("http://%1:%2").arg(LocalAddress).arg(LocalSignallingPort) : Base) +
           "/?server=ws://" + LocalAddress + ":" + QString::number(LocalSignallingPort);
}

} // namespace RemoteViewing
