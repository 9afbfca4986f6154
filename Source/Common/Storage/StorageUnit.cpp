#include "Common/Storage/StorageUnit.h"

#include "Common/Storage/CipherUnit.h"
#include "Platform/Core/Config.h"
#include "Platform/Core/Files.h"

namespace StorageUnit {
namespace {

// Nothing without a key, under which the cipher would leave the bytes in the clear.
std::optional<QByteArray> ApplyStorageCipher(const QByteArray& Bytes, bool bEncrypt)
{
    constexpr int KeyLength = 32;
    const QString Key = Config::GetSecret("StorageKey", [] { return Config::RandomText(KeyLength); });
    if (Key.isEmpty())
        return std::nullopt;
    QByteArray Result = CipherUnit::AES256(Bytes, CipherUnit::KeyBytes(Key), bEncrypt);
    return Result.size() >= Bytes.size() ? std::optional(std::move(Result)) : std::nullopt;
}

QByteArray UpToFirstZero(const QByteArray& Bytes)
{
    return Bytes.constData();
}

} // namespace

bool SaveFile(const QString& Path, const QString& Text, bool bEncrypt, bool bCompress, ECompressionFormat Format)
{
    std::optional<QByteArray> Bytes = UpToFirstZero(Text.toUtf8());
    if (bEncrypt)
        Bytes = ApplyStorageCipher(*Bytes, true);
    if (bCompress && Bytes && !Bytes->isEmpty())
        Bytes = Compression::Pack(*Bytes, Format);
    return Bytes && Files::Write(Path, *Bytes, bEncrypt ? Files::EAccess::OwnerOnly : Files::EAccess::Default);
}

bool LoadFile(const QString& Path, QString& OutText, bool bDecrypt, bool bUncompress, ECompressionFormat Format)
{
    std::optional<QByteArray> Bytes = Files::Read(Path);
    if (!Bytes || Bytes->isEmpty())
        return false;
    if (bUncompress)
        Bytes = Compression::Unpack(*Bytes, Format);
    if (bDecrypt && Bytes)
        Bytes = ApplyStorageCipher(*Bytes, false);
    if (!Bytes)
        return false;
    OutText = QString::fromUtf8(UpToFirstZero(*Bytes));
    return true;
}

QString CompressToBase64(const QString& Text, ECompressionFormat Format)
{
    if (Text.isEmpty())
        return {};
    return QString::fromLatin1(Compression::Pack(Text.toUtf8(), Format).value_or("").toBase64());
}

QString UncompressFromBase64(const QString& Base64, ECompressionFormat Format)
{
    const auto Packed = QByteArray::fromBase64Encoding(Base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!Packed)
        return {};
    return QString::fromUtf8(UpToFirstZero(Compression::Unpack(*Packed, Format).value_or("")));
}

} // namespace StorageUnit
