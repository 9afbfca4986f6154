#pragma once

#include <QString>

// The addresses and texts of remote viewing. The render host hands out the ports; the viewer page's address is
// the settings' RemoteViewerUrl, or, when that is empty, the address of the render host's port itself.
namespace RemoteViewing {

// Where a browser finds the viewer page of a streamer that has no port: this machine's own signalling port.
constexpr int LocalSignallingPort = 13421;

// "Share" and ten digits of the machine's identifier in share mode, otherwise the signed-in user's id.
QString GetUserKey(bool bShareMode, const QString& MachineId, const QString& UserId);
QString MakePortRequestBody(const QString& UserKey);
// The whole body as a decimal number: 0 for none, and for anything that leaves no room for the streamer's port
// above it.
int ReadPort(const QString& Body);

// The settings' RemoteHost; when it is empty, this machine's address for a service of its own, else the host of
// the web service.
QString GetRenderHost();
// The settings' RemotePortUrl, else "create" below the web service.
QString GetPortRequestAddress();
// The page for the streamer on the render host at that port.
QString GetViewerAddress(const QString& RenderHost, int Port);
// The page that points at this machine's own signalling port.
QString GetLocalViewerAddress(const QString& LocalAddress);

} // namespace RemoteViewing
