#pragma once

#include "Platform/Core/Delegate.h"
#include "Platform/Scene/LineBatch.h"

class AElementActor;
class ULineBatchComponent;

// Lines that an element shows while it is selected, and that follow it when it moves.
class IElementLineDraw {
public:
    virtual ~IElementLineDraw() = default;

protected:
    // In the element's own space.
    virtual std::vector<FLine> DrawHelperLines() const = 0;
    // Draws them anew, or takes them away when the element is not selected.
    void UpdateHelperLines(AElementActor& Owner);

private:
    void Redraw();

    // Made by the first selection.
    ULineBatchComponent* LineComponent = nullptr;
    bool bLinesShown = false;
};
