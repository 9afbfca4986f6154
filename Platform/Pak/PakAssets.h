#pragma once

#include "Platform/Scene/MeshData.h"
#include "Platform/Scene/StaticMesh.h"

#include <QByteArray>

#include <optional>

// A static mesh as a pack holds it: in cm, Z up, with the content path of the material of each slot. An empty path
// leaves the slot to the default material.
struct FPakMesh {
    FMeshData Data;
    std::vector<QString> MaterialPaths;
};

// A material as a pack holds it. The textures of Model are ignored; they are named by content path here.
struct FPakMaterial {
    FMaterialModel Model;
    QString BaseColorTexture;
    QString NormalTexture;
    QString RoughnessTexture;
};

// A texture as a pack holds it: a PNG or JPEG file and how it is sampled.
struct FPakTexture {
    QByteArray ImageFile;
    FTextureSettings Settings;
};

// The encodings of the three asset kinds, and the objects made of them. Decoding takes any bytes: what is not an
// encoding of its kind gives nothing.
namespace PakAssets {

QByteArray Encode(const FPakMesh& Mesh);
QByteArray Encode(const FPakMaterial& Material);
QByteArray Encode(const FPakTexture& Texture);

// Every index names a vertex, and the sections cover the triangles in order.
std::optional<FPakMesh> DecodeMesh(QByteArrayView Data);
std::optional<FPakMaterial> DecodeMaterial(QByteArrayView Data);
std::optional<FPakTexture> DecodeTexture(QByteArrayView Data);

// The content paths that the asset names, in order and without repeats.
std::vector<QString> GetReferences(const FPakMesh& Mesh);
std::vector<QString> GetReferences(const FPakMaterial& Material);

// Materials and textures are loaded by their content paths; one that is not there leaves its slot or parameter empty.
std::shared_ptr<UStaticMesh> MakeMesh(const FPakMesh& Mesh);
std::shared_ptr<UMaterialInterface> MakeMaterial(const FPakMaterial& Material);
// Null when the image cannot be read.
std::shared_ptr<UTexture2D> MakeTexture(const FPakTexture& Texture);

} // namespace PakAssets
