#pragma once

#include <QString>

#include <memory>
#include <variant>

class UMaterialInterface;
class UStaticMesh;
class UTexture2D;

// Whatever a content path can name, or nothing.
using FResourceAsset = std::variant<std::monostate, std::shared_ptr<UStaticMesh>, std::shared_ptr<UMaterialInterface>,
                                    std::shared_ptr<UTexture2D>>;

// The asset registries of all those kinds as one.
namespace ResourceAsset {

bool Exists(const QString& PackagePath);
FResourceAsset Load(const QString& PackagePath);

} // namespace ResourceAsset
