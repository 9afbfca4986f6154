#include "ModuleBase/Resource/CustomImportHelper.h"
#include "Platform/Import/ModelImport.h"
#include "Platform/Scene/StaticMesh.h"

#include <QTemporaryDir>

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <benchmark/benchmark.h>

namespace {

constexpr unsigned Side = 500;

// A rippled sheet of 2 x 500 x 500 triangles with normals and texture coordinates, as an FBX text file that lives
// for the run.
const QString& LargeModelFile()
{
    static QTemporaryDir Folder;
    static const QString Path = [] {
        QString File = Folder.filePath("Sheet.fbx");
        aiScene Scene;
        Scene.mRootNode = new aiNode("Root");
        Scene.mRootNode->mNumMeshes = 1;
        Scene.mRootNode->mMeshes = new unsigned[1]{0};
        Scene.mNumMaterials = 1;
        Scene.mMaterials = new aiMaterial* [1] { new aiMaterial };
        auto* Mesh = new aiMesh;
        Scene.mNumMeshes = 1;
        Scene.mMeshes = new aiMesh* [1] { Mesh };
        const unsigned Corners = (Side + 1) * (Side + 1);
        Mesh->mNumVertices = Corners;
        Mesh->mVertices = new aiVector3D[Corners];
        Mesh->mNormals = new aiVector3D[Corners];
        Mesh->mTextureCoords[0] = new aiVector3D[Corners];
        Mesh->mNumUVComponents[0] = 2;
        for (unsigned Row = 0; Row <= Side; ++Row)
            for (unsigned Column = 0; Column <= Side; ++Column) {
                const unsigned Index = Row * (Side + 1) + Column;
                const float X = float(Column), Y = float(Row);
                Mesh->mVertices[Index] = {X, Y, std::sin(X * 0.1f) * 3};
                Mesh->mNormals[Index] = {0, 0, 1};
                Mesh->mTextureCoords[0][Index] = {X / Side, Y / Side, 0};
            }
        Mesh->mNumFaces = Side * Side * 2;
        Mesh->mFaces = new aiFace[Mesh->mNumFaces];
        for (unsigned Cell = 0; Cell < Side * Side; ++Cell) {
            const unsigned A = Cell / Side * (Side + 1) + Cell % Side;
            const unsigned Quad[2][3] = {{A, A + 1, A + Side + 2}, {A, A + Side + 2, A + Side + 1}};
            for (unsigned Half = 0; Half < 2; ++Half) {
                aiFace& Face = Mesh->mFaces[Cell * 2 + Half];
                Face.mNumIndices = 3;
                Face.mIndices = new unsigned[3]{Quad[Half][0], Quad[Half][1], Quad[Half][2]};
            }
        }
        Mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
        if (Assimp::Exporter Writer; Writer.Export(&Scene, "fbxa", File.toStdString()) != AI_SUCCESS)
            qWarning() << "Cannot write the model:" << Writer.GetErrorString();
        return File;
    }();
    return Path;
}

// The reader alone, with the same steps as the import.
void ImportAssimpOnly(benchmark::State& State)
{
    const std::string Path = LargeModelFile().toStdString();
    for (auto _ : State) {
        Assimp::Importer Importer;
        const aiScene* Scene = Importer.ReadFile(Path, ModelImport::ReaderFlags);
        if (!Scene || Scene->mNumMeshes == 0) {
            State.SkipWithError(Importer.GetErrorString());
            break;
        }
        benchmark::DoNotOptimize(Scene);
    }
}
BENCHMARK(ImportAssimpOnly)->Name("Import/AssimpOnly")->Unit(benchmark::kMillisecond);

// The designer's import: the reader, the conversion into a mesh that can be drawn, and the materials.
void ImportFbx(benchmark::State& State)
{
    const QString& Path = LargeModelFile();
    for (auto _ : State) {
        UCustomImport Record;
        if (!CustomImportHelper::SetModel(Record, Path, CustomImportHelper::ReadModel(Path, nullptr)))
            State.SkipWithError("the import failed");
        State.counters["Triangles"] = Record.Mesh ? Record.Mesh->GetNumTriangles() : 0;
    }
}
BENCHMARK(ImportFbx)->Name("Import/Fbx")->Unit(benchmark::kMillisecond);

} // namespace
