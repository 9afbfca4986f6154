#pragma once

#include "Module/Stack/StackOperation.h"

// One edit of the floor plan. The script keeps the plan's history, and steps through it when asked.
class UStackHomeBuild : public UStackOperation {
public:
    explicit UStackHomeBuild(int InLayer) : Layer(InLayer) {}

    void OnCreate() override;
    bool OnUndo() override;
    bool OnRedo() override;

private:
    int Layer;
};
