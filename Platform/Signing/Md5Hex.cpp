#include "Platform/Signing/Md5Hex.h"

#include <QCryptographicHash>

QString Md5Hex(const QString& Text)
{
    QByteArray Bytes;
    for (const QChar Character : Text)
        Bytes += Character.unicode() < 128 ? Character.toLatin1() : '?';
    return QCryptographicHash::hash(Bytes, QCryptographicHash::Md5).toHex();
}
