#pragma once

#include "ModuleBase/Input/InputWork.h"

// What the mouse means in the 3D scene.
class SceneInputWork : public InputWork {
public:
    void Click(EInputButton Button) override;
    void Drag(EInputButton Button, EDragPhase Phase) override;
};
