#include "Platform/Pak/PakArchive.h"

#include "Platform/Core/Fields.h"
#include "Platform/Core/Strings.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <memory>
#include <set>

namespace PakArchive {
namespace {

constexpr char Magic[4] = {'V', 'P', 'A', 'K'};
constexpr std::uint32_t Version = 1;
// Magic, version, index offset and index size: these are sealed with the index.
constexpr qsizetype SealedHeaderSize = 4 + 4 + 8 + 4;
constexpr qsizetype HeaderSize = SealedHeaderSize + 12 + 16;
constexpr qsizetype MaxNameSize = 512;
// The smallest index entry: kind, empty name, offset, size, nonce and tag.
constexpr std::size_t MinIndexEntrySize = 1 + 4 + 8 + 4 + 12 + 16;

using Nonce = std::array<std::uint8_t, 12>;
using Tag = std::array<std::uint8_t, 16>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const auto* Bytes(QByteArrayView Data)
{
    return reinterpret_cast<const unsigned char*>(Data.data());
}

// Derived from what it seals, so that equal input gives equal files and no nonce serves two different texts.
Nonce MakeNonce(const FPakKey& Key, QByteArrayView Associated, QByteArrayView Plain)
{
    const QByteArray Message = Associated.toByteArray() + Plain.toByteArray();
    std::array<std::uint8_t, EVP_MAX_MD_SIZE> Digest{};
    unsigned int DigestSize = 0;
    HMAC(EVP_sha256(), Key.Bytes.data(), static_cast<int>(Key.Bytes.size()), Bytes(Message),
         static_cast<std::size_t>(Message.size()), Digest.data(), &DigestSize);
    Nonce Result;
    std::copy_n(Digest.begin(), Result.size(), Result.begin());
    return Result;
}

struct FSealed {
    QByteArray Cipher;
    Nonce Iv;
    Tag Seal;
};

std::optional<FSealed> Seal(const FPakKey& Key, QByteArrayView Associated, QByteArrayView Plain)
{
    FSealed Result{.Cipher = QByteArray(Plain.size(), Qt::Uninitialized), .Iv = MakeNonce(Key, Associated, Plain)};
    const CipherContext Context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int Written = 0;
    int Final = 0;
    auto* Out = reinterpret_cast<unsigned char*>(Result.Cipher.data());
    const bool bDone =
        Context && EVP_EncryptInit_ex(Context.get(), EVP_aes_256_gcm(), nullptr, Key.Bytes.data(), Result.Iv.data()) &&
        EVP_EncryptUpdate(Context.get(), nullptr, &Written, Bytes(Associated), static_cast<int>(Associated.size())) &&
        EVP_EncryptUpdate(Context.get(), Out, &Written, Bytes(Plain), static_cast<int>(Plain.size())) &&
        EVP_EncryptFinal_ex(Context.get(), Out + Written, &Final) &&
        EVP_CIPHER_CTX_ctrl(Context.get(), EVP_CTRL_GCM_GET_TAG, Result.Seal.size(), Result.Seal.data());
    return bDone ? std::optional(std::move(Result)) : std::nullopt;
}

std::optional<QByteArray> Open(const FPakKey& Key, QByteArrayView Associated, QByteArrayView Cipher, const Nonce& Iv,
                               Tag Seal)
{
    QByteArray Plain(Cipher.size(), Qt::Uninitialized);
    const CipherContext Context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    int Written = 0;
    int Final = 0;
    auto* Out = reinterpret_cast<unsigned char*>(Plain.data());
    const bool bDone =
        Context && EVP_DecryptInit_ex(Context.get(), EVP_aes_256_gcm(), nullptr, Key.Bytes.data(), Iv.data()) &&
        EVP_DecryptUpdate(Context.get(), nullptr, &Written, Bytes(Associated), static_cast<int>(Associated.size())) &&
        EVP_DecryptUpdate(Context.get(), Out, &Written, Bytes(Cipher), static_cast<int>(Cipher.size())) &&
        EVP_CIPHER_CTX_ctrl(Context.get(), EVP_CTRL_GCM_SET_TAG, Seal.size(), Seal.data()) &&
        EVP_DecryptFinal_ex(Context.get(), Out + Written, &Final) > 0;
    return bDone ? std::optional(std::move(Plain)) : std::nullopt;
}

// An entry is sealed together with its kind and name, so that no entry can pass for another.
QByteArray EntryAssociated(EPakAssetKind Kind, const QString& Name)
{
    FieldWriter Writer;
    Writer.Put(Kind);
    Writer.PutText(Name);
    return Writer.Bytes;
}

QByteArray SealedHeader(std::uint64_t IndexOffset, std::uint32_t IndexSize)
{
    FieldWriter Writer;
    Writer.Bytes.append(Magic, sizeof(Magic));
    Writer.Put(Version);
    Writer.Put(IndexOffset);
    Writer.Put(IndexSize);
    return Writer.Bytes;
}

template <std::size_t N>
std::array<std::uint8_t, N> GetArray(FieldReader& Reader)
{
    return Reader.Get<std::array<std::uint8_t, N>>();
}

// Whether Size bytes from Offset end within the first Limit bytes, without a sum that could wrap.
bool FitsWithin(std::uint64_t Offset, std::uint64_t Size, std::uint64_t Limit)
{
    return Offset <= Limit && Size <= Limit - Offset;
}

bool IsKnownKind(EPakAssetKind Kind)
{
    return Kind == EPakAssetKind::Mesh || Kind == EPakAssetKind::Material || Kind == EPakAssetKind::Texture;
}

} // namespace

bool IsValidName(const QString& Name)
{
    return !Name.isEmpty() && Name.toUtf8().size() <= MaxNameSize && Name != "." && Name != ".." &&
           !Name.contains('/') && !Name.contains('\\') && !Name.contains(QChar(0));
}

std::variant<QByteArray, FPakError> Write(std::span<const FPakEntry> Entries, const FPakKey& Key)
{
    QByteArray Body;
    FieldWriter Index;
    Index.Put(static_cast<std::uint32_t>(Entries.size()));
    std::set<QString> Names;
    for (const FPakEntry& Entry : Entries) {
        if (!IsValidName(Entry.Name) || !Names.insert(Strings::ToLowerAscii(Entry.Name)).second)
            return FPakError{"invalid or repeated asset name \"" + Entry.Name + '"'};
        const std::optional<FSealed> Sealed = Seal(Key, EntryAssociated(Entry.Kind, Entry.Name), Entry.Data);
        if (!Sealed || Entry.Data.size() > std::numeric_limits<std::uint32_t>::max())
            return FPakError{"cannot encipher \"" + Entry.Name + '"'};
        Index.Put(Entry.Kind);
        Index.PutText(Entry.Name);
        Index.Put(static_cast<std::uint64_t>(HeaderSize + Body.size()));
        Index.Put(static_cast<std::uint32_t>(Sealed->Cipher.size()));
        Index.Put(Sealed->Iv);
        Index.Put(Sealed->Seal);
        Body.append(Sealed->Cipher);
    }
    const auto IndexOffset = static_cast<std::uint64_t>(HeaderSize + Body.size());
    const QByteArray Header = SealedHeader(IndexOffset, static_cast<std::uint32_t>(Index.Bytes.size()));
    const std::optional<FSealed> SealedIndex = Seal(Key, Header, Index.Bytes);
    if (!SealedIndex)
        return FPakError{"cannot encipher the index"};

    FieldWriter File;
    File.Bytes = Header;
    File.Put(SealedIndex->Iv);
    File.Put(SealedIndex->Seal);
    File.Bytes.append(Body);
    File.Bytes.append(SealedIndex->Cipher);
    return File.Bytes;
}

std::variant<std::vector<FPakIndexEntry>, FPakError> ReadIndex(QByteArrayView File, const FPakKey& Key)
{
    if (File.size() < HeaderSize || !File.startsWith(QByteArrayView(Magic, sizeof(Magic))))
        return FPakError{"not a pack"};
    FieldReader Header(File.first(HeaderSize));
    Header.Get<std::uint32_t>();
    if (Header.Get<std::uint32_t>() != Version)
        return FPakError{"a pack of another version"};
    const auto IndexOffset = Header.Get<std::uint64_t>();
    const auto IndexSize = Header.Get<std::uint32_t>();
    const Nonce IndexNonce = GetArray<12>(Header);
    const Tag IndexTag = GetArray<16>(Header);
    const auto FileSize = static_cast<std::uint64_t>(File.size());
    if (IndexOffset < HeaderSize || !FitsWithin(IndexOffset, IndexSize, FileSize) ||
        IndexOffset + IndexSize != FileSize)
        return FPakError{"a cut or lengthened pack"};
    const std::optional<QByteArray> Plain =
        Open(Key, File.first(SealedHeaderSize), File.sliced(IndexOffset, IndexSize), IndexNonce, IndexTag);
    if (!Plain)
        return FPakError{"a damaged pack, or one under another key"};

    FieldReader Reader(*Plain);
    std::vector<FPakIndexEntry> Index(Reader.GetCount(MinIndexEntrySize));
    std::set<QString> Names;
    for (FPakIndexEntry& Entry : Index) {
        Entry.Kind = Reader.Get<EPakAssetKind>();
        Entry.Name = Reader.GetText();
        Entry.Offset = Reader.Get<std::uint64_t>();
        Entry.Size = Reader.Get<std::uint32_t>();
        Entry.Nonce = GetArray<12>(Reader);
        Entry.Tag = GetArray<16>(Reader);
        const bool bInside = Entry.Offset >= HeaderSize && FitsWithin(Entry.Offset, Entry.Size, IndexOffset);
        if (!Reader.Ok() || !bInside || !IsKnownKind(Entry.Kind) || !IsValidName(Entry.Name) ||
            !Names.insert(Strings::ToLowerAscii(Entry.Name)).second)
            return FPakError{"a pack with a malformed index"};
    }
    if (!Reader.AtEnd())
        return FPakError{"a pack with a malformed index"};
    return Index;
}

std::variant<QByteArray, FPakError> ReadEntry(QByteArrayView File, const FPakIndexEntry& Entry, const FPakKey& Key)
{
    if (!FitsWithin(Entry.Offset, Entry.Size, static_cast<std::uint64_t>(File.size())))
        return FPakError{"a cut pack"};
    std::optional<QByteArray> Plain = Open(Key, EntryAssociated(Entry.Kind, Entry.Name),
                                           File.sliced(Entry.Offset, Entry.Size), Entry.Nonce, Entry.Tag);
    if (!Plain)
        return FPakError{"a damaged entry \"" + Entry.Name + '"'};
    return std::move(*Plain);
}

} // namespace PakArchive
