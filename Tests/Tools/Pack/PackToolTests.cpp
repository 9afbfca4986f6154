#include "Platform/Core/Assets.h"
#include "Platform/Core/Files.h"
#include "Platform/Pak/PakMount.h"
#include "Platform/Pak/PakWriter.h"
#include "Tools/Pack/ModelPacker.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(ModelPacker, AModelFileBecomesPacksThatMountAndLoadWithTheirPicturesAndAThumbnail)
{
    const FPakKey Key = FPakKey::Generate();
    auto Model = ModelImport::ReadFile("/usr/share/assimp/models/FBX/embedded_ascii/box.FBX");
    ASSERT_TRUE(std::holds_alternative<FImportedModel>(Model));
    auto Result = ModelPacker::Pack(std::get<FImportedModel>(Model), "盒子", Key);
    ASSERT_TRUE(std::holds_alternative<FPackedModel>(Result));
    const FPackedModel& Packed = std::get<FPackedModel>(Result);
    EXPECT_EQ(Packed.Path, "/Models/盒子");
    ASSERT_TRUE(Packed.Files.contains("Models/盒子/Mesh_盒子.uimp"));
    EXPECT_EQ(PakDependencies::Parse(Packed.Files.at("Models/盒子/Mesh_盒子.uimp")),
              std::vector<QString>{"/Game/Models/盒子/Mat_盒子_0"});
    EXPECT_EQ(PakDependencies::Parse(Packed.Files.at("Models/盒子/Mat_盒子_0.uimp")),
              std::vector<QString>{"/Game/Models/盒子/Tex_盒子_0_D"});

    QTemporaryDir Folder;
    for (const auto& [Name, Bytes] : Packed.Files) {
        ASSERT_TRUE(Files::Write(Folder.filePath(Name), Bytes));
        if (Name.endsWith(".pak"))
            ASSERT_TRUE(PakMount::Mount(Folder.filePath(Name), "/Game/Models/盒子", Key)) << Name.toStdString();
    }
    const auto Mesh = LoadAsset<UStaticMesh>("/Game/Models/盒子/Mesh_盒子");
    ASSERT_TRUE(Mesh);
    EXPECT_GT(Mesh->GetNumTriangles(), 0);
    const auto& Material = Mesh->GetMaterials().at(0);
    ASSERT_TRUE(Material && Material->GetModel().BaseColorTexture);
    EXPECT_GT(Packed.Size.x, 0);

    ASSERT_EQ(Packed.Thumbnail.size(), QSize(ModelPacker::ThumbnailSize, ModelPacker::ThumbnailSize));
    EXPECT_NE(Packed.Thumbnail.pixel(128, 128), Packed.Thumbnail.pixel(2, 2)) << "the model fills the middle";
}
