#include "Service/Store/Passwords.h"

#include "Platform/Core/Config.h"
#include "Platform/Signing/UrlSigning.h"

#include <QSemaphore>

#include <openssl/evp.h>

namespace Passwords {
namespace {

constexpr int CostLog2 = 15; // 32 MB
constexpr int BlockSize = 8;
constexpr int Parallelism = 1;
constexpr std::uint64_t MaxMemory = 256 << 20;
constexpr int SaltLength = 32;
constexpr int DigestBytes = 32;

std::optional<std::string> Derive(std::string_view Password, int Cost, const QByteArray& Salt)
{
    // A crowd that signs in together must not exhaust the memory.
    static QSemaphore Turns(2);
    Turns.acquire();
    const QSemaphoreReleaser EndOfTurn(Turns);

    QByteArray Digest(DigestBytes, 0);
    if (Cost < 1 || Cost >= std::numeric_limits<int>::digits ||
        !EVP_PBE_scrypt(Password.data(), Password.size(), reinterpret_cast<const uchar*>(Salt.data()), Salt.size(),
                        1U << Cost, BlockSize, Parallelism, MaxMemory, reinterpret_cast<uchar*>(Digest.data()),
                        Digest.size()))
        return std::nullopt;
    return QByteArrayList{"scrypt", QByteArray::number(Cost), Salt, Digest.toHex()}.join('$').toStdString();
}

} // namespace

std::optional<std::string> Hash(std::string_view Password)
{
    return Derive(Password, CostLog2, Config::RandomText(SaltLength).toLatin1());
}

bool Matches(std::string_view Password, const std::string& StoredHash)
{
    const QByteArrayList Fields = QByteArray::fromStdString(StoredHash).split('$');
    const std::optional<std::string> Derived = Derive(Password, Fields.value(1).toInt(), Fields.value(2));
    return Derived && UrlSigning::SignaturesMatch(*Derived, StoredHash);
}

} // namespace Passwords
