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
    std::vector<UCustomImportMaterial> MaterialList;
};
