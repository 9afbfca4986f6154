#pragma once

#include "Common/Param/ParamValue.h"
#include "ModuleBase/Environment/EnvironmentParamList.h"
#include "ModuleBase/Environment/EnvironmentSettings.h"
#include "ModuleBase/Input/InputWork.h"
#include "ModuleBase/Manager/ManagerComponent.h"

class ADirectionalLight;
class APostProcessVolume;
class ASkyLight;
class AStaticMeshActor;
class UResourceLoadBase;

// The fifteen sky, sun and exposure values, which are saved with a solution.
class IEnvironmentSolutionParam {
public:
    virtual ~IEnvironmentSolutionParam() = default;
    // The values as they are now, applied or not.
    virtual void GetSolutionParam(FEnvironmentSolutionParamList& Out) const = 0;
};

// The six render values, which belong to the user's configuration.
class IEnvironmentRenderParam {
public:
    virtual ~IEnvironmentRenderParam() = default;
    // The module's own parameters: setting one sets the module's value.
    virtual ParamValueList GetRenderParamList() const = 0;
    // Puts the render values into effect again, without changing them.
    virtual void ApplyRenderParamList() = 0;
};

// The render quality, the sky, the sun and the exposure of the scene, as parameters that the designer edits. Applying
// a value changes the level's post-process volume, sky light, sun and sky mesh, and the window's picture.
class UEnvironmentModule : public ManagerComponent<UEnvironmentModule>,
                           public IInputWorkNotice,
                           public IEnvironmentSolutionParam,
                           public IEnvironmentRenderParam {
public:
    UEnvironmentModule();
    ~UEnvironmentModule() override;

    void GetSolutionParam(FEnvironmentSolutionParamList& Out) const override;
    // Takes over the values of an opened solution. Nothing counts as changed.
    void SetSolutionParam(const FEnvironmentSolutionParamList& Values);
    ParamValueList GetRenderParamList() const override;
    void ApplyRenderParamList() override;

    void NoticeWorkType(EInputWorkType Previous, EInputWorkType New) override;

    // After a render value has been applied; the user's configuration is then saved.
    Delegate<void()> OnRenderValueChange;
    // The designer has changed a sky, sun or exposure value: the solution needs saving.
    Delegate<void()> OnSolutionValueEdit;

    const std::shared_ptr<FParamValueFloat> LightQuality;
    const std::shared_ptr<FParamValueFloat> Percentage;
    const std::shared_ptr<FParamValueFloat> Sharpen;
    const std::shared_ptr<FParamValueBool> LowRender;
    const std::shared_ptr<FParamValueBool> EnableSkyTexture;
    const std::shared_ptr<FParamValueFloat> SkyTextureIndex;
    const std::shared_ptr<FParamValueBool> EnableSky;
    const std::shared_ptr<FParamValueColor> SkyColor;
    const std::shared_ptr<FParamValueFloat> SkyIntensity;
    const std::shared_ptr<FParamValueFloat> SkyBounce;
    const std::shared_ptr<FParamValueBool> EnableSun;
    const std::shared_ptr<FParamValueBool> SunShadow;
    const std::shared_ptr<FParamValueFloat> SunIntensity;
    const std::shared_ptr<FParamValueFloat> SunBounce;
    const std::shared_ptr<FParamValueColor> SunColor;
    const std::shared_ptr<FParamValueFloat> SunTemperature;
    const std::shared_ptr<FParamValueFloat> SunPitch;
    const std::shared_ptr<FParamValueFloat> SunYaw;
    const std::shared_ptr<FParamValueBool> EnableExposure;
    const std::shared_ptr<FParamValueBool> AutoExposure;
    const std::shared_ptr<FParamValueFloat> ExposureCompensation;

    // The lighting actors of the level, tagged "Sky"; null when the level has none.
    WeakObject<APostProcessVolume> MainPostProcess;
    WeakObject<ASkyLight> SkyLight;
    WeakObject<ADirectionalLight> DirectionalLight;
    // The skies to choose from, by SkyTextureIndex, and the commands that follow a change of work.
    std::vector<FEnvironmentSkyTextureSetting> SkyTextureRows;
    std::vector<FEnvironmentWorkModeCommand> WorkModeRows;
    QString SkyMeshPath;
    QStringList InitCommandList;
    // Null until the sky mesh has loaded.
    WeakObject<AStaticMeshActor> SkyMeshActor;

protected:
    void BeginPlay() override;
    void EndPlay() override;

private:
    // The fifteen that a solution keeps, in their order.
    ParamValueList GetSolutionParamList() const;

    void RenderValueOnApply(const ParamValuePtr& Param);
    void SkyValueOnApply(const ParamValuePtr& Param);
    void SunValueOnApply(const ParamValuePtr& Param);
    void ExposureValueOnApply(const ParamValuePtr& Param);
    void _ShowLowEffect(bool bLow);
    void LoadSkyMesh(UResourceLoadBase& Request);
    void LoadSkyTexture(UResourceLoadBase& Request);
    void RunCommand(const QString& Command) const;
};
