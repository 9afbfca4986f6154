#pragma once

#include "Platform/UI/Border.h"
#include "ViewBase/List/ListPanels.h"
#include "ViewBase/Widget/WidgetStyleBaseWidget.h"

// The base of rows and tiles. A class that overrides one of the entry's NativeOn… operations calls this one's too.
class UBaseItemView : public UListEntry {
public:
    UBaseItemView();

    // The view that owns the panel; null when that is no View.
    template <class View>
    View* GetOwnView() const
    {
        const auto* Panel = Cast<IPanelOwnership>(GetOwningListView());
        return Panel ? Cast<View>(Panel->OwnView.data()) : nullptr;
    }

    // Colours the background.
    virtual void SetStyleState(bool bHovered, bool bSelected);

protected:
    // Puts the content on the background, and gives that the colours of the style sheet.
    void SetContent(const LayoutItem& Content);

    // The two clicks come on the release. The second press of a double click is no click.
    virtual void CustomClick() {}
    virtual void RightClick() {}
    virtual void NoticeDoubleClick() {}

    void NativeOnListItemObjectSet(const FListItem& NewItem) override;
    void NativeOnItemSelectionChanged(bool bSelected) override;
    void NativeOnEntryReleased() override { PressedButton = Qt::NoButton; }
    void NativeOnMouseEnter() override;
    void NativeOnMouseLeave() override;
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    bool NativeOnMouseMove(const QMouseEvent& Event) override;
    bool NativeOnMouseButtonUp(const QMouseEvent& Event) override;
    bool NativeOnMouseButtonDoubleClick(const QMouseEvent& Event) override;

    UBorder* BDRBackground = new UBorder;
    FStyleColorMap ColorMap = DefaultStyleColorMap();
    bool bEnableClick = true;
    bool bEnableRight = true;
    // A left press may become a drag; see NativeOnDragDetected.
    bool bDetectDrag = false;

private:
    Qt::MouseButton PressedButton = Qt::NoButton;
};
