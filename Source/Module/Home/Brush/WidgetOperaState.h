#pragma once

#include "Module/Home/Brush/BrushOperaState.h"
#include "Module/Home/HomePartTypes.h"

// Places doors, windows, openings, counters, beams and pillars, one a click, until the mode ends.
class FWidgetOperaState : public IBrushOperaState {
public:
    using IBrushOperaState::IBrushOperaState;

    void OnEnter() override;
    void OnExit() override;
    void OnStart() override;
    void OnMove(const FVector2D& Point) override;
    void OnConfirm() override;
    void OnCancel() override;
    // Takes the type, makes the preview and gives it the sizes of the type and of the preset.
    void SetWidgetType(EHomeWidgetType Type);

    EHomeWidgetType WidgetType = EHomeWidgetType::Door;
    // Follows the pointer; it shows the error colour where it cannot stand.
    WidgetPtr PreviewWidget;

private:
    void DropPreview();
    void ApplySizes();
};
