#include "ModuleBase/DelayCall/DelayCallModule.h"
#include "ModuleBase/Net/NetHelper.h"
#include "ModuleBase/Resource/ResourceModule.h"
#include "ModuleBase/Storage/SaveHelper.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Tasks.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/World/World.h"
#include "Service/Store/FileStore.h"
#include "Tools/Pack/ModelPacker.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace {

// Runs a level with the resource module until the asset's request is over.
FResourceAsset LoadThroughTheService(const QString& Path)
{
    SaveHelper Saves;
    NetHelper Net;
    EXPECT_TRUE(Net.IsLocalService());
    UWorld World;
    World.BeginPlay();
    auto* Managers = World.SpawnActor<AActor>();
    Managers->CreateComponent<UDelayCallModule>()->RegisterComponent();
    Managers->CreateComponent<UResourceModule>()->RegisterComponent();

    FResourceAsset Asset;
    bool bOver = false;
    UResourceModule::Get()->Load(EResourceKind::Asset, Path).Bind(WeakOwner::None(), [&](UResourceLoadBase& Request) {
        Asset = Request.GetAsset();
        bOver = true;
    });
    const QDeadlineTimer Deadline(std::chrono::seconds(30));
    while (!bOver && !Deadline.hasExpired()) {
        QCoreApplication::processEvents();
        Tasks::RunPosted();
        World.Tick(0.02F);
    }
    World.EndPlay();
    return Asset;
}

} // namespace

// The packer, the service and the application agree on keys, signed addresses, folders and names.
TEST(PackedLibrary, AModelPackedIntoTheLocalServiceDownloadsAndLoads)
{
    auto Model = ModelImport::ReadFile("/usr/share/assimp/models/FBX/embedded_ascii/box.FBX");
    ASSERT_TRUE(std::holds_alternative<FImportedModel>(Model));
    auto Packed = ModelPacker::Pack(std::get<FImportedModel>(Model), "木箱 1", *PakKey::GetConfigured());
    ASSERT_TRUE(std::holds_alternative<FPackedModel>(Packed));
    const FileStore Store(Paths::Combine(Paths::ProjectDir(), "ServiceData"));
    for (const auto& [Name, Bytes] : std::get<FPackedModel>(Packed).Files)
        ASSERT_TRUE(Store.Write("Paks/paks_cooked2/ue_resource/Content/" + Name, Bytes));

    const FResourceAsset Asset = LoadThroughTheService("/Game/Models/木箱 1/Mesh_木箱 1.Mesh_木箱 1");
    const auto* Found = std::get_if<std::shared_ptr<UStaticMesh>>(&Asset);
    const std::shared_ptr<UStaticMesh> Mesh = Found ? *Found : nullptr;
    ASSERT_TRUE(Mesh);
    EXPECT_GT(Mesh->GetNumTriangles(), 0);
    ASSERT_TRUE(Mesh->GetMaterials().at(0));
    EXPECT_TRUE(Mesh->GetMaterials().at(0)->GetModel().BaseColorTexture);
}

TEST(PackedLibrary, TheStarterLibraryOfANewServiceLoadsWithItsMaterials)
{
    const FResourceAsset Model = LoadThroughTheService("/Game/Models/TVStand01/Mesh_TVStand01");
    const auto* Mesh = std::get_if<std::shared_ptr<UStaticMesh>>(&Model);
    ASSERT_TRUE(Mesh && *Mesh);
    EXPECT_GT((*Mesh)->GetNumTriangles(), 0);
    EXPECT_TRUE(std::ranges::all_of((*Mesh)->GetMaterials(), [](const auto& Material) { return Material != nullptr; }));

    // The default floor of every new solution.
    const FResourceAsset Floor = LoadThroughTheService("/Game/Data/MAT_INST基础材质库/瓷砖/Inst_瓷砖_79");
    const auto* Material = std::get_if<std::shared_ptr<UMaterialInterface>>(&Floor);
    ASSERT_TRUE(Material && *Material);
    EXPECT_TRUE((*Material)->GetModel().BaseColorTexture);
}
