#pragma once

#include "Content/Starter/Textures.h"
#include "Platform/Scene/Material.h"

#include <QString>

// The tiling materials of the starter library, and the plain ones that its models also wear.
struct FStarterMaterial {
    // The library class, which is also the material type that the script knows, such as "瓷砖".
    QString Class;
    int Number = 0;
    QString Name;
    Textures::FPattern Pattern;
    // The length of one repeat of the pattern on a surface.
    float RepeatMetres = 1;
    // How strongly the pattern's heights show; 0 for a smooth surface.
    float Relief = 2;
    float Metallic = 0;
    EBlendMode Blend = EBlendMode::Opaque;
    float Opacity = 1;
    FLinearColor Emissive = Colors::Black;
    bool bTwoSided = false;
    // A material for the models only is not offered in the library.
    bool bListed = true;

    // "/瓷砖/Inst_瓷砖_79".
    QString GetRef() const;
    // Where the material and its three maps lie among the packs: "/Game/Data/MAT_INST基础材质库/瓷砖/Inst_瓷砖_79".
    QString GetPackagePath() const;
    QString GetTexturePath(QStringView Map) const;
};

// A material and its pictures, ready to be shown or packed.
struct FBakedMaterial {
    const FStarterMaterial* Source = nullptr;
    Textures::FSurfaceMaps Maps;
    FMaterialModel Model;
};

namespace StarterMaterials {

const std::vector<FStarterMaterial>& GetAll();
const FStarterMaterial* Find(QStringView Ref);

// Size is the side of each map in pixels.
FBakedMaterial Bake(const FStarterMaterial& Material, int Size);

} // namespace StarterMaterials
