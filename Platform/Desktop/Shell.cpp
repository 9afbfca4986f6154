#include "Platform/Desktop/Shell.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>

namespace Shell {
namespace {

// Opens the bare folder where no file manager offers the service.
void SelectFile(const QFileInfo& File)
{
    const QString Service = "org.freedesktop.FileManager1";
    QDBusMessage Call = QDBusMessage::createMethodCall(Service, "/org/freedesktop/FileManager1", Service, "ShowItems");
    Call << QStringList{QUrl::fromLocalFile(File.absoluteFilePath()).toString(QUrl::FullyEncoded)} << QString();

    const QUrl Folder = QUrl::fromLocalFile(File.absolutePath());
    const QDBusConnection Bus = QDBusConnection::sessionBus();
    if (!Bus.isConnected()) {
        QDesktopServices::openUrl(Folder);
        return;
    }
    auto* Reply = new QDBusPendingCallWatcher(Bus.asyncCall(Call), QCoreApplication::instance());
    QObject::connect(Reply, &QDBusPendingCallWatcher::finished, Reply, [Reply, Folder] {
        if (Reply->isError())
            QDesktopServices::openUrl(Folder);
        Reply->deleteLater();
    });
}

} // namespace

void ShowInFileManager(const QString& Path)
{
    const QFileInfo Item(Path);
    const QUrl Address = QUrl::fromLocalFile(Item.absoluteFilePath());
    if (Interceptor().ExecuteIfBound(Address))
        return;
    if (Item.isDir())
        QDesktopServices::openUrl(Address);
    else
        SelectFile(Item);
}

bool OpenWebAddress(const QString& Address)
{
    const QUrl Url(Address);
    if (!Url.isValid() || (Url.scheme() != "http" && Url.scheme() != "https"))
        return false;
    return Interceptor().ExecuteIfBound(Url) || QDesktopServices::openUrl(Url);
}

Delegate<void(const QUrl&)>& Interceptor()
{
    static Delegate<void(const QUrl&)> Receiver;
    return Receiver;
}

} // namespace Shell
