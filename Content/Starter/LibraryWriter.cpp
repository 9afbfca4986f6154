#include "Content/Starter/LibraryWriter.h"

#include "Content/Starter/Catalogue.h"
#include "Content/Starter/Extras.h"
#include "Content/Starter/Materials.h"
#include "Content/Starter/Models.h"
#include "Content/Starter/Shapes.h"
#include "Content/Starter/Skies.h"
#include "Content/Starter/Thumbnails.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/ImageBytes.h"
#include "Platform/Pak/PakStage.h"
#include "Platform/Pak/PakWriter.h"

#include <future>

namespace {

constexpr int MapSize = 512;
constexpr int ThumbnailSize = 256;
constexpr int SmallThumbnailSize = 128;

// Below the content server's files.
const QString PakRoot = "Paks/paks_cooked2/ue_resource/Content";
const QString DescriptionRoot = "Paks/paks_cooked/ue_resource/Content";
const QString ThumbnailFolder = "Starter/Thumbs";

// "/Game/Models/Chair01/Mesh_Chair01" gives "Paks/paks_cooked2/ue_resource/Content/Models/Chair01/Mesh_Chair01.pak".
QString PakFileOf(const QString& PackagePath)
{
    return PakRoot + PackagePath.mid(QString("/Game").size()) + ".pak";
}

class Writer {
public:
    explicit Writer(QString InFolder) : Folder(std::move(InFolder)), Studio(ThumbnailSize) {}

    bool Run()
    {
        // The maps take the longest and need no OpenGL, so they are drawn side by side first.
        std::vector<std::future<FBakedMaterial>> Bakes;
        for (const FStarterMaterial& Material : StarterMaterials::GetAll())
            Bakes.push_back(std::async(std::launch::async, StarterMaterials::Bake, std::cref(Material), MapSize));
        for (std::future<FBakedMaterial>& Baked : Bakes)
            AddMaterial(Baked.get());
        for (const FStarterModel& Model : StarterModels::GetAll())
            AddModel(Model);
        for (const FCatalogueInput::FModel& Model : Records.Models)
            AddBrand(Model.Source->Brand);
        for (const FStarterTemplate& Template : StarterExtras::GetTemplates())
            AddTemplate(Template);
        for (const FStarterSky& Sky : StarterSkies::GetAll())
            AddSky(Sky);
        for (const FStarterMoulding& Moulding : StarterExtras::GetMouldings())
            Records.Mouldings.push_back({Moulding.Name, StarterExtras::ToSvgPath(Moulding.Profile),
                                         StarterExtras::ToProfileText(Moulding.Profile)});
        WriteFile("ContactSheet.png", ImageBytes::Encode(ContactSheet()));
        // Last, because the build takes it as the sign that the library is whole.
        WriteFile("Library.json", Catalogue::ToJson(Records));
        return bOk;
    }

private:
    void WriteFile(const QString& Path, QByteArrayView Bytes)
    {
        if (!Files::Write(Folder + '/' + Path, Bytes)) {
            qWarning().noquote() << "Cannot write" << Path;
            bOk = false;
        }
    }

    // One asset in its own pack, staged, with its dependency list among the served files.
    void StagePak(const QString& PackagePath, EPakAssetKind Kind, const QByteArray& Data,
                  const std::vector<QString>& Dependencies)
    {
        const QString Name = PackagePath.section('/', -1);
        const FPakEntry Entry{.Kind = Kind, .Name = Name, .Data = Data};
        const QString PakFile = PakFileOf(PackagePath);
        WriteFile("Stage/" + PakFile, PakStage::Write({&Entry, 1}));
        WriteFile("Files/" + PakDependencies::ListPathOf(PakFile), PakDependencies::ToText(Dependencies));
    }

    QString WriteThumbnail(const QString& Name, const QImage& Picture, int Size)
    {
        if (Picture.isNull()) {
            qWarning().noquote() << "No thumbnail of" << Name << ":" << Studio.GetError();
            bOk = false;
            return {};
        }
        const QImage Scaled = Size == Picture.width()
                                  ? Picture
                                  : Picture.scaled(Size, Size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QString Path = QString("%1/%2_%3.png").arg(ThumbnailFolder, Name).arg(Size);
        WriteFile("Files/" + Path, ImageBytes::Encode(Scaled));
        return Path;
    }

    void AddMaterial(const FBakedMaterial& Baked)
    {
        const FStarterMaterial& Material = *Baked.Source;
        FPakMaterial Packed{.Model = Baked.Model};
        Packed.Model.BaseColorTexture = Packed.Model.NormalTexture = Packed.Model.RoughnessTexture = nullptr;
        const auto AddMap = [&](const char* Suffix, const std::shared_ptr<const UTexture2D>& Texture) {
            if (!Texture)
                return QString();
            QString Path = Material.GetTexturePath(QString::fromLatin1(Suffix));
            StagePak(Path, EPakAssetKind::Texture,
                     PakAssets::Encode(FPakTexture{ImageBytes::Encode(Texture->ToImage()), Texture->GetSettings()}),
                     {});
            return Path;
        };
        Packed.BaseColorTexture = AddMap("D", Baked.Model.BaseColorTexture);
        Packed.NormalTexture = AddMap("N", Baked.Model.NormalTexture);
        Packed.RoughnessTexture = AddMap("R", Baked.Model.RoughnessTexture);
        StagePak(Material.GetPackagePath(), EPakAssetKind::Material, PakAssets::Encode(Packed),
                 PakAssets::GetReferences(Packed));

        auto Shown = std::make_shared<UMaterialInterface>(Baked.Model);
        Materials[Material.GetRef()] = Shown;
        const QString Icon = WriteThumbnail(QString("Mat_%1_%2").arg(Material.Class).arg(Material.Number),
                                            Studio.Material(Shown), ThumbnailSize);
        Sheet.push_back(Folder + "/Files/" + Icon);
        WriteFile(QString("Files/%1/Data/MAT_INST基础材质库%2.json").arg(DescriptionRoot, Material.GetRef()),
                  Catalogue::DescribeMaterial(Material, Baked.Model, Icon));
        if (Material.bListed)
            Records.Materials.push_back({&Material, Icon});
    }

    void AddModel(const FStarterModel& Model)
    {
        ModelBuilder Builder;
        Model.Build(Builder);
        FPakMesh Packed{.Data = Builder.Build()};
        FMaterialList Shown;
        for (const QString& Ref : Builder.GetMaterialRefs()) {
            const FStarterMaterial* Material = StarterMaterials::Find(Ref);
            Packed.MaterialPaths.push_back(Material ? Material->GetPackagePath() : QString());
            Shown.push_back(Materials[Ref]);
        }
        const QString MeshPath = QString("/Game/Models/%1/Mesh_%1").arg(Model.Key);
        StagePak(MeshPath, EPakAssetKind::Mesh, PakAssets::Encode(Packed), PakAssets::GetReferences(Packed));

        const auto Mesh = std::make_shared<UStaticMesh>(Packed.Data, Shown);
        const QByteArray Box = Catalogue::DescribeBox(Mesh->GetBounds());
        WriteFile(QString("Files/%1/Models/%2/Mesh_%2_BOX.ubox").arg(PakRoot, Model.Key), Box);
        WriteFile(QString("Files/%1/Models/%2/Mesh_%2.ubox").arg(PakRoot, Model.Key), Box);

        const QImage Picture = Studio.Model(Mesh);
        const QString Large = WriteThumbnail(Model.Key, Picture, ThumbnailSize);
        const QString Small = WriteThumbnail(Model.Key, Picture, SmallThumbnailSize);
        Sheet.push_back(Folder + "/Files/" + Large);
        Records.Models.push_back({&Model, Small, Large, Mesh->GetBounds()});
        Meshes[Model.Key] = Mesh;
    }

    // The panorama, a sky material that wears it, and a small picture for the environment's list.
    void AddSky(const FStarterSky& Sky)
    {
        constexpr int PanoramaWidth = 2048;
        const QImage Panorama = StarterSkies::Bake(Sky, PanoramaWidth);
        const FTextureSettings Settings{.AddressY = ETextureAddress::Clamp};
        StagePak(StarterSkies::GetTexturePath(Sky), EPakAssetKind::Texture,
                 PakAssets::Encode(FPakTexture{ImageBytes::Encode(Panorama), Settings}), {});
        const QImage Icon =
            Panorama.copy(0, 0, PanoramaWidth / 2, PanoramaWidth / 4)
                .scaled(ThumbnailSize, ThumbnailSize / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        StagePak(StarterSkies::GetIconPath(Sky), EPakAssetKind::Texture,
                 PakAssets::Encode(FPakTexture{ImageBytes::Encode(Icon), FTextureSettings{}}), {});
        const FPakMaterial Material{.Model = {.Shading = EShadingModel::Sky, .BaseColor = Colors::White},
                                    .BaseColorTexture = StarterSkies::GetTexturePath(Sky)};
        StagePak(StarterSkies::GetMaterialPath(Sky), EPakAssetKind::Material, PakAssets::Encode(Material),
                 PakAssets::GetReferences(Material));
        const QString Picture = QString("Starter/Skies/%1_%2.png").arg(Sky.Key).arg(ThumbnailSize);
        WriteFile("Files/" + Picture, ImageBytes::Encode(Icon));
        Sheet.push_back(Folder + "/Files/" + Picture);
        Records.Skies.push_back(
            {Sky.Name, Picture, StarterSkies::GetIconPath(Sky), StarterSkies::GetMaterialPath(Sky)});
    }

    void AddTemplate(const FStarterTemplate& Template)
    {
        std::vector<std::pair<std::shared_ptr<const UStaticMesh>, FMatrix>> Parts;
        FBox Bounds;
        for (const FStarterTemplate::FChild& Child : Template.Children) {
            const auto Found = Meshes.find(Child.ModelKey);
            if (Found == Meshes.end()) {
                qWarning().noquote() << "The template" << Template.Key << "names no model" << Child.ModelKey;
                bOk = false;
                continue;
            }
            Parts.emplace_back(Found->second, Shapes::Place(Child.Location, Child.Yaw));
            Bounds += TransformBox(Parts.back().second, Found->second->GetBounds());
        }
        const QImage Picture = Studio.Group(Parts);
        const QString Large = WriteThumbnail(Template.Key, Picture, ThumbnailSize);
        const QString Small = WriteThumbnail(Template.Key, Picture, SmallThumbnailSize);
        Sheet.push_back(Folder + "/Files/" + Large);
        Records.Templates.push_back(
            {Template.Key, Template.Name, Small, Large, StarterExtras::ToTemplateText(Template), Bounds});
    }

    // A plain mark: the brand's first character on a tile of its own colour.
    void AddBrand(const QString& Name)
    {
        if (Records.BrandLogos.contains(Name))
            return;
        const QColor Tiles[] = {0x35505E, 0x7B4B2B, 0x4F6B3A, 0x6A4F7A, 0x8A6B2E};
        const auto Index = static_cast<int>(Records.BrandLogos.size());
        QImage Logo(SmallThumbnailSize, SmallThumbnailSize, QImage::Format_ARGB32);
        Logo.fill(Qt::transparent);
        QPainter Painter(&Logo);
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.setBrush(Tiles[Index % std::size(Tiles)]);
        Painter.setPen(Qt::NoPen);
        Painter.drawRoundedRect(Logo.rect().adjusted(4, 4, -4, -4), 18, 18);
        QFont Font = Painter.font();
        Font.setPixelSize(64);
        Painter.setFont(Font);
        Painter.setPen(Qt::white);
        Painter.drawText(Logo.rect(), Qt::AlignCenter, Name.left(1));
        Painter.end();
        const QString Path = QString("Starter/Brands/Brand_%1.png").arg(Index + 1);
        WriteFile("Files/" + Path, ImageBytes::Encode(Logo));
        Records.BrandLogos[Name] = Path;
    }

    QImage ContactSheet() const
    {
        constexpr int Columns = 10;
        constexpr int Cell = 132;
        const int Rows = (static_cast<int>(Sheet.size()) + Columns - 1) / Columns;
        QImage Picture(Columns * Cell, Rows * Cell, QImage::Format_RGB32);
        Picture.fill(Qt::white);
        QPainter Painter(&Picture);
        for (int Index = 0; Index < static_cast<int>(Sheet.size()); ++Index)
            Painter.drawImage(QRect(Index % Columns * Cell + 2, Index / Columns * Cell + 2, Cell - 4, Cell - 4),
                              QImage(Sheet[static_cast<std::size_t>(Index)]));
        return Picture;
    }

    QString Folder;
    ThumbnailStudio Studio;
    std::map<QString, std::shared_ptr<UMaterialInterface>> Materials;
    std::map<QString, std::shared_ptr<const UStaticMesh>> Meshes;
    FCatalogueInput Records;
    std::vector<QString> Sheet;
    bool bOk = true;
};

} // namespace

namespace LibraryWriter {

bool Write(const QString& Folder)
{
    return Writer(Folder).Run();
}

} // namespace LibraryWriter
