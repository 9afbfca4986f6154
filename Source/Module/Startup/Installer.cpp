#include "Module/Startup/Installer.h"

#include "Platform/Core/Config.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"

#include <QFile>
#include <QProcess>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace Installer {
namespace {

template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

Owned<EVP_PKEY> ReadPublicKey()
{
    const QByteArray Pem = Config::GetValue("UpdatePublicKey").toLatin1();
    const Owned<BIO> Source(BIO_new_mem_buf(Pem.constData(), static_cast<int>(Pem.size())), BIO_free_all);
    return {PEM_read_bio_PUBKEY(Source.get(), nullptr, nullptr, nullptr), EVP_PKEY_free};
}

bool HasSignature(const QString& Path, const QString& SignaturePath)
{
    const Owned<EVP_PKEY> Key = ReadPublicKey();
    const std::optional<QByteArray> Signature = Files::Read(SignaturePath);
    QFile File(Path);
    const Owned<EVP_MD_CTX> Context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!Key || !Signature || !File.open(QIODevice::ReadOnly) ||
        EVP_DigestVerifyInit(Context.get(), nullptr, EVP_sha256(), nullptr, Key.get()) != 1)
        return false;

    constexpr qint64 ChunkSize = 1 << 20;
    for (QByteArray Chunk; !(Chunk = File.read(ChunkSize)).isEmpty();)
        EVP_DigestVerifyUpdate(Context.get(), Chunk.constData(), Chunk.size());
    const auto* SignatureBytes = reinterpret_cast<const unsigned char*>(Signature->constData());
    return File.error() == QFile::NoError &&
           EVP_DigestVerifyFinal(Context.get(), SignatureBytes, Signature->size()) == 1;
}

} // namespace

QString GetSignaturePath(const QString& InstallerPath)
{
    return InstallerPath + ".sig";
}

bool Verify(const QString& InstallerPath)
{
    return HasSignature(InstallerPath, GetSignaturePath(InstallerPath));
}

QStringList MakeArguments(bool bShowWindow, bool bForced)
{
    QStringList Arguments;
    if (!bShowWindow)
        Arguments << "/S";
    if (bForced)
        Arguments << "-A=1";
    return Arguments << "-I=" + Paths::Combine(Paths::LaunchDir(), "");
}

bool StartIfVerified(const QString& InstallerPath, const QStringList& Arguments)
{
    if (!QFile::exists(InstallerPath))
        return false;

    // Moved before it is checked, so that a download by another instance cannot replace what was verified.
    const QString Started = InstallerPath + ".started";
    QFile::remove(Started);
    const bool bVerified =
        QFile::rename(InstallerPath, Started) && HasSignature(Started, GetSignaturePath(InstallerPath));
    QFile::remove(GetSignaturePath(InstallerPath));
    if (!bVerified) {
        QFile::remove(Started);
        return false;
    }
    return QFile::setPermissions(Started, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
           QProcess::startDetached(Started, Arguments);
}

} // namespace Installer
