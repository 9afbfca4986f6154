#pragma once

#include "ModuleBase/Resource/PathRecord.h"
#include "ModuleBase/Resource/ResourceAsset.h"
#include "Platform/Core/Delegate.h"
#include "Platform/Core/Object.h"

// One request of UResourceModule. Its handler takes the result with the getter of its kind, which delivers only once;
// every other call of a getter is logged and gives nothing. A failed request gives no asset and no texture, and its
// failure is logged where it happened.
class UResourceLoadBase : public UObject {
public:
    virtual FResourceAsset GetAsset();
    virtual std::shared_ptr<UTexture2D> GetTexture();
    // The local file, which after a failure may be missing.
    virtual QString GetCustomPath();

    // Null also for an asset of another kind.
    template <class T>
    std::shared_ptr<T> GetAssetAs()
    {
        const FResourceAsset Asset = GetAsset();
        const auto* Wanted = std::get_if<std::shared_ptr<T>>(&Asset);
        return Wanted ? *Wanted : nullptr;
    }

    const QString& GetLoadPath() const { return Record->Path; }
    EResourceState GetState() const { return Record->State; }

    Delegate<void(UResourceLoadBase&)> OnLoadOver;

protected:
    friend class UResourceModule;

    // True when the result is at hand, so that nothing has to be fetched.
    virtual bool NativeBegin() { return false; }
    // The file has arrived, or will not.
    virtual void NativeOver() {}
    // Spends the one delivery; false when it is spent or too early.
    bool TakeDelivery();

    const std::shared_ptr<PathRecord> Record = std::make_shared<PathRecord>();

private:
    bool bStarted = false;
    bool bGot = false;
};

class UResourceLoadAsset : public UResourceLoadBase {
public:
    FResourceAsset GetAsset() override;
};

// With options the texture is shared through the module's cache; without, it is read anew.
class UResourceLoadTexture : public UResourceLoadBase {
public:
    std::shared_ptr<UTexture2D> GetTexture() override;

protected:
    bool NativeBegin() override;
    void NativeOver() override;

private:
    bool TakeFromCache();

    std::shared_ptr<UTexture2D> Texture;
    QString CacheKey;
};

class UResourceLoadCustom : public UResourceLoadBase {
public:
    QString GetCustomPath() override;
};
