#pragma once

#include "ModuleBase/Element/Mesh/ElementMeshActor.h"

// Geometry that the script hands over, and that the designer can move.
class AElementActorWeb : public AElementMeshActor {
protected:
    bool NativeInit(const FElementInitData& Init) override
    {
        const auto* Geometry = std::get_if<FGeometryInit>(&Init);
        if (!Geometry || !Geometry->Data)
            return false;
        OfferMatrix(Geometry->Data->Matrix);
        ShowGeometry(*Geometry->Data);
        return true;
    }
};
