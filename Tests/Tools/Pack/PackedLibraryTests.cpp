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

    SaveHelper Saves;
    NetHelper Net;
    ASSERT_TRUE(Net.IsLocalService());
    UWorld World;
    World.BeginPlay();
    auto* Managers = World.SpawnActor<AActor>();
    Managers->CreateComponent<UDelayCallModule>()->RegisterComponent();
    Managers->CreateComponent<UResourceModule>()->RegisterComponent();

    std::shared_ptr<UStaticMesh> Mesh;
    bool bOver = false;
    UResourceModule::Get()
        ->Load(EResourceKind::Asset, "/Game/Models/木箱 1/Mesh_木箱 1.Mesh_木箱 1")
        .Bind(WeakOwner::None(), [&](UResourceLoadBase& Request) {
            Mesh = Request.GetAssetAs<UStaticMesh>();
            bOver = true;
        });
    const QDeadlineTimer Deadline(std::chrono::seconds(30));
    while (!bOver && !Deadline.hasExpired()) {
        QCoreApplication::processEvents();
        Tasks::RunPosted();
        World.Tick(0.02F);
    }
    World.EndPlay();
    ASSERT_TRUE(Mesh);
    EXPECT_GT(Mesh->GetNumTriangles(), 0);
    ASSERT_TRUE(Mesh->GetMaterials().at(0));
    EXPECT_TRUE(Mesh->GetMaterials().at(0)->GetModel().BaseColorTexture);
}
