#include "Common/Storage/CipherUnit.h"

#include <openssl/evp.h>

#include <memory>

namespace CipherUnit {

QByteArray AES256(QByteArray Input, const QByteArray& Key, bool bEncrypt)
{
    constexpr qsizetype KeySize = 32, BlockSize = 16;
    if (Key.isEmpty())
        return Input;
    const QByteArray FullKey = Key.leftJustified(KeySize, '\0', true);
    Input.append((BlockSize - Input.size() % BlockSize) % BlockSize, '\0');

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> Context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    const auto* KeyData = reinterpret_cast<const unsigned char*>(FullKey.constData());
    auto* Data = reinterpret_cast<unsigned char*>(Input.data());
    int Written = 0;
    const bool bDone = Context &&
                       EVP_CipherInit_ex(Context.get(), EVP_aes_256_ecb(), nullptr, KeyData, nullptr, bEncrypt) &&
                       EVP_CIPHER_CTX_set_padding(Context.get(), 0) &&
                       EVP_CipherUpdate(Context.get(), Data, &Written, Data, static_cast<int>(Input.size()));
    return bDone && Written == Input.size() ? Input : QByteArray();
}

QString EncryptToHex(const QString& Text, const QString& Key)
{
    return QString::fromLatin1(AES256(Text.toUtf8(), KeyBytes(Key), true).toHex().toUpper());
}

QString DecryptFromHex(const QString& Hex, const QString& Key)
{
    if (Hex.size() % 2 != 0)
        return {};
    // Read as a zero-terminated string, which drops the filling.
    return QString::fromUtf8(AES256(QByteArray::fromHex(Hex.toLatin1()), KeyBytes(Key), false).constData());
}

QByteArray KeyBytes(const QString& Key)
{
    constexpr char16_t LastAscii = 127;
    QByteArray Bytes;
    for (const QChar Character : Key)
        Bytes += Character.unicode() <= LastAscii ? Character.toLatin1() : '?';
    return Bytes;
}

} // namespace CipherUnit
