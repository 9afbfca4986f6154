#pragma once

#include "Module/Stack/StackOperation.h"

// One edit of the floor plan. The script keeps the plan's history, made the step before it came onto the stack, and
// steps through it when asked.
class UStackHomeBuild : public UStackOperation {
public:
    void OnCreate() override {}
    bool OnUndo() override;
    bool OnRedo() override;
};
