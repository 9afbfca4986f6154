#pragma once

#include "ModuleBase/Element/Line/ElementLineWork.h"
#include "ModuleBase/Element/Mesh/ElementMeshActor.h"

class NetResponse;

// A moulding: a skirting board, a cornice, a frame.
class AElementActorLine : public AElementMeshActor, public IElementLineWork {
public:
    AElementActorLine() : IElementLineWork(static_cast<AElementActor&>(*this)) {}

    using IElementLineWork::SetActorLocation;

    void SetGeometry(const FResourceGeometry& Geometry) override { ShowGeometry(Geometry); }
    bool IsElementReady() const override { return !GetOutlineData().isEmpty(); }
    void UpdateThrough() override { SwapThroughMaterials(); }
    // A selected moulding shows its handles, not the selection outline.
    void OnSelectChange() override {}
    // Its profile and its path, from which the script sweeps it again.
    std::vector<QString> GetElementData() const override;

protected:
    bool NativeInit(const FElementInitData& Init) override;
    bool InitByData(const std::vector<QString>& Texts) override;

private:
    void TopLineDataOnCallback(NetResponse& Reply);
};
