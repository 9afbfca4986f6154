#include "Platform/Signing/UrlSigning.h"

#include "Platform/Core/Config.h"
#include "Platform/Signing/Md5Hex.h"

#include <openssl/crypto.h>

namespace UrlSigning {
namespace {

// The form that content-delivery networks give their keys in.
constexpr int KeyLength = 25;
constexpr QStringView KeyAlphabet = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr qint64 LifetimeSeconds = 600;

// Content-delivery networks check exactly this digest, so it cannot be exchanged for a stronger one.
QString Compose(const QString& EscapedPath, qint64 Stamp, const QString& Rand, const QString& Key)
{
    const QString Fields = QString::number(Stamp) + u'-' + Rand + "-0-";
    return Fields + Md5Hex(u'/' + EscapedPath + u'-' + Fields + Key);
}

} // namespace

QString GetKey()
{
    return Config::GetSecret("UrlSigningKey", [] { return Config::RandomText(KeyLength, KeyAlphabet); });
}

QString MakeAuthKey(const QString& EscapedPath, const QString& Key, qint64 Now)
{
    return Compose(EscapedPath, Now + LifetimeSeconds, Md5Hex(QString::number(Now) + Key), Key);
}

bool IsValidAuthKey(const QString& AuthKey, const QString& EscapedPath, const QString& Key, qint64 Now)
{
    const qint64 Stamp = AuthKey.section(u'-', 0, 0).toLongLong();
    const QString Expected = Compose(EscapedPath, Stamp, AuthKey.section(u'-', 1, 1), Key);
    return !Key.isEmpty() && Stamp >= Now && SignaturesMatch(AuthKey.toUtf8(), Expected.toUtf8());
}

bool SignaturesMatch(QByteArrayView A, QByteArrayView B)
{
    return A.size() == B.size() && CRYPTO_memcmp(A.data(), B.data(), A.size()) == 0;
}

} // namespace UrlSigning
