#include "Tools/Pack/ModelPacker.h"

#include "Platform/Core/ImageBytes.h"
#include "Platform/Pak/PakWriter.h"
#include "Platform/Raster/MeshThumbnail.h"
#include "Plugins/QXShader/QXShaderModule.h"

#include <QTemporaryDir>

namespace ModelPacker {
namespace {

// Collects the packs of one model, each written through a scratch file.
class PackSet {
public:
    explicit PackSet(QString InFolder) : Folder(std::move(InFolder)) {}

    // The content path of the asset.
    template <class Add>
    std::optional<QString> Write(const QString& Name, const FPakKey& Key, Add AddAsset)
    {
        PakWriter Writer("/Game/" + Folder);
        AddAsset(Writer);
        const QString Scratch = Temporary.filePath("Asset.pak");
        if (!Writer.Save(Scratch, Key))
            return std::nullopt;
        Files[Folder + '/' + Name + ".pak"] = ReadAll(Scratch);
        Files[Folder + '/' + Name + ".uimp"] = ReadAll(Temporary.filePath("Asset.uimp"));
        return "/Game/" + Folder + '/' + Name;
    }

    std::map<QString, QByteArray> Files;

private:
    static QByteArray ReadAll(const QString& Path)
    {
        QFile File(Path);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }

    QString Folder;
    QTemporaryDir Temporary;
};

} // namespace

std::variant<FPackedModel, FImportError> Pack(const FImportedModel& Model, const QString& Name, const FPakKey& Key)
{
    if (!PakArchive::IsValidName("Mesh_" + Name))
        return FImportError{"the name \"" + Name + "\" cannot name a file"};
    PackSet Packs("Models/" + Name);
    const auto Failed = [] { return FImportError{"a pack could not be written"}; };

    FPakMesh Mesh{.Data = Model.Data};
    std::vector<std::shared_ptr<UMaterialInterface>> Shown;
    for (std::size_t Index = 0; Index < Model.Materials.size(); ++Index) {
        const FImportedMaterial& Source = Model.Materials[Index];
        const QString Stem = QString("%1_%2").arg(Name).arg(Index);
        FPakMaterial Material;
        Material.Model.BaseColor = Source.Diffuse.isNull() ? Source.BaseColor : Colors::White;
        FMaterialModel Preview = Material.Model;
        const auto AddPicture = [&](const QImage& Picture, const QString& Suffix,
                                    bool bSrgb) -> std::optional<QString> {
            if (Picture.isNull())
                return QString();
            return Packs.Write("Tex_" + Stem + Suffix, Key, [&](PakWriter& Writer) {
                Writer.AddTexture("Tex_" + Stem + Suffix,
                                  {.ImageFile = ImageBytes::Encode(Picture), .Settings = {.bSrgb = bSrgb}});
            });
        };
        const std::optional<QString> Diffuse = AddPicture(Source.Diffuse, "_D", true);
        const std::optional<QString> Normal = AddPicture(Source.Normal, "_N", false);
        if (!Diffuse || !Normal)
            return Failed();
        Material.BaseColorTexture = *Diffuse;
        Material.NormalTexture = *Normal;
        const std::optional<QString> Path =
            Packs.Write("Mat_" + Stem, Key, [&](PakWriter& Writer) { Writer.AddMaterial("Mat_" + Stem, Material); });
        if (!Path)
            return Failed();
        Mesh.MaterialPaths.push_back(*Path);
        if (!Source.Diffuse.isNull())
            Preview.BaseColorTexture = std::make_shared<UTexture2D>(Source.Diffuse);
        if (!Source.Normal.isNull())
            Preview.NormalTexture = std::make_shared<UTexture2D>(Source.Normal, FTextureSettings{.bSrgb = false});
        Shown.push_back(std::make_shared<UMaterialInterface>(Preview));
    }
    if (!Packs.Write("Mesh_" + Name, Key, [&](PakWriter& Writer) { Writer.AddMesh("Mesh_" + Name, Mesh); }))
        return Failed();

    const auto Built = std::make_shared<UStaticMesh>(Model.Data, Shown);
    FPackedModel Packed{.Path = "/Models/" + Name, .Files = std::move(Packs.Files)};
    if (Built->GetBounds().bIsValid)
        Packed.Size = Built->GetBounds().Max - Built->GetBounds().Min;
    const QSize Size(ThumbnailSize, ThumbnailSize);
    [[maybe_unused]] static const bool bShaders = (FQXShaderModule::StartupModule(), true);
    Packed.Thumbnail = MeshThumbnail::Render(Built, {}, Size);
    if (Packed.Thumbnail.isNull()) {
        qWarning().noquote() << "No thumbnail could be drawn for" << Name;
        Packed.Thumbnail = MeshThumbnail::Plain(Size);
    }
    return Packed;
}

} // namespace ModelPacker
