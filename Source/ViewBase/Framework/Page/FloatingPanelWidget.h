#pragma once

#include "Platform/UI/Picture.h"
#include "ViewBase/Framework/ViewDragCall.h"
#include "ViewBase/Widget/WidgetStyleBaseWidget.h"

class UBasePageView;
class UImage;
class UTextBlock;

// The frame of a floating page: a title to drag it by, a close button, and grips when the page may be resized. Its
// parent is as large as the main view.
class UFloatingPanelWidget : public UWidgetStyleBaseWidget, public IViewDragCall {
public:
    // Side, when there is one, stands left of the page.
    explicit UFloatingPanelWidget(UBasePageView& Page, UWidget* Side = nullptr);

    // An empty icon leaves none.
    void SetTitle(const FPicture& Icon, const FCaption& Name);

    // For the main view: shows the panel on top, and gives it its place in or near the area.
    void Open(FVector2D Pointer);
    void Place(const QRect& Area);

    void ViewDragMove(FVector2D Position) override;
    void ViewDragEnd(FVector2D Position) override { ViewDragMove(Position); }

protected:
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    bool event(QEvent* Event) override;

private:
    QSize _GetWantedSize(QSize Room) const;
    void _PlaceGrips();

    UBasePageView& ContentPage;
    UImage* IMGIcon;
    UTextBlock* TBKName;
    std::map<EViewFloatingPanelSizeType, UWidget*> Grips;

    QRect FirstArea;
    QPoint OpenPoint;
    // Once the user has moved or resized the panel, it keeps that place or size.
    bool bMoved = false;
    bool bResized = false;

    QRect DragStartGeometry;
    FVector2D DragStartPointer{0};
    // None while the whole panel is dragged.
    std::optional<EViewFloatingPanelSizeType> DragGrip;
};
