#pragma once

#include "ModuleBase/Element/Mesh/ElementBoundingBox.h"
#include "ModuleBase/Element/Mesh/ElementMeshActor.h"

// A box, sphere or cylinder.
class AElementActorSketch : public AElementMeshActor, public IElementBoundingBox {
public:
    std::vector<QString> GetElementData() const override { return {QString::number(static_cast<int>(SketchType))}; }
    void UpdateThrough() override { SwapThroughMaterials(); }

protected:
    bool NativeInit(const FElementInitData& Init) override;
    bool InitByData(const std::vector<QString>& Texts) override;

private:
    EElementSketchType SketchType = EElementSketchType::No;
};
