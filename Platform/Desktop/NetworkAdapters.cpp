#include "Platform/Desktop/NetworkAdapters.h"

#include <QFileInfo>
#include <QNetworkInterface>

namespace {

// The kernel links an adapter to its bus; bridges, tunnels and the like have none.
NetworkAdapter::EBus FindBus(const QNetworkInterface& Interface)
{
    using enum NetworkAdapter::EBus;
    const QString Bus = QFileInfo("/sys/class/net/" + Interface.name() + "/device/subsystem").canonicalFilePath();
    return Bus.isEmpty() ? Virtual : Bus.endsWith("/pci") ? Pci : Other;
}

QString FirstIpv4Address(const QNetworkInterface& Interface)
{
    for (const QNetworkAddressEntry& Entry : Interface.addressEntries())
        if (Entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return Entry.ip().toString();
    return {};
}

} // namespace

std::vector<NetworkAdapter> ListNetworkAdapters()
{
    std::vector<NetworkAdapter> Adapters;
    for (const QNetworkInterface& Interface : QNetworkInterface::allInterfaces())
        Adapters.push_back({Interface.type() == QNetworkInterface::Ethernet && !Interface.hardwareAddress().isEmpty(),
                            FindBus(Interface), FirstIpv4Address(Interface)});
    return Adapters;
}
