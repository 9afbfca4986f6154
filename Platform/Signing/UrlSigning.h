#pragma once

#include <QString>

// The "auth_key" of a library download, "stamp-rand-0-hash": the application makes it and the content server checks it.
// Paths are escaped as they travel and have no leading "/". Times are seconds since 1970, UTC.
namespace UrlSigning {

// The setting "UrlSigningKey", generated at first use. Empty when it can be neither read nor kept.
QString GetKey();

// Valid for ten minutes from Now.
QString MakeAuthKey(const QString& EscapedPath, const QString& Key, qint64 Now);

// Nothing is valid under an empty key.
bool IsValidAuthKey(const QString& AuthKey, const QString& EscapedPath, const QString& Key, qint64 Now);

// Takes equally long wherever two signatures of one length differ.
bool SignaturesMatch(QByteArrayView A, QByteArrayView B);

} // namespace UrlSigning
