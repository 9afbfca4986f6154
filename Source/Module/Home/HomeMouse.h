#pragma once

#include "Module/Home/HomeElementDrag.h"
#include "ModuleBase/Input/InputWork.h"

// The pointer in the plan: it goes to panning, the brush, the grips, the elements, or the selection and dragging of
// parts.
class HomeMouse : public InputWork {
public:
    void Leave(EInputWorkType NewType, const std::shared_ptr<InputWork>& NewWork) override;
    void Press(EInputButton Button) override;
    void Click(EInputButton Button) override;
    void Drag(EInputButton Button, EDragPhase Phase) override;
    void Hover() override;

    // Furnishing elements, which the plan shows from above.
    HomeElementDrag ElementDrag;
};
