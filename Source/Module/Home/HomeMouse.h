#pragma once

#include "Module/Home/HomeElementDrag.h"
#include "ModuleBase/Input/InputWork.h"

class ASceneToolGizmo;

// The pointer in the plan: it goes to panning, the brush, the gizmo's ring, the grips and the scale box, the elements,
// or the selection and dragging of parts.
class HomeMouse : public InputWork {
public:
    void Enter() override;
    void Leave(EInputWorkType NewType, const std::shared_ptr<InputWork>& NewWork) override;
    void Press(EInputButton Button) override;
    void Click(EInputButton Button) override;
    void Drag(EInputButton Button, EDragPhase Phase) override;
    void CancelDrag(EInputButton Button) override;
    void Hover() override;

    // Furnishing elements, which the plan shows from above.
    HomeElementDrag ElementDrag;

private:
    // Its ring turns what the scale box frames; it is hidden while no frame is shown.
    WeakObject<ASceneToolGizmo> Gizmo;
    bool bGizmoBound = false;
    // The mode that the 3D view had, given back on leaving the plan.
    int SavedGizmoMode = 0;
};
