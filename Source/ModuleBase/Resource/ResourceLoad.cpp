#include "ModuleBase/Resource/ResourceLoad.h"

#include "Common/Image/ImageUnit.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Resource/PathUnit.h"
#include "ModuleBase/Resource/ResourceModule.h"

FResourceAsset UResourceLoadBase::GetAsset()
{
    Log(ELogLevel::Error, "this load gives no asset");
    return {};
}

std::shared_ptr<UTexture2D> UResourceLoadBase::GetTexture()
{
    Log(ELogLevel::Error, "this load gives no texture");
    return nullptr;
}

QString UResourceLoadBase::GetCustomPath()
{
    Log(ELogLevel::Error, "this load gives no custom path");
    return {};
}

bool UResourceLoadBase::TakeDelivery()
{
    if (!std::exchange(bGot, true) && Record->IsOver())
        return true;
    Log(ELogLevel::Error, Record->Path, static_cast<int>(GetState()));
    return false;
}

FResourceAsset UResourceLoadAsset::GetAsset()
{
    if (!TakeDelivery() || GetState() == EResourceState::Failed)
        return {};
    FResourceAsset Asset = ResourceAsset::Load(PathUnit::GetPackagePath(Record->Path));
    if (std::holds_alternative<std::monostate>(Asset))
        Log(ELogLevel::Error, Record->Path);
    return Asset;
}

bool UResourceLoadTexture::NativeBegin()
{
    const std::optional<FResourceTextureOption>& Option = Record->TextureOption;
    if (!Option)
        return false;
    CacheKey = Record->Path + QString(",%1,%2").arg(Option->WrapX).arg(Option->WrapY);
    return TakeFromCache();
}

void UResourceLoadTexture::NativeOver()
{
    const std::optional<FResourceTextureOption>& Option = Record->TextureOption;
    if (!Option || TakeFromCache() || Record->State == EResourceState::Failed)
        return;
    Texture = ImageUnit::LoadTexture(PathUnit::GetLocalPath(*Record), Option->WrapX, Option->WrapY);
    if (Texture)
        UResourceModule::Get()->TextureCache[CacheKey] = Texture;
    else
        Log(ELogLevel::Error, Record->Path);
}

bool UResourceLoadTexture::TakeFromCache()
{
    if (const auto* Cached = FindValue(UResourceModule::Get()->TextureCache, CacheKey))
        Texture = *Cached;
    return Texture != nullptr;
}

std::shared_ptr<UTexture2D> UResourceLoadTexture::GetTexture()
{
    if (!TakeDelivery() || (!Texture && GetState() == EResourceState::Failed))
        return nullptr;
    if (!Texture)
        Texture = ImageUnit::LoadTexture(PathUnit::GetLocalPath(*Record));
    if (!Texture)
        Log(ELogLevel::Error, Record->Path);
    return std::exchange(Texture, nullptr);
}

QString UResourceLoadCustom::GetCustomPath()
{
    return TakeDelivery() ? PathUnit::GetLocalPath(*Record) : QString();
}
