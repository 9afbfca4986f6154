#include "Platform/Pak/PakStage.h"

#include "Platform/Core/Fields.h"

namespace PakStage {

QByteArray Write(std::span<const FPakEntry> Entries)
{
    FieldWriter Writer;
    Writer.Put(static_cast<std::uint32_t>(Entries.size()));
    for (const FPakEntry& Entry : Entries) {
        Writer.Put(Entry.Kind);
        Writer.PutText(Entry.Name);
        Writer.PutBytes(Entry.Data);
    }
    return Writer.Bytes;
}

std::optional<std::vector<FPakEntry>> Read(QByteArrayView Bytes)
{
    constexpr std::size_t SmallestEntry = 9;
    FieldReader Reader(Bytes);
    std::vector<FPakEntry> Entries(Reader.GetCount(SmallestEntry));
    for (FPakEntry& Entry : Entries) {
        Entry.Kind = Reader.Get<EPakAssetKind>();
        Entry.Name = Reader.GetText();
        Entry.Data = Reader.GetBytes().toByteArray();
        const auto Kind = static_cast<int>(Entry.Kind);
        if (Kind < static_cast<int>(EPakAssetKind::Mesh) || Kind > static_cast<int>(EPakAssetKind::Texture))
            return std::nullopt;
    }
    if (!Reader.AtEnd())
        return std::nullopt;
    return Entries;
}

} // namespace PakStage
