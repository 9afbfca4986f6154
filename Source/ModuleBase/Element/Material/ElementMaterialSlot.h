#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Scene/StaticMesh.h"

#include <memory>

class AElementActor;
class UMaterialInstanceDynamic;

// What an element keeps for one of the things it can do: the objects that part of it refers to, and the element that
// owns them.
class UElementInterfaceSlotBase : public UObject {
public:
    // Null until an owner is given, and once it has been destroyed. A template child names its template.
    AElementActor* GetOwnActor() const;
    void SetOwnActor(AElementActor* Owner);

private:
    WeakObject<AElementActor> OwnActor;
};

// The materials of one paintable mesh that its ids do not say.
class UElementMaterialSlot : public UElementInterfaceSlotBase {
public:
    // What the mesh came with, one for each slot; a slot with the model's own material shows that again.
    FMaterialList OrigMaterialList;
    // The instance that the latest load dressed; a load that is still waiting for its picture keeps its own.
    std::shared_ptr<UMaterialInstanceDynamic> LoadMaterial;
};
