#pragma once

#include "ModuleBase/Resource/CustomTypes.h"
#include "Platform/Core/Color.h"
#include "Platform/Core/Object.h"

#include <memory>
#include <vector>

class UStaticMesh;
class UTexture2D;

// Something of the designer's own that is kept on this machine.
class UCustomBase : public UObject {
public:
    ECustomType CustomType = ECustomType::No;
    QString Guid;
    // The name of the file that it was imported from, without folder and extension; the designer may change it.
    QString DisplayName;
    // Of the copy in the designer's folder, lower case with its dot: ".fbx".
    QString Extension;
    // The thumbnail; null while there is none.
    std::shared_ptr<UTexture2D> Icon;
    // It waits to be loaded.
    bool bNeedLoad = false;
    ECustomStatusType Status = ECustomStatusType::NoUse;
};

// A material as a model's file describes it. A texture that it does not have is null.
struct UCustomImportMaterial {
    FLinearColor BaseColor = Colors::White;
    std::shared_ptr<UTexture2D> DiffuseTexture;
    std::shared_ptr<UTexture2D> NormalTexture;
};

// An imported model. It has its mesh, and a material for each slot, once its status is OK.
class UCustomImport : public UCustomBase {
public:
    UCustomImport() { CustomType = ECustomType::Import; }

    std::shared_ptr<UStaticMesh> Mesh;
    // One for each material of the file, in the file's order: slot i of Mesh shows material i.
    std::vector<UCustomImportMaterial> MaterialList;
    // The file that was last imported into it.
    QString SourcePath;
};
