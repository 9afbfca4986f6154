#pragma once

#include "Platform/Desktop/NetworkAdapters.h"

#include <QStringList>

#include <memory>

// The desktop's services as the application asks for them. Filters and results are those of FileDialogs.
class WindowsPlatformUnit {
public:
    static std::shared_ptr<WindowsPlatformUnit> Get();

    // Several files can be chosen when there are several filters.
    QStringList OpenImportFileDialog(const QStringList& Filters) const;
    QStringList OpenTextureFileDialog() const;
    QString SelectImageSaveFolder() const;
    QString SelectImageSavePath(const QString& DefaultFolder, const QString& Filters) const;

    // The IPv4 address of a real wired adapter, a PCI card before any other; empty when there is none.
    QString GetLocalIPAddress(const std::vector<NetworkAdapter>& Adapters = ListNetworkAdapters()) const;

    void OpenInExplorer(const QString& Path) const;
};
