#pragma once

#include "ViewBase/List/BaseItemView.h"

class UBorder;
class UButtonBaseWidget;
class UButtonImageWidget;
class UOutlineObject;
class UOutlineView;
class UTextBlock;
class UTreePanelWidget;

// What a row shows of its object: all of it, or one of the kinds of an outline notice.
enum class EOutlineRowPart { All = 0, Name, Fold, Hide, Select, Freeze };

// Where the drag sign of a row is: none, a line on its top or bottom edge, or a tint over the whole row.
enum class EOutlineDragSign { None, Top, Bottom, Whole };

// One row of the outline: its icon, name, and freeze and hide buttons. Rows are pooled, so whatever ends later (a menu,
// a dialog) keeps the object, never the row.
class UOutlineObjectView : public UBaseItemView {
public:
    UOutlineObjectView();

    void UpdateAttribute(EOutlineRowPart Part);
    // The level moves a line that many steps of indentation; false when the sign is not shown.
    bool SetDragSign(EOutlineDragSign Type, int Level = 0);

    UOutlineObject* GetOwnObject() const { return OwnObject; }
    int GetDepth() const;

protected:
    void NativeOnInitialized() override;
    void NativeOnListItemObjectSet(const FListItem& NewItem) override;
    void NativeOnEntryReleased() override;
    void CustomClick() override;
    void RightClick() override;
    void NoticeDoubleClick() override;
    void NativeOnMouseEnter() override;
    void NativeOnMouseLeave() override;
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    bool NativeOnMouseButtonUp(const QMouseEvent& Event) override;

    bool NativeOnDragDetected() override;
    void NativeOnDragEnter() override;
    void NativeOnDragOver(QPointF LocalPosition) override;
    void NativeOnDragLeave() override;
    bool NativeOnDrop() override;
    void NativeOnDragCancelled() override;

    void resizeEvent(QResizeEvent* Event) override;

private:
    void ButtonOnClick(UButtonBaseWidget* Button);
    void ToggleFoldDirectly();
    bool IsFrozen() const;
    void PlaceDragSign();

    UWidget* HZBContent;
    UButtonImageWidget* BTNIcon;
    UTextBlock* TBKName;
    UButtonImageWidget* BTNFreeze;
    UButtonImageWidget* BTNHide;
    UBorder* IMGDragSign;

    UOutlineObject* OwnObject = nullptr;
    UOutlineView* OwnView = nullptr;
    UTreePanelWidget* OwnPanel = nullptr;
    EOutlineDragSign DragSign = EOutlineDragSign::None;
    int DragSignLevel = 0;
};
