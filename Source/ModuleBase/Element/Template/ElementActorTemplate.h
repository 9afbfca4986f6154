#pragma once

#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Element/Template/ElementMeshComponent.h"
#include "ModuleBase/Element/Template/ElementTemplate.h"
#include "Platform/Core/Strings.h"

class NetResponse;

// A parametric module, such as a cupboard. The script turns its parameters into the children.
class AElementActorTemplate : public AElementActor, public IElementTemplate {
public:
    // The parameters that were edited since the last call.
    std::vector<FElementTemplateParam> GetTemplateParamList();
    // Replaces the children, whose matrices are in world space. The parameters stay, but take the values that the
    // script kept: it holds each number within its range.
    void UpdateTemplateProperty(const FResourceTemplate& InTemplate);

    // A part tagged "HungFromCeiling", as of a suspended ceiling, makes the whole template hang from the ceiling.
    bool IsHungFromCeiling() const;

    ParamValueList GetParamValueList() const override;
    // Not before the detail of a template from the server has come; then once all children have had their meshes it
    // stays ready.
    bool IsElementReady() const override;
    void OnSelectChange() override;

protected:
    bool NativeInit(const FElementInitData& Init) override;

private:
    void TemplateDataOnCallback(NetResponse& Reply);
    void BuildChildren(const FResourceTemplate& Template);
    void MoveOriginToChildren();
    void BuildParams(const std::vector<FElementTemplateParam>& Records);
    void TakeKeptValues(const std::vector<FElementTemplateParam>& Records);
    void ParamOnApply(const ParamValuePtr& Param);
    // Says that the script built a typed number at the end of its range.
    void TellKept(const QString& Name, float Entered, float Taken, bool bCount) const;

    FText RaisedText{"Element", "TemplateRaised", "{name} {entered} 小于最小值，已改为 {value}"};
    FText LoweredText{"Element", "TemplateLowered", "{name} {entered} 大于最大值，已改为 {value}"};

    OrderedMap<ParamValuePtr, FElementTemplateParam> ParamMap;
    // Asked of the server and not yet answered: there is nothing to show, nor to place.
    bool bDetailPending = false;
    mutable bool bAllChildrenReady = false;
};
