#pragma once

#include "Platform/Core/Config.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"

#include <QProcess>

#include <gtest/gtest.h>

// Signs a file as a publisher does, under a new key pair whose public half becomes the installation's setting.
inline void SignInstaller(const QString& Path)
{
    const auto OpenSsl = [](const QStringList& Arguments) { ASSERT_EQ(QProcess::execute("openssl", Arguments), 0); };
    const QString PrivateKey = Paths::ProjectDir() + "/private";
    const QString PublicKey = Paths::ProjectDir() + "/public";
    OpenSsl({"genpkey", "-algorithm", "EC", "-pkeyopt", "ec_paramgen_curve:P-256", "-out", PrivateKey});
    OpenSsl({"pkey", "-in", PrivateKey, "-pubout", "-out", PublicKey});
    OpenSsl({"dgst", "-sha256", "-sign", PrivateKey, "-out", Path + ".sig", Path});
    Config::SaveObject("Settings", {{"UpdatePublicKey", *Files::ReadText(PublicKey)}});
}
