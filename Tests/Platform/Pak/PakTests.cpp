#include "Platform/Core/Assets.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/ImageBytes.h"
#include "Platform/Pak/PakArchive.h"
#include "Platform/Pak/PakAssets.h"
#include "Platform/Pak/PakMount.h"
#include "Platform/Pak/PakWriter.h"
#include "Tests/Support/LargePictures.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const FPakKey Key = *FPakKey::FromBase64(u"AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=");

QByteArray RedPng()
{
    QImage Image(4, 2, QImage::Format_ARGB32);
    Image.fill(Qt::red);
    return ImageBytes::Encode(Image);
}

// One triangle on slot 0 and one on slot 1.
FPakMesh TwoSlotMesh(std::vector<QString> MaterialPaths)
{
    FPakMesh Mesh{.MaterialPaths = std::move(MaterialPaths)};
    for (const FVector3f& Corner :
         {FVector3f(0, 0, 0), FVector3f(100, 0, 0), FVector3f(0, 100, 0), FVector3f(0, 0, 50)})
        Mesh.Data.Vertices.push_back({.Position = Corner, .Normal = {0, 0, 1}});
    Mesh.Data.Indices = {0, 2, 1, 0, 1, 3};
    Mesh.Data.Sections = {{0, 1, 0}, {1, 1, 1}};
    return Mesh;
}

// A chair whose pack holds its mesh, its own material and texture, and names a material of another pack.
PakWriter ChairWriter()
{
    PakWriter Writer("/Game/Models/Chair01");
    Writer.AddMesh("Mesh_Chair01", TwoSlotMesh({"/Game/Models/Chair01/Mat_Seat", "/Game/Data/INST/乳胶漆"}));
    FPakMaterial Seat{.BaseColorTexture = "/Game/Models/Chair01/Tex_Seat"};
    Seat.Model.Roughness = 0.25f;
    Writer.AddMaterial("Mat_Seat", Seat);
    Writer.AddTexture("Tex_Seat", {.ImageFile = RedPng(), .Settings = {.AddressX = ETextureAddress::Clamp}});
    return Writer;
}

// A pack of 100 bytes whose index offset and size add up, past 2^64, to the length of the file.
QByteArray WrappingIndexPack()
{
    QByteArray File("VPAK\1\0\0\0", 8);
    const std::uint64_t Offset = 0xFFFFFFFFF0000064;
    const std::uint32_t Size = 0x10000000;
    File.append(reinterpret_cast<const char*>(&Offset), sizeof(Offset));
    File.append(reinterpret_cast<const char*>(&Size), sizeof(Size));
    File.append(48 - File.size(), '\0');
    return File.leftJustified(100, '\xaa');
}

class Pak : public testing::Test {
protected:
    QString Save(const PakWriter& Writer, const QString& Name)
    {
        QString Path = Folder.filePath(Name);
        EXPECT_TRUE(Writer.Save(Path, Key));
        return Path;
    }

    QTemporaryDir Folder;
};

} // namespace

TEST_F(Pak, MountedAssetsLoadByContentPathAndShareOneMesh)
{
    const QString Path = Save(ChairWriter(), "Models/Chair01/Mesh_Chair01.pak");
    EXPECT_EQ(Files::Read(Folder.filePath("Models/Chair01/Mesh_Chair01.uimp")), "/Game/Data/INST/乳胶漆");

    QString Error;
    ASSERT_TRUE(PakMount::Mount(Path, "/Game/Models/Chair01/", Key, &Error)) << Error.toStdString();
    EXPECT_TRUE(PakMount::IsMounted(QString(Path).replace("Mesh_Chair01.pak", "MESH_chair01.PAK")));
    EXPECT_TRUE(PakMount::Mount(Path, "/Game/Elsewhere", Key));
    EXPECT_FALSE(AssetRegistry<std::shared_ptr<UStaticMesh>>::Contains("/Game/Elsewhere/Mesh_Chair01"));

    const auto Mesh = LoadAsset<UStaticMesh>("/game/models/chair01/MESH_CHAIR01");
    ASSERT_TRUE(Mesh);
    EXPECT_EQ(Mesh, LoadAsset<UStaticMesh>("/Game/Models/Chair01/Mesh_Chair01"));
    EXPECT_EQ(Mesh->GetData(), TwoSlotMesh({}).Data);
    ASSERT_EQ(Mesh->GetMaterials().size(), 2);
    const auto& Seat = Mesh->GetMaterials()[0];
    ASSERT_TRUE(Seat && Seat->GetModel().BaseColorTexture);
    EXPECT_EQ(Seat->GetModel().Roughness, 0.25f);
    EXPECT_EQ(Seat->GetModel().BaseColorTexture->GetSizeX(), 4);
    EXPECT_EQ(Seat->GetModel().BaseColorTexture->GetSettings().AddressX, ETextureAddress::Clamp);
    // The material of another pack that is not mounted leaves its slot empty.
    EXPECT_EQ(Mesh->GetMaterials()[1], nullptr);
}

// As when a run goes on in another project folder, or the cache was emptied: the first pack's file has gone.
TEST_F(Pak, APackWhoseFileHasGoneLeavesItsAssetsToTheNextPackOfThem)
{
    PakWriter Writer("/Game/Models/Stool01");
    Writer.AddMesh("Mesh_Stool01", TwoSlotMesh({}));
    const QString First = Save(Writer, "Models/Stool01/Mesh_Stool01.pak");
    ASSERT_TRUE(PakMount::Mount(First, "/Game/Models/Stool01", Key));
    EXPECT_FALSE(PakMount::IsFromLostPack("/Game/Models/Stool01/Mesh_Stool01"));
    ASSERT_TRUE(QFile::remove(First));
    EXPECT_FALSE(PakMount::IsMounted(First));
    EXPECT_TRUE(PakMount::IsFromLostPack("/Game/Models/Stool01/Mesh_Stool01")) << "to be fetched again";

    const QString Second = Save(Writer, "Again/Models/Stool01/Mesh_Stool01.pak");
    QString Error;
    ASSERT_TRUE(PakMount::Mount(Second, "/Game/Models/Stool01", Key, &Error)) << Error.toStdString();
    const auto Mesh = LoadAsset<UStaticMesh>("/Game/Models/Stool01/Mesh_Stool01");
    ASSERT_TRUE(Mesh) << "read from the pack that is there";
    EXPECT_FALSE(PakMount::IsFromLostPack("/Game/Models/Stool01/Mesh_Stool01"));
    EXPECT_EQ(Mesh->GetData(), TwoSlotMesh({}).Data);
}

TEST_F(Pak, TheSameAssetsGiveTheSameFile)
{
    EXPECT_EQ(Files::Read(Save(ChairWriter(), "a.pak")), Files::Read(Save(ChairWriter(), "b.pak")));
}

TEST_F(Pak, RefusesABadFileAndRegistersNothing)
{
    const QByteArray Good = *Files::Read(Save(ChairWriter(), "good.pak"));
    const FPakKey OtherKey = FPakKey::Generate();
    const auto Flip = [&](qsizetype At) {
        QByteArray Bad = Good;
        Bad[At < 0 ? Good.size() + At : At] ^= 0x40;
        return Bad;
    };
    const struct {
        const char* Case;
        QByteArray File;
        const FPakKey& Under;
    } Cases[] = {
        {"empty", "", Key},
        {"other format", "PK\3\4 not ours at all, but long enough to have a header", Key},
        {"cut", Good.first(Good.size() - 10), Key},
        {"lengthened", Good + "x", Key},
        {"damaged header", Flip(9), Key},
        {"damaged entry", Flip(60), Key},
        {"damaged index", Flip(-3), Key},
        {"another key", Good, OtherKey},
        {"wrapping index", WrappingIndexPack(), Key},
    };
    for (const auto& [Case, File, Under] : Cases) {
        const QString Path = Folder.filePath(QString("Bad/%1/Mesh.pak").arg(Case));
        ASSERT_TRUE(Files::Write(Path, File));
        QString Error;
        EXPECT_FALSE(PakMount::Mount(Path, QString("/Game/Bad/") + Case, Under, &Error)) << Case;
        EXPECT_FALSE(Error.isEmpty()) << Case;
        EXPECT_FALSE(PakMount::IsMounted(Path)) << Case;
        EXPECT_FALSE(
            AssetRegistry<std::shared_ptr<UStaticMesh>>::Contains(QString("/Game/Bad/%1/Mesh_Chair01").arg(Case)))
            << Case;
    }
    EXPECT_FALSE(PakMount::Mount(Folder.filePath("missing.pak"), "/Game/Missing", Key));
}

TEST_F(Pak, AnEntryReachingPastTheEndOfTheAddressesIsRefused)
{
    const QByteArray Good = *Files::Read(Save(ChairWriter(), "good.pak"));
    const auto Index = PakArchive::ReadIndex(Good, Key);
    ASSERT_TRUE(std::holds_alternative<std::vector<FPakIndexEntry>>(Index));
    FPakIndexEntry Entry = std::get<std::vector<FPakIndexEntry>>(Index).front();
    for (const std::uint64_t Offset : {~std::uint64_t{0} - 8, ~std::uint64_t{0} - Entry.Size + 1}) {
        Entry.Offset = Offset;
        EXPECT_TRUE(std::holds_alternative<FPakError>(PakArchive::ReadEntry(Good, Entry, Key))) << Offset;
    }
}

TEST_F(Pak, DecodingRefusesWhatIsNotItsKind)
{
    FPakMesh Broken = TwoSlotMesh({});
    Broken.Data.Indices[4] = 9;
    const QByteArray Mesh = PakAssets::Encode(TwoSlotMesh({}));
    EXPECT_TRUE(PakAssets::DecodeMesh(Mesh));
    EXPECT_FALSE(PakAssets::DecodeMesh(Mesh.chopped(1)));
    EXPECT_FALSE(PakAssets::DecodeMesh(Mesh + "x"));
    EXPECT_FALSE(PakAssets::DecodeMesh(PakAssets::Encode(Broken)));
    // Sections that claim billions of triangles must not add up, past the largest count, to the two there are.
    constexpr int Most = std::numeric_limits<std::int32_t>::max();
    FPakMesh Wrapping = TwoSlotMesh({});
    Wrapping.Data.Sections = {{0, Most, 0}, {Most, Most, 0}, {-2, 4, 0}};
    EXPECT_FALSE(PakAssets::DecodeMesh(PakAssets::Encode(Wrapping)));
    EXPECT_FALSE(PakAssets::DecodeMaterial(Mesh));
    EXPECT_FALSE(PakAssets::DecodeTexture(Mesh));
    // A vertex count far beyond the data must not be believed.
    QByteArray Huge = Mesh;
    Huge[7] = '\x7f';
    EXPECT_FALSE(PakAssets::DecodeMesh(Huge));
}

TEST(PakKey, IsBase64OfExactly32Bytes)
{
    const FPakKey Generated = FPakKey::Generate();
    EXPECT_EQ(Generated.ToBase64().size(), 44);
    EXPECT_EQ(FPakKey::FromBase64(Generated.ToBase64()), Generated);
    for (const QString Bad : {"", "AAEC", "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8fIA==",
                              "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh*="})
        EXPECT_FALSE(FPakKey::FromBase64(Bad)) << Bad.toStdString();
}

TEST(PakDependencies, ReadsWhatTheWriterWritesAndForgivesBlankLines)
{
    const std::vector<QString> Paths = {"/Game/A/Mat_A", "/Game/纹理/Tex_B"};
    EXPECT_EQ(PakDependencies::Parse(PakDependencies::ToText(Paths)), Paths);
    EXPECT_EQ(PakDependencies::Parse("\r\n/Game/A/Mat_A\r\n\r\n /Game/纹理/Tex_B \n"), Paths);
    EXPECT_TRUE(PakDependencies::ToText({}).isEmpty());
    const auto Utf16 = [](QStringView Text, bool bBigEndian) {
        QByteArray Bytes = bBigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        for (const QChar Unit : Text) {
            const char High = static_cast<char>(Unit.unicode() >> 8);
            const char Low = static_cast<char>(Unit.unicode() & 0xFF);
            Bytes.append(bBigEndian ? High : Low).append(bBigEndian ? Low : High);
        }
        return Bytes;
    };
    for (const QByteArray& Text :
         {QByteArray("/Game/A/Mat_A\r/Game/纹理/Tex_B\r"), QByteArray("\xEF\xBB\xBF/Game/A/Mat_A\r\n/Game/纹理/Tex_B"),
          Utf16(u"/Game/A/Mat_A\r\n/Game/纹理/Tex_B\r\n", false), Utf16(u"/Game/A/Mat_A\r/Game/纹理/Tex_B", true)})
        EXPECT_EQ(PakDependencies::Parse(Text), Paths) << Text.toHex().toStdString();
    EXPECT_EQ(PakDependencies::ListPathOf("/c/Mesh_A.PAK"), "/c/Mesh_A.uimp");
}

namespace {

FColor PixelOf(const UTexture2D& Texture, int X, int Y)
{
    return Texture.GetPixels()[static_cast<std::size_t>(Y) * Texture.GetSizeX() + X];
}

// A picture of a pack larger than any view shows is decoded at a size that fits, without the whole of it ever being
// held; one that claims far more is refused unread.
TEST(PakAssets, AHugePictureIsDecodedAtTheSizeThatATextureCanUse)
{
    const QByteArray Huge = LargePictures::HalfRedHalfBluePng(16000, 16000);
    const std::int64_t Before = LargePictures::PeakResidentBytes();
    const std::shared_ptr<UTexture2D> Texture = PakAssets::MakeTexture({.ImageFile = Huge});
    ASSERT_TRUE(Texture);
    EXPECT_EQ(Texture->GetSizeX(), 4000);
    EXPECT_EQ(Texture->GetSizeY(), 4000);
    EXPECT_LT(LargePictures::PeakResidentBytes() - Before, std::int64_t{256} << 20);
    EXPECT_EQ(PixelOf(*Texture, 0, 0), (FColor{.B = 0, .G = 0, .R = 255, .A = 255}));
    EXPECT_EQ(PixelOf(*Texture, 3999, 3999), (FColor{.B = 255, .G = 0, .R = 0, .A = 255}));

    EXPECT_FALSE(PakAssets::MakeTexture({.ImageFile = LargePictures::HalfRedHalfBluePng(60000, 60000, false)}));

    QImage Wide(8200, 64, QImage::Format_RGB32);
    Wide.fill(Qt::green);
    const std::shared_ptr<UTexture2D> Photo = PakAssets::MakeTexture({.ImageFile = ImageBytes::Encode(Wide, "JPEG")});
    ASSERT_TRUE(Photo);
    // Its decoder divides by a power of two as it decodes.
    EXPECT_EQ(Photo->GetSizeX(), 2050);
    EXPECT_EQ(Photo->GetSizeY(), 16);
}

} // namespace
