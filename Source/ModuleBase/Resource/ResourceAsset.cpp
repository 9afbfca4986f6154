#include "ModuleBase/Resource/ResourceAsset.h"

#include "Platform/Core/Assets.h"

namespace {

template <class T>
bool Has(const QString& Path)
{
    return AssetRegistry<std::shared_ptr<T>>::Contains(Path);
}

} // namespace

bool ResourceAsset::Exists(const QString& PackagePath)
{
    return Has<UStaticMesh>(PackagePath) || Has<UMaterialInterface>(PackagePath) || Has<UTexture2D>(PackagePath);
}

FResourceAsset ResourceAsset::Load(const QString& PackagePath)
{
    if (Has<UStaticMesh>(PackagePath))
        return LoadAsset<UStaticMesh>(PackagePath);
    if (Has<UMaterialInterface>(PackagePath))
        return LoadAsset<UMaterialInterface>(PackagePath);
    if (Has<UTexture2D>(PackagePath))
        return LoadAsset<UTexture2D>(PackagePath);
    return {};
}
