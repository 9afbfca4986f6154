#pragma once

#include "Module/Home/Layers/HomeLayerManager.h"
#include "Module/Stack/StackOperation.h"

// One edit of the floor plan. The script keeps the plan's history, made the step before it came onto the stack, and
// steps through it when asked.
class UStackHomeBuild : public UStackOperation {
public:
    void OnCreate() override {}
    bool OnUndo() override;
    bool OnRedo() override;
    // Leaving a storey lets the plan's steps go.
    void OnForget() override { bForgotten = true; }
};

// A change of the storeys themselves: one added, inserted or deleted, or a height changed. The script keeps its side of
// it as a home step; this puts the editor's storeys back, and the storey that was edited on either side.
class UStackStoreys : public UStackOperation {
public:
    UStackStoreys(HomeLayout InBefore, HomeLayout InAfter) : Before(std::move(InBefore)), After(std::move(InAfter)) {}
    void OnCreate() override {}
    bool OnUndo() override;
    bool OnRedo() override;

private:
    HomeLayout Before;
    HomeLayout After;
};
