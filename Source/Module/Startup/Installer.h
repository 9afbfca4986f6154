#pragma once

#include <QStringList>

// The downloaded installer of a newer version. It is trusted only by its detached signature, as made by
// `openssl dgst -sha256 -sign`, under the public key of the setting "UpdatePublicKey".
namespace Installer {

QString GetSignaturePath(const QString& InstallerPath);

// False also when no public key is set.
bool Verify(const QString& InstallerPath);

QStringList MakeArguments(bool bShowWindow, bool bForced);

// Either way the file leaves its path, so that it is not offered again at the next exit.
bool StartIfVerified(const QString& InstallerPath, const QStringList& Arguments);

} // namespace Installer
