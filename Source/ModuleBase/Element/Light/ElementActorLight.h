#pragma once

#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Light/ElementAssistSign.h"
#include "ModuleBase/Element/Light/ElementLineDraw.h"

class ULocalLightComponent;

// A point, rectangular or spot light. It has the parameters of all three, and lists those of its own kind.
class AElementActorLight : public AElementActor, public IElementAssistSign, public IElementLineDraw {
public:
    AElementActorLight();

    // Fills in all but the id and the volumetric scattering.
    void GetLightParam(FElementLightParam& OutParam) const;

    ParamValueList GetParamValueList() const override;
    // Any of the number values of the three kinds, listed or not; null for another key.
    std::shared_ptr<FParamValueFloat> FindNumberParam(const QString& Key) const;
    void ShowHelper() override { SetAssistSignHidden(bHelperHidden); }
    void OnSelectChange() override;

    EElementLightType LightType = EElementLightType::Point;
    // Null until the light has been initialised.
    ULocalLightComponent* Light = nullptr;

protected:
    bool NativeInit(const FElementInitData& Init) override;
    std::vector<FLine> DrawHelperLines() const override;

private:
    ULocalLightComponent* NewLightComponent();
    void InitFromLightParam(const FElementLightParam& Stored);
    // Hands the values to the light component.
    // Whether the lamp that takes this value is there; a value for the lamp of another kind is not taken.
    bool HasLampFor(const FParamValueBase& Param) const;
    void ValueOnApply(const ParamValuePtr& Param);

    std::shared_ptr<FParamValueBool> CastShadowParam;
    std::shared_ptr<FParamValueColor> LightColorParam;
    // One for each row of the table of numbers, in its order.
    std::vector<std::shared_ptr<FParamValueFloat>> NumberParams;
};
