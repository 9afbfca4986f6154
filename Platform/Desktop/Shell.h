#pragma once

#include "Platform/Core/Delegate.h"

#include <QUrl>

// Handing things to the user's other programs. None of this waits for them.
namespace Shell {

// Opens a folder, or the folder of a file with that file selected where the file manager can do so.
void ShowInFileManager(const QString& Path);

// False for anything but an http or https address: one from a server must not start a local program.
bool OpenWebAddress(const QString& Address);

// While it is bound it receives, in place of the desktop, the address or the file that is to be shown. For tests.
Delegate<void(const QUrl&)>& Interceptor();

} // namespace Shell
