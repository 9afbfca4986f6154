#pragma once

#include "ModuleBase/Element/ElementTypes.h"

#include <memory>

class UTexture2D;

// The look of the sign that stands for one kind of light or anchor.
struct FElementSignIconSetting {
    EElementAssistType AssistType = EElementAssistType::No;
    EElementLightType LightType = EElementLightType::Point;
    std::shared_ptr<UTexture2D> NormalIcon;
    std::shared_ptr<UTexture2D> SelectIcon;
    float IconScale = 1;
    // The size of the area in which a click picks the sign.
    float PickupSize = 30;
};
BOOST_DESCRIBE_STRUCT(FElementSignIconSetting, (),
                      (AssistType, LightType, NormalIcon, SelectIcon, IconScale, PickupSize))
