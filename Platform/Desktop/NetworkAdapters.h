#pragma once

#include <QString>

#include <vector>

struct NetworkAdapter {
    enum class EBus { Virtual, Pci, Other };

    // Wired, and with a hardware address.
    bool bEthernet = false;
    EBus Bus = EBus::Virtual;
    // The first one; empty when it has none.
    QString Ipv4Address;
};

// In the system's order.
std::vector<NetworkAdapter> ListNetworkAdapters();
