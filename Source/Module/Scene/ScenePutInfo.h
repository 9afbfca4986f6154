#pragma once

#include "ModuleBase/Element/ElementTypes.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Object.h"

#include <QString>

#include <memory>
#include <vector>

class AElementActor;

// One preview element of a placement, with the transform it was made with.
struct FScenePutElement {
    WeakObject<AElementActor> Actor;
    FVector Location{0};
    FVector Rotation{0};
    FVector Scale{1};
    // From the placement's centre.
    FVector Offset{0};
    QString Name;
};

// What a view asks to have placed: the kind, and what names it. The placement fills in the rest.
struct FScenePutInfo {
    // In the bits of EElementActorType; 0 is an imported model.
    EElementActorType ElementType = EElementActorType::No;
    EElementSketchType SketchType = EElementSketchType::No;
    EElementLightType LightType = EElementLightType::Point;
    // A library load path, an imported model's key, a template id or a moulding id.
    QString ID;
    // The outline text of each placed element.
    QString Name;
    // 0 places freely; 1 a door and 2 a window, into a hole of the plan.
    int HomeKind = 0;
    // When not empty, the placed elements go into a new outline folder of that name.
    QString FolderName;

    // The previews in use: the pointer passes through them.
    std::vector<AElementActor*> ActorList;
    // Their average location when the placement started.
    FVector Center{0};
    std::vector<FScenePutElement> ElementList;

    // The same thing is placed: a second click on one tile keeps the running placement.
    bool IsSameKind(const FScenePutInfo& Other) const;
};
