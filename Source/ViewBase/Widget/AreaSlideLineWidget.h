#pragma once

#include "ViewBase/Framework/ViewDragCall.h"
#include "ViewBase/Widget/WidgetStyleBaseWidget.h"

class UBaseMainView;
class USizeBox;

// A thin line at an edge of an area; dragging it resizes the area within limits. A limit above 1 is pixels, one of 1
// or less a share of the room that the main view leaves.
class UAreaSlideLineWidget : public UWidgetStyleBaseWidget, public IViewDragCall {
public:
    UAreaSlideLineWidget();

    // Side 0 or 2: the line is at the right or left edge and changes the width; 1 or 3: at the bottom or top and
    // changes the height. For 0 and 1 the area grows as the pointer moves right or down.
    void Init(int InSide, UBaseMainView* Owner, UWidget* Area, float Minimum, float Maximum, USizeBox* SizeBox);
    // Applies a size at once, within the limits.
    void ApplySize(float Size);
    // The rest or hover colour, after a drag.
    void CheckStyle();

    float GetCurrentSize() const { return CurrentSize; }
    bool IsDragging() const { return bDragging; }

    void ViewDragMove(FVector2D Position) override;
    void ViewDragEnd(FVector2D Position) override;

    FStyleColorMap ColorMap;
    // Of the line as it is drawn; the widget itself is a little wider, to be easy to catch.
    FVector2D Size{2, 2};
    // Told after each resize.
    Delegate<void(float)> OnSizeChange;

protected:
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    // The release of a press that started a drag is the line's too, wherever the pointer is by then.
    bool NativeOnMouseButtonUp(const QMouseEvent& Event) override;
    void NativeOnMouseEnter() override;
    void NativeOnMouseLeave() override;
    void paintEvent(QPaintEvent* Event) override;

private:
    double Available() const;
    double Limit(double Wanted) const;
    void SetLineColor(EViewStyleStateType State);

    int Side = 0;
    bool bVerticalSide = false;
    QPointer<UBaseMainView> SlideOwner;
    QPointer<UWidget> AreaWidget;
    QPointer<USizeBox> ChangeSizeForUMG;
    float MinSize = 0;
    float MaxSize = 0;
    bool bDragging = false;
    bool bPressTaken = false;
    FVector2D PressPosition{0};
    double PressSize = 0;
    float CurrentSize = 0;
    FLinearColor LineColor;
};
