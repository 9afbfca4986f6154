#pragma once

#include <QByteArray>
#include <QString>

// AES-256 in ECB mode with zero filling, as our stored files and logs have it. There is no check value: a wrong key
// gives other bytes, not a failure.
namespace CipherUnit {

// The key is cut or zero-filled to 32 bytes; an empty key gives the input back. Deciphering leaves the filling in.
QByteArray AES256(QByteArray Input, const QByteArray& Key, bool bEncrypt);

// Upper-case hexadecimal digits of the enciphered UTF-8 text.
QString EncryptToHex(const QString& Text, const QString& Key);
// Empty for an odd number of digits.
QString DecryptFromHex(const QString& Hex, const QString& Key);

// A key's character codes are its bytes; what is not ASCII becomes "?".
QByteArray KeyBytes(const QString& Key);

} // namespace CipherUnit
