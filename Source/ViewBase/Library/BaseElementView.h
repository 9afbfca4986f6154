#pragma once

#include "ModuleBase/Element/ElementTypes.h"
#include "Platform/Core/Text.h"
#include "Platform/UI/Picture.h"
#include "ViewBase/Framework/Page/BasePageView.h"
#include "ViewBase/Framework/ViewTypes.h"
#include "ViewBase/Widget/Buttons.h"

#include <map>

class UButtonBaseWidget;
class UVerticalBox;

// One thing that the palette offers.
struct FBaseElementSetting {
    EBaseElementGroupType GroupType = EBaseElementGroupType::Geometry;
    EElementSketchType SketchType = EElementSketchType::No;
    EElementAssistType AssistType = EElementAssistType::No;
    EElementLightType LightType = EElementLightType::Point;
    FText Name;
    FPicture Icon;
};

class UBaseElementButton : public UButtonImageTextWidget {
public:
    UBaseElementButton();

    EElementSketchType SketchType = EElementSketchType::No;
    EElementAssistType AssistType = EElementAssistType::No;
    EElementLightType LightType = EElementLightType::Point;
};

// Simple bodies and lights, grouped under fold tabs; a click starts placing one under the pointer.
class UBaseElementView : public UBasePageView {
public:
    UBaseElementView();

    UVerticalBox* const VCBRoot;
    std::vector<FBaseElementSetting> BaseElementData;
    FVector2D ButtonBoxSize{72, 64};
    std::map<EBaseElementGroupType, FText> GroupNameMap;

protected:
    void NativeInit() override;

private:
    void ButtonOnClick(UButtonBaseWidget* Button);
};
