#include "Platform/Pak/PakArchive.h"
#include "Platform/Pak/PakAssets.h"
#include "Platform/Pak/PakWriter.h"
#include "Tests/Fuzz/FuzzTarget.h"

// The library's packs as they come from the server: the archive under the application's key, the encodings of its
// assets, which a pack made with that key may hold in any form, and the dependency list beside it.
namespace {

// A fixed key, so that a case found once is found again.
FPakKey TheKey()
{
    FPakKey Key;
    for (std::size_t Index = 0; Index < Key.Bytes.size(); ++Index)
        Key.Bytes[Index] = static_cast<std::uint8_t>(Index * 7 + 1);
    return Key;
}

void ReadArchive(QByteArrayView File)
{
    const auto Index = PakArchive::ReadIndex(File, TheKey());
    if (const auto* Entries = std::get_if<std::vector<FPakIndexEntry>>(&Index))
        for (const FPakIndexEntry& Entry : *Entries)
            (void)PakArchive::ReadEntry(File, Entry, TheKey());
}

} // namespace

void FuzzSetUp() {}

void FuzzOne(QByteArrayView Data)
{
    const auto [Reader, Rest] = ChooseReader(Data, 6);
    switch (Reader) {
    case 0:
        ReadArchive(Rest);
        break;
    case 1:
        if (const std::optional<FPakMesh> Mesh = PakAssets::DecodeMesh(Rest))
            (void)PakAssets::GetReferences(*Mesh);
        break;
    case 2:
        if (const std::optional<FPakMaterial> Material = PakAssets::DecodeMaterial(Rest))
            (void)PakAssets::GetReferences(*Material);
        break;
    case 3:
        (void)PakAssets::DecodeTexture(Rest);
        break;
    case 4:
        // What a decoded mesh becomes in the scene: bounds, tangents and sections of whatever numbers it holds.
        if (const std::optional<FPakMesh> Mesh = PakAssets::DecodeMesh(Rest))
            (void)PakAssets::MakeMesh(*Mesh);
        break;
    case 5:
        (void)PakDependencies::Parse(Rest);
        break;
    }
}
