#include "Platform/Core/Files.h"
#include "Platform/Import/ModelImport.h"

#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString TestModels = "/usr/share/assimp/models/FBX";

// Two objects: the first, on the right, uses the file's second material; the second uses the first.
constexpr char Obj[] = "mtllib two.mtl\n"
                       "v 10 20 30\nv 11 20 30\nv 10 21 30\nv -10 0 0\nv -11 0 0\nv -10 1 0\n"
                       "vt 0.25 0.75\n"
                       "o Right\nusemtl Red\nf 1/1 2/1 3/1\n"
                       "o Left\nusemtl Blue\nf 4/1 5/1 6/1\n";
constexpr char Mtl[] = "newmtl Blue\nKd 0 0 1\nnewmtl Red\nKd 1 0 0\n";

FImportedModel Read(const QString& Path)
{
    auto Result = ModelImport::ReadFile(Path);
    if (const auto* Error = std::get_if<FImportError>(&Result))
        ADD_FAILURE() << Path.toStdString() << ": " << Error->Text.toStdString();
    return std::get_if<FImportedModel>(&Result) ? std::get<FImportedModel>(std::move(Result)) : FImportedModel();
}

// The red channel of the material of the section that holds the triangle.
float RedOfTriangle(const FImportedModel& Model, int Triangle)
{
    for (const FMeshSection& Section : Model.Data.Sections)
        if (Triangle >= Section.FirstTriangle && Triangle < Section.FirstTriangle + Section.NumTriangles)
            return Model.Materials.at(Section.MaterialIndex).BaseColor.R;
    return -1;
}

} // namespace

TEST(ModelImport, EachSectionTakesItsMeshesOwnMaterialAndTheModelTurnsAboutX)
{
    QTemporaryDir Folder;
    ASSERT_TRUE(Files::Write(Folder.filePath("two.obj"), Obj) && Files::Write(Folder.filePath("two.mtl"), Mtl));
    const FImportedModel Model = Read(Folder.filePath("two.obj"));
    ASSERT_EQ(Model.Data.GetNumTriangles(), 2);
    ASSERT_GE(Model.Materials.size(), 2);
    for (int Triangle = 0; Triangle < 2; ++Triangle) {
        const FMeshVertex& Corner = Model.Data.Vertices[Model.Data.Indices[Triangle * 3]];
        EXPECT_EQ(RedOfTriangle(Model, Triangle), Corner.Position.x > 0 ? 1 : 0) << Triangle;
    }
    const auto Right =
        std::ranges::find_if(Model.Data.Vertices, [](const FMeshVertex& V) { return V.Position.x == 10; });
    ASSERT_NE(Right, Model.Data.Vertices.end());
    EXPECT_EQ(Right->Position, FVector3f(10, -20, 30));
    EXPECT_EQ(Right->UV, FVector2f(0.25f, -0.75f));
    // The front keeps facing the way it did in the file once mirrored: (c - a) x (b - a) along -Z there is +Z here.
    const auto& Corners = Model.Data.Indices;
    const auto At = [&](int Index) { return Model.Data.Vertices[Corners[Index]].Position; };
    const int First = At(0).x > 0 ? 0 : 3;
    EXPECT_GT(glm::cross(At(First + 2) - At(First), At(First + 1) - At(First)).z, 0);
}

TEST(ModelImport, EveryTestModelImportsOrGivesAClearError)
{
    QDirIterator Files(TestModels, {"*.fbx", "*.FBX"}, QDir::Files, QDirIterator::Subdirectories);
    int Imported = 0;
    while (Files.hasNext()) {
        const QString Path = Files.next();
        auto Result = ModelImport::ReadFile(Path);
        if (const auto* Model = std::get_if<FImportedModel>(&Result)) {
            ++Imported;
            EXPECT_FALSE(Model->Data.Vertices.empty()) << Path.toStdString();
            for (const std::uint32_t Index : Model->Data.Indices)
                ASSERT_LT(Index, Model->Data.Vertices.size()) << Path.toStdString();
            EXPECT_GE(Model->Materials.size(), Model->Data.Sections.size()) << Path.toStdString();
        } else {
            EXPECT_FALSE(std::get<FImportError>(Result).Text.isEmpty()) << Path.toStdString();
        }
    }
    EXPECT_GT(Imported, 10);
}

TEST(ModelImport, AnEmbeddedTextureIsReadAndADamagedOneIsLeftOut)
{
    const QString Boxed = TestModels + "/embedded_ascii/box.FBX";
    const FImportedModel Model = Read(Boxed);
    const auto Textured = std::ranges::find_if(Model.Materials, [](const auto& M) { return !M.Diffuse.isNull(); });
    ASSERT_NE(Textured, Model.Materials.end());

    QTemporaryDir Folder;
    QByteArray Damaged = *Files::Read(Boxed);
    // The picture's bytes are Base64 in this file; a run of them replaced leaves a file that still reads.
    const qsizetype Picture = Damaged.indexOf("iVBORw0KGgo");
    ASSERT_GT(Picture, 0);
    Damaged.replace(Picture, 64, QByteArray(64, 'A'));
    ASSERT_TRUE(Files::Write(Folder.filePath("box.FBX"), Damaged));
    const FImportedModel Broken = Read(Folder.filePath("box.FBX"));
    EXPECT_EQ(Broken.Data.GetNumTriangles(), Model.Data.GetNumTriangles());
    EXPECT_TRUE(std::ranges::all_of(Broken.Materials, [](const auto& M) { return M.Diffuse.isNull(); }));
}

TEST(ModelImport, ACutEmptyOrMissingFileGivesAnError)
{
    QTemporaryDir Folder;
    const QByteArray Box = *Files::Read(TestModels + "/box.fbx");
    const std::pair<QString, QByteArray> Cases[] = {
        {"cut.fbx", Box.first(Box.size() / 2)}, {"empty.fbx", ""}, {"noise.fbx", QByteArray(4000, '\x7f')}};
    for (const auto& [Name, Bytes] : Cases) {
        ASSERT_TRUE(Files::Write(Folder.filePath(Name), Bytes));
        const auto Result = ModelImport::ReadFile(Folder.filePath(Name));
        ASSERT_TRUE(std::holds_alternative<FImportError>(Result)) << Name.toStdString();
        EXPECT_FALSE(std::get<FImportError>(Result).Text.isEmpty()) << Name.toStdString();
    }
    EXPECT_TRUE(std::holds_alternative<FImportError>(ModelImport::ReadFile(Folder.filePath("missing.fbx"))));
}
