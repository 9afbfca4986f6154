#include "Platform/Pak/PakMount.h"

#include "Platform/Core/Assets.h"
#include "Platform/Core/Files.h"
#include "Platform/Pak/PakArchive.h"
#include "Platform/Pak/PakAssets.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <map>

namespace PakMount {
namespace {

// By the key of FileKey, the file as it was mounted.
std::map<QString, QString>& MountedFiles()
{
    static std::map<QString, QString> Files;
    return Files;
}

QString FileKey(const QString& PakPath)
{
    return Strings::ToLowerAscii(QFileInfo(PakPath).absoluteFilePath());
}

// The entry's data, read from the file again; it is checked against the seal that the mount saw.
std::optional<QByteArray> ReadEntry(const QString& PakPath, const FPakIndexEntry& Entry, const FPakKey& Key)
{
    QFile File(PakPath);
    QByteArray Region;
    if (File.open(QIODevice::ReadOnly) && File.seek(static_cast<qint64>(Entry.Offset)))
        Region = File.read(Entry.Size);
    // A region that starts at the entry lets the archive read it at offset zero.
    FPakIndexEntry Local = Entry;
    Local.Offset = 0;
    std::variant<QByteArray, FPakError> Data = Region.size() == Entry.Size
                                                   ? PakArchive::ReadEntry(Region, Local, Key)
                                                   : std::variant<QByteArray, FPakError>(FPakError{"a cut pack"});
    if (const auto* Error = std::get_if<FPakError>(&Data)) {
        qWarning().noquote() << "Cannot read" << Entry.Name << "of" << PakPath << ":" << Error->Text;
        return std::nullopt;
    }
    return std::get<QByteArray>(std::move(Data));
}

// By content path, the pack file that each mounted asset is read from.
StringMap<QString>& PackOfAsset()
{
    static StringMap<QString> Packs;
    return Packs;
}

// Shipped content keeps its paths, and so does a pack while its file is there. A pack whose file has gone (a cache
// that was emptied, another project folder) leaves its paths to the next pack that has them.
template <class T, class Decode, class Make>
void Register(const QString& AssetPath, const QString& PakPath, const FPakIndexEntry& Entry, const FPakKey& Key,
              Decode DecodeAsset, Make MakeAsset)
{
    if (AssetRegistry<std::shared_ptr<T>>::Contains(AssetPath) && !IsFromLostPack(AssetPath))
        return;
    PackOfAsset()[AssetPath] = PakPath;
    RegisterAsset<T>(AssetPath, [=]() -> std::shared_ptr<T> {
        const std::optional<QByteArray> Data = ReadEntry(PakPath, Entry, Key);
        const auto Decoded = Data ? DecodeAsset(*Data) : std::nullopt;
        if (Data && !Decoded)
            qWarning().noquote() << "Cannot decode" << AssetPath << "of" << PakPath;
        return Decoded ? MakeAsset(*Decoded) : nullptr;
    });
}

void RegisterEntry(const QString& ContentFolder, const QString& PakPath, const FPakIndexEntry& Entry,
                   const FPakKey& Key)
{
    const QString AssetPath = ContentFolder + '/' + Entry.Name;
    switch (Entry.Kind) {
    case EPakAssetKind::Mesh:
        Register<UStaticMesh>(AssetPath, PakPath, Entry, Key, PakAssets::DecodeMesh,
                              [](const FPakMesh& Mesh) { return PakAssets::MakeMesh(Mesh); });
        break;
    case EPakAssetKind::Material:
        Register<UMaterialInterface>(AssetPath, PakPath, Entry, Key, PakAssets::DecodeMaterial,
                                     [](const FPakMaterial& Material) { return PakAssets::MakeMaterial(Material); });
        break;
    case EPakAssetKind::Texture:
        Register<UTexture2D>(AssetPath, PakPath, Entry, Key, PakAssets::DecodeTexture,
                             [](const FPakTexture& Texture) { return PakAssets::MakeTexture(Texture); });
        break;
    }
}

bool Fail(QString* Error, const QString& Text)
{
    if (Error)
        *Error = Text;
    return false;
}

} // namespace

bool Mount(const QString& PakPath, const QString& ContentFolder, const FPakKey& Key, QString* Error)
{
    if (IsMounted(PakPath))
        return true;
    if (!QFileInfo(PakPath).isFile())
        return Fail(Error, "no such file");
    const std::optional<QByteArray> File = Files::Read(PakPath);
    if (!File)
        return Fail(Error, "cannot read the file");
    const auto Index = PakArchive::ReadIndex(*File, Key);
    if (const auto* Refused = std::get_if<FPakError>(&Index))
        return Fail(Error, Refused->Text);
    const auto& Entries = std::get<std::vector<FPakIndexEntry>>(Index);
    for (const FPakIndexEntry& Entry : Entries)
        if (const auto Data = PakArchive::ReadEntry(*File, Entry, Key);
            const auto* Refused = std::get_if<FPakError>(&Data))
            return Fail(Error, Refused->Text);

    QString Folder = ContentFolder;
    while (Folder.endsWith('/'))
        Folder.chop(1);
    for (const FPakIndexEntry& Entry : Entries)
        RegisterEntry(Folder, PakPath, Entry, Key);
    MountedFiles()[FileKey(PakPath)] = QFileInfo(PakPath).absoluteFilePath();
    return true;
}

bool IsFromLostPack(const QString& AssetPath)
{
    const QString* Pack = FindValue(PackOfAsset(), AssetPath);
    return Pack && !QFileInfo(*Pack).isFile();
}

bool IsMounted(const QString& PakPath)
{
    const auto Found = MountedFiles().find(FileKey(PakPath));
    if (Found == MountedFiles().end())
        return false;
    // A file that has gone is mounted afresh when it comes again.
    if (QFileInfo(Found->second).isFile())
        return true;
    MountedFiles().erase(Found);
    return false;
}

} // namespace PakMount
