#include "Service/Store/UploadPolicy.h"

#include "Platform/Core/Config.h"
#include "Platform/Signing/UrlSigning.h"

#include <QMessageAuthenticationCode>

namespace UploadPolicy {
namespace {

constexpr int KeyLength = 64;

// The policy is asked for before the first view is rendered, and many large views take hours.
constexpr std::chrono::seconds Lifetime = std::chrono::hours(48);

// Empty while there is no key.
std::string Sign(Transaction& Db, const FUploadPolicy& Policy)
{
    const std::optional<Json> Key = Db.Row("SELECT value FROM secrets WHERE name = 'upload'");
    if (!Key)
        return {};
    const QByteArray Message = QByteArray::fromStdString(Policy.AccessId + '\n' + Policy.Policy);
    return QMessageAuthenticationCode::hash(Message, QByteArray::fromStdString(Key->at("value")),
                                            QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

} // namespace

FUploadPolicy Issue(Transaction& Db, qint64 UserId, const std::string& PanoramaId, qint64 Now)
{
    Db.Run("INSERT OR IGNORE INTO secrets VALUES ('upload', ?)", Config::RandomText(KeyLength).toStdString());
    FUploadPolicy Policy{std::to_string(UserId), PanoramaId + '-' + std::to_string(Now + Lifetime.count())};
    Policy.Signature = Sign(Db, Policy);
    return Policy;
}

std::optional<QString> Verify(Transaction& Db, const FUploadPolicy& Policy, qint64 Now)
{
    if (Policy.Signature.empty() || !UrlSigning::SignaturesMatch(Policy.Signature, Sign(Db, Policy)))
        return std::nullopt;
    const QString Terms = QString::fromStdString(Policy.Policy);
    if (Terms.section(u'-', 1).toLongLong() < Now)
        return std::nullopt;
    return Terms.section(u'-', 0, 0);
}

} // namespace UploadPolicy
