#include "Platform/Core/Assets.h"
#include "Platform/Core/Files.h"
#include "Platform/Core/Paths.h"
#include "Platform/Pak/PakMount.h"
#include "Platform/Pak/PakWriter.h"
#include "Platform/Scene/StaticMesh.h"
#include "Service/Store/StarterLibrary.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString PakFolder = "/Files/Paks/paks_cooked2/ue_resource/Content";

// Mounts the pack of a content path and, first, every pack that its list names, as the download queue does.
void MountWithDependencies(const QString& DataDir, const QString& PackagePath, const FPakKey& Key)
{
    const QString PakPath = DataDir + PakFolder + PackagePath.mid(QString("/Game").size()) + ".pak";
    const std::optional<QByteArray> List = Files::Read(PakDependencies::ListPathOf(PakPath));
    ASSERT_TRUE(List) << PackagePath.toStdString();
    for (const QString& Dependency : PakDependencies::Parse(*List))
        MountWithDependencies(DataDir, Dependency, Key);
    QString Error;
    ASSERT_TRUE(PakMount::Mount(PakPath, PackagePath.section('/', 0, -2), Key, &Error)) << Error.toStdString();
}

} // namespace

// The library as the build made it, seeded as a new service does and loaded as the application does.
TEST(SeededStarterLibrary, AModelLoadsWithItsSizeMaterialsAndTextures)
{
    const QTemporaryDir DataDir;
    const std::unique_ptr<Database> Records = Database::Open(DataDir.path());
    const FPakKey Key = FPakKey::Generate();
    ASSERT_TRUE(StarterLibrary::SeedIfEmpty(*Records, DataDir.path(), Paths::ShippedDir() + "/Content/Starter", Key));

    const QString Mesh = "/Game/Models/SofaLinen01/Mesh_SofaLinen01";
    MountWithDependencies(DataDir.path(), Mesh, Key);
    const std::shared_ptr<UStaticMesh> Sofa = LoadAsset<UStaticMesh>(Mesh);
    ASSERT_TRUE(Sofa);
    EXPECT_NEAR(Sofa->GetBounds().GetSize().x, 224, 2);
    ASSERT_GE(Sofa->GetMaterials().size(), 2U);
    for (const auto& Material : Sofa->GetMaterials()) {
        ASSERT_TRUE(Material);
        EXPECT_TRUE(Material->GetModel().BaseColorTexture);
        EXPECT_TRUE(Material->GetModel().RoughnessTexture);
    }
}
