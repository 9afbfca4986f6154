#pragma once

#include "Platform/Pak/PakArchive.h"
#include "Platform/Pak/PakAssets.h"

// Collects the assets of one pack and writes it with its dependency list. The content folder is where the pack will
// be mounted, such as "/Game/Models/Chair01": its asset "Mesh_Chair01" is then "/Game/Models/Chair01/Mesh_Chair01".
//
//     PakWriter Writer("/Game/Models/Chair01");
//     Writer.AddMesh("Mesh_Chair01", {.Data = Data, .MaterialPaths = {"/Game/Materials/Oak/Mat_Oak"}});
//     Writer.Save(CacheFolder + "/Models/Chair01/Mesh_Chair01.pak", Key);
class PakWriter {
public:
    explicit PakWriter(QString InContentFolder) : ContentFolder(std::move(InContentFolder)) {}

    // A name is one file name (PakArchive::IsValidName); one that the pack already holds is replaced.
    void AddMesh(const QString& Name, const FPakMesh& Mesh);
    void AddMaterial(const QString& Name, const FPakMaterial& Material);
    void AddTexture(const QString& Name, const FPakTexture& Texture);

    // The pack, and beside it its dependency list, whose name ends in ".uimp" in place of ".pak". False, with a
    // warning, for an invalid name or a file that cannot be written.
    bool Save(const QString& PakPath, const FPakKey& Key) const;

private:
    void Add(EPakAssetKind Kind, const QString& Name, QByteArray Data, const std::vector<QString>& References);

    QString ContentFolder;
    std::vector<FPakEntry> Entries;
    // The content paths that the assets name and that the pack does not hold itself, in first-use order.
    std::vector<QString> Dependencies;
};

// The dependency list beside a pack: one content path a line, no blank line, empty for an asset that needs nothing.
namespace PakDependencies {

QByteArray ToText(const std::vector<QString>& Paths);
// Takes UTF-8, or UTF-16 that begins with its byte-order mark; lines end with CR, LF or CR LF. Skips blank lines and
// blanks around a path.
std::vector<QString> Parse(QByteArrayView Text);
// "…/Mesh_Chair01.pak" gives "…/Mesh_Chair01.uimp".
QString ListPathOf(const QString& PakPath);

} // namespace PakDependencies
