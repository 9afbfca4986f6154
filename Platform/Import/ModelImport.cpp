#include "Platform/Import/ModelImport.h"

#include "Platform/Core/Strings.h"
#include "Platform/Scene/TexturePicture.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

namespace ModelImport {
namespace {

// The half turn about X.
FVector3f Turn(const aiVector3D& Vector)
{
    return {Vector.x, -Vector.y, -Vector.z};
}

// The meshes that the nodes name, depth first and in child order; a mesh named twice is appended twice.
std::vector<const aiMesh*> MeshesInNodeOrder(const aiScene& Scene)
{
    std::vector<const aiMesh*> Meshes;
    std::vector<const aiNode*> Stack{Scene.mRootNode};
    while (!Stack.empty()) {
        const aiNode* Node = Stack.back();
        Stack.pop_back();
        if (!Node)
            continue;
        for (unsigned Index = 0; Index < Node->mNumMeshes; ++Index)
            if (Node->mMeshes[Index] < Scene.mNumMeshes)
                Meshes.push_back(Scene.mMeshes[Node->mMeshes[Index]]);
        for (unsigned Child = Node->mNumChildren; Child-- > 0;)
            Stack.push_back(Node->mChildren[Child]);
    }
    return Meshes;
}

FVector2f TexCoord(const aiMesh& Mesh, unsigned Channel, unsigned Index)
{
    return {Mesh.mTextureCoords[Channel][Index].x, -Mesh.mTextureCoords[Channel][Index].y};
}

// The channels beyond the first, for the vertices from First on, which are the mesh's. A mesh without a first channel
// brings none; the vertices of a mesh that lacks a channel that others have get zeros in it.
void AppendExtraUVs(const aiMesh& Mesh, FMeshData& Data, std::uint32_t First)
{
    constexpr unsigned Channels = std::min<unsigned>(FMeshData::MaxUVChannels, AI_MAX_NUMBER_OF_TEXTURECOORDS);
    if (Mesh.mTextureCoords[0]) {
        unsigned Highest = 0;
        for (unsigned Channel = 1; Channel < Channels; ++Channel)
            if (Mesh.mTextureCoords[Channel])
                Highest = Channel;
        if (Data.ExtraUVs.size() < Highest)
            Data.ExtraUVs.resize(Highest);
    }
    for (std::size_t Extra = 0; Extra < Data.ExtraUVs.size(); ++Extra) {
        const auto Channel = static_cast<unsigned>(Extra + 1);
        std::vector<FVector2f>& Coordinates = Data.ExtraUVs[Extra];
        Coordinates.resize(First, FVector2f(0));
        const bool bCarried = Mesh.mTextureCoords[0] && Mesh.mTextureCoords[Channel];
        for (unsigned Index = 0; Index < Mesh.mNumVertices; ++Index)
            Coordinates.push_back(bCarried ? TexCoord(Mesh, Channel, Index) : FVector2f(0));
    }
}

// Appends the mesh's vertices, and its triangles to the list of its material.
void AppendMesh(const aiMesh& Mesh, FMeshData& Data, std::vector<std::vector<std::uint32_t>>& ByMaterial)
{
    const auto First = static_cast<std::uint32_t>(Data.Vertices.size());
    for (unsigned Index = 0; Index < Mesh.mNumVertices; ++Index) {
        FMeshVertex& Vertex = Data.Vertices.emplace_back();
        Vertex.Position = Turn(Mesh.mVertices[Index]);
        if (Mesh.mNormals)
            Vertex.Normal = Turn(Mesh.mNormals[Index]);
        if (Mesh.mTextureCoords[0])
            Vertex.UV = TexCoord(Mesh, 0, Index);
        if (Mesh.mColors[0]) {
            const aiColor4D& Color = Mesh.mColors[0][Index];
            Vertex.Color = {Color.r, Color.g, Color.b, Color.a};
        }
    }
    AppendExtraUVs(Mesh, Data, First);
    if (ByMaterial.size() <= Mesh.mMaterialIndex)
        ByMaterial.resize(Mesh.mMaterialIndex + 1);
    std::vector<std::uint32_t>& Corners = ByMaterial[Mesh.mMaterialIndex];
    for (unsigned Face = 0; Face < Mesh.mNumFaces; ++Face) {
        const aiFace& Indices = Mesh.mFaces[Face];
        for (unsigned Corner = 0; Corner + 2 < Indices.mNumIndices; Corner += 3) {
            const std::span Triangle(Indices.mIndices + Corner, 3);
            if (std::ranges::all_of(Triangle, [&](unsigned Index) { return Index < Mesh.mNumVertices; }))
                for (const unsigned Index : Triangle)
                    Corners.push_back(First + Index);
        }
    }
}

QString FileNameOf(const QString& Path)
{
    return Path.mid(std::max(Path.lastIndexOf('/'), Path.lastIndexOf('\\')) + 1);
}

// "*N" names the N-th embedded texture; any other path is matched by its file name, letter case counting.
const aiTexture* FindEmbedded(const aiScene& Scene, const QString& Path)
{
    if (Path.startsWith('*')) {
        bool bNumber = false;
        const unsigned Index = Path.mid(1).toUInt(&bNumber);
        return bNumber && Index < Scene.mNumTextures ? Scene.mTextures[Index] : nullptr;
    }
    for (unsigned Index = 0; Index < Scene.mNumTextures; ++Index)
        if (FileNameOf(QString::fromUtf8(Scene.mTextures[Index]->mFilename.C_Str())) == FileNameOf(Path))
            return Scene.mTextures[Index];
    return nullptr;
}

// Only compressed pictures said to be PNG or JPEG are read, of the kind that their bytes tell.
QImage Decode(const aiTexture& Texture)
{
    const QString Hint = Strings::ToLowerAscii(QString::fromLatin1(Texture.achFormatHint));
    if ((Hint != "png" && Hint != "jpg" && Hint != "jpeg") || Texture.mHeight != 0 || !Texture.pcData)
        return {};
    return TexturePicture::Decode(QByteArrayView(reinterpret_cast<const char*>(Texture.pcData), Texture.mWidth));
}

// The first slot of the kind that names an embedded texture; a slot that names none is logged and passed over.
QImage FirstEmbedded(const aiScene& Scene, const aiMaterial& Material, aiTextureType Type)
{
    for (unsigned Slot = 0; Slot < Material.GetTextureCount(Type); ++Slot) {
        aiString Path;
        if (Material.GetTexture(Type, Slot, &Path) != AI_SUCCESS || Path.length == 0)
            continue;
        if (const aiTexture* Texture = FindEmbedded(Scene, QString::fromUtf8(Path.C_Str())))
            return Decode(*Texture);
        qInfo().noquote() << "The model's texture" << Path.C_Str() << "is not embedded";
    }
    return {};
}

FImportedMaterial MakeMaterial(const aiScene& Scene, const aiMaterial& Material)
{
    FImportedMaterial Made;
    if (aiColor4D Diffuse; aiGetMaterialColor(&Material, AI_MATKEY_COLOR_DIFFUSE, &Diffuse) == AI_SUCCESS)
        Made.BaseColor = {Diffuse.r, Diffuse.g, Diffuse.b, 1};
    Made.Diffuse = FirstEmbedded(Scene, Material, aiTextureType_DIFFUSE);
    Made.Normal = FirstEmbedded(Scene, Material, aiTextureType_NORMALS);
    return Made;
}

FImportedModel Convert(const aiScene& Scene)
{
    FImportedModel Model;
    std::vector<std::vector<std::uint32_t>> ByMaterial(Scene.mNumMaterials);
    for (const aiMesh* Mesh : MeshesInNodeOrder(Scene))
        AppendMesh(*Mesh, Model.Data, ByMaterial);
    for (std::size_t Slot = 0; Slot < ByMaterial.size(); ++Slot) {
        const int Triangles = static_cast<int>(ByMaterial[Slot].size() / 3);
        Model.Data.Sections.push_back(
            {.FirstTriangle = Model.Data.GetNumTriangles(), .NumTriangles = Triangles, .MaterialIndex = int(Slot)});
        Model.Data.Indices.insert(Model.Data.Indices.end(), ByMaterial[Slot].begin(), ByMaterial[Slot].end());
    }
    for (unsigned Index = 0; Index < Scene.mNumMaterials; ++Index)
        Model.Materials.push_back(MakeMaterial(Scene, *Scene.mMaterials[Index]));
    return Model;
}

} // namespace

std::variant<FImportedModel, FImportError> ReadFileHere(const QString& Path)
{
    try {
        Assimp::Importer Importer;
        const aiScene* Scene = Importer.ReadFile(Path.toUtf8().constData(), ReaderFlags);
        if (!Scene)
            return FImportError{QString::fromUtf8(Importer.GetErrorString())};
        if (Scene->mNumMeshes == 0 || !Scene->mMeshes)
            return FImportError{"the file holds no mesh"};
        return Convert(*Scene);
    } catch (const std::exception& Error) {
        return FImportError{QString::fromUtf8(Error.what())};
    }
}

} // namespace ModelImport
