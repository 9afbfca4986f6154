#pragma once

#include "ViewBase/Framework/ViewDragCall.h"
#include "ViewBase/Widget/WidgetStyleBaseWidget.h"

// A dial that maps a range of values onto a full, half or quarter circle; dragging the needle reports the value under
// the pointer. Angles are degrees clockwise on screen from the left: 90 is up, 180 right.
class UAnglePanelWidget : public UWidgetStyleBaseWidget, public IViewDragCall {
public:
    UAnglePanelWidget();

    // Shows a value without reporting it.
    void SetAngle(float Value);
    float GetCurrentAngle() const { return CurrentAngle; }
    float GetStartAngle() const { return StartAngle; }
    // The value that a pointer at this angle gives.
    float ValueAtAngle(float PointerAngle) const;

    void SynchronizeProperties() override;
    QSize sizeHint() const override { return ToSize(CurrentSize()); }

    void ViewDragMove(FVector2D Position) override;
    void ViewDragEnd(FVector2D Position) override;

    // While dragging with bMoving, and once more when the drag ends.
    Delegate<void(float Value, bool bMoving)> OnValueChange;

    float PanelPadding = 5;
    FVector2D PanelSize{100, 100};
    bool bRoundedPanel = true;
    // X lengthens the needle beyond the radius, Y is its thickness.
    FVector2D ValueSize{0, 1};
    FVector2D HandSize{5, 5};
    // At the start angle, and at the end.
    FVector2D ValueRange{0, 90};
    // 0 full circle; 1 to 4 the quarters upper left, upper right, lower right, lower left; 5 to 8 the halves upper,
    // right, lower, left.
    int PanelType = 0;
    // Where the full dial starts.
    int RoundedAngleStart = 0;
    bool AngleReverse = false;
    // Values beyond the range wrap around instead of stopping at its ends.
    bool AngleLoop = false;
    FLinearColor PanelColor = Colors::White;
    FLinearColor TrackColor = Colors::Black;
    FStyleColorMap ValueHandColorMap = DefaultStyleColorMap();

protected:
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    void NativeOnMouseEnter() override { update(); }
    void NativeOnMouseLeave() override { update(); }
    void paintEvent(QPaintEvent* Event) override;

private:
    FVector2D CurrentSize() const;
    // In the widget's own coordinates.
    QPointF GetDialCentre() const;
    double GetRadius() const;
    void DragTo(FVector2D Position, bool bMoving);

    float CurrentAngle = 0;
    float StartAngle = 0;
    float SweepAngle = 0;
    bool bDragging = false;
    FVector2D DragLastPosition{0};
    FVector2D DialCentre{0};
};

// The needle's direction on screen for an angle of the dial.
FVector2D AngleDirection(double Degrees);
