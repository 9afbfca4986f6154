#pragma once

#include <QString>

#include <memory>

class UMaterialInterface;
struct FElementMaterialInfo;

// The materials that ship with the application.
namespace BaseMaterials {

inline const QString GlassType = "玻璃";
inline const QString WallPaintType = "乳胶漆";
// The floor of a new solution.
inline const QString DefaultTileRef = "/瓷砖/Inst_瓷砖_79";

// The library material that the description refers to, or else the base material of its type.
QString GetAssetPath(const FElementMaterialInfo& Info);

// One base material for each type, and the default tile.
void RegisterAssets();

std::shared_ptr<UMaterialInterface> MakeThrough();
std::shared_ptr<UMaterialInterface> MakeHomeDefault();
std::shared_ptr<UMaterialInterface> MakeUnlit();
std::shared_ptr<UMaterialInterface> MakeImport();

} // namespace BaseMaterials
