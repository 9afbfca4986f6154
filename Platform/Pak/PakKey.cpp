#include "Platform/Pak/PakKey.h"

#include "Platform/Core/Config.h"

#include <QDebug>

#include <openssl/rand.h>

std::optional<FPakKey> FPakKey::FromBase64(QStringView Text)
{
    const QByteArray Encoded = Text.trimmed().toLatin1();
    const auto Decoded = QByteArray::fromBase64Encoding(Encoded, QByteArray::AbortOnBase64DecodingErrors);
    FPakKey Key;
    if (!Decoded || Decoded.decoded.size() != std::ssize(Key.Bytes))
        return std::nullopt;
    std::ranges::copy(Decoded.decoded, Key.Bytes.begin());
    return Key;
}

QString FPakKey::ToBase64() const
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()).toBase64());
}

FPakKey FPakKey::Generate()
{
    FPakKey Key;
    if (RAND_bytes(Key.Bytes.data(), static_cast<int>(Key.Bytes.size())) != 1)
        qFatal("The system's random generator failed");
    return Key;
}

namespace PakKey {

std::optional<FPakKey> GetConfigured()
{
    const QString Text = Config::GetSecret("PakKey", [] { return FPakKey::Generate().ToBase64(); });
    std::optional<FPakKey> Key = FPakKey::FromBase64(Text);
    if (!Key)
        qWarning() << "The setting PakKey is no Base64 text of 32 bytes";
    return Key;
}

} // namespace PakKey
