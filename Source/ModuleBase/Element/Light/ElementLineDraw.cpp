#include "ModuleBase/Element/Light/ElementLineDraw.h"

#include "ModuleBase/Element/ElementModule.h"
#include "Platform/World/Components/LineBatchComponent.h"

void IElementLineDraw::UpdateHelperLines(AElementActor& Owner)
{
    if (Owner.bSelected && !LineComponent) {
        LineComponent = Owner.NewElementComponent<ULineBatchComponent>();
        LineComponent->bHelper = true;
    }
    if (!LineComponent)
        return;
    // Only a selected element listens, so that a move costs the same however many lights there are.
    if (std::exchange(bLinesShown, Owner.bSelected) != Owner.bSelected) {
        auto& OnTransformChange = UElementModule::Get()->OnTransformChange;
        if (bLinesShown)
            // Every step of a move is applied, and redraws; the notice of a move at rest comes after its steps.
            OnTransformChange.Add(LineComponent, [this](bool bStep) {
                if (bStep)
                    Redraw();
            });
        else
            OnTransformChange.RemoveAll(LineComponent);
    }
    Redraw();
}

void IElementLineDraw::Redraw()
{
    LineComponent->Flush();
    if (!bLinesShown)
        return;
    const FTransform& ToWorld = LineComponent->GetComponentTransform();
    for (const FLine& Line : DrawHelperLines())
        LineComponent->DrawLine(ToWorld.TransformPosition(Line.Start), ToWorld.TransformPosition(Line.End), Line.Color,
                                EDepthGroup::Foreground, Line.Thickness);
}
