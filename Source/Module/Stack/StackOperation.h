#pragma once

#include "Platform/Core/Object.h"

// One edit that can be taken back. It names what it changed by id, and looks that up each time it runs.
class UStackOperation : public UObject {
public:
    // Runs once, before the operation goes onto the stack. One whose edit has already happened overrides this.
    virtual void OnCreate() { OnRedo(); }
    // Both are false when the edit could not be taken back, or done again, in full.
    virtual bool OnUndo() { return true; }
    virtual bool OnRedo() { return true; }
    // The stack has dropped the operation.
    virtual void OnDiscard() {}
    // The history that the operation steps through has let its step go. One that then has nothing of its own to do
    // marks itself forgotten: undo and redo pass over it to the next one, and it is not offered.
    virtual void OnForget() {}
    bool IsForgotten() const { return bForgotten; }

protected:
    bool bForgotten = false;
};
