#pragma once

#include "Platform/Import/ModelImport.h"
#include "Platform/Pak/PakKey.h"

#include <QImage>

// What one model file becomes in the library: a pack for the mesh, one for each material and one for each of their
// pictures, each with its dependency list, and a thumbnail.
struct FPackedModel {
    // The model's detail "path", such as "/Models/Chair01".
    QString Path;
    // By name below the library's folder "Paks/paks_cooked2/ue_resource/Content/".
    std::map<QString, QByteArray> Files;
    QImage Thumbnail;
    // Width, depth and height in cm.
    FVector Size{0};
};

namespace ModelPacker {

inline constexpr int ThumbnailSize = 256;

// The model under the detail path "/Models/<Name>". A thumbnail that cannot be drawn is plain grey, with a warning.
std::variant<FPackedModel, FImportError> Pack(const FImportedModel& Model, const QString& Name, const FPakKey& Key);

} // namespace ModelPacker
