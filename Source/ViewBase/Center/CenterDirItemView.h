#pragma once

#include "ViewBase/List/BaseItemView.h"

class UCenterDir;
class UImage;
class UTextBlock;

// A view whose folder tree shows user-centre folders.
class ICenterDirOwner {
public:
    // After a click has changed the tree's selection; null when nothing is selected now.
    virtual void DirOnPicked(UCenterDir* Dir) = 0;

protected:
    ~ICenterDirOwner() = default;
};

// A folder of the user centre in a folder tree. A click selects it alone, or deselects it when it was the selected
// one; the arrow opens and closes it.
class UCenterDirItemView : public UBaseItemView {
public:
    UCenterDirItemView();

protected:
    void NativeOnListItemObjectSet(const FListItem& NewItem) override;
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    void CustomClick() override;
    void RightClick() override { CustomClick(); }

private:
    bool _IsOnArrow(QPointF Position) const;

    UImage* IMGArrow;
    UTextBlock* TBKName;
    bool bArrowPressed = false;
};
