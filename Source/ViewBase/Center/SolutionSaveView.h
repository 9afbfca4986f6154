#pragma once

#include "ModuleBase/Center/CenterRecords.h"
#include "ViewBase/Center/CenterDirItemView.h"
#include "ViewBase/Framework/Popup/BasePopupView.h"

class UButtonBottomTextWidget;
class UCanvasPanel;
class UTextBoxWidget;
class UTreePanelWidget;

// Asks where a solution is saved as a new file: one of the user's solution folders, and a name. Closing it without
// a save lets a later request to close the application ask again.
class USolutionSaveView : public UBasePopupView, public ICenterDirOwner {
public:
    USolutionSaveView();

    // Proposed at each show.
    QString DefaultName;

    UCanvasPanel* const CVPTree;
    UTreePanelWidget* const TEVTree;
    UTextBoxWidget* const TXBNew;
    UButtonBottomTextWidget* const BTNNew;

protected:
    void NativeInit() override;
    void NativeShow(FVector2D Position) override;
    void NativeClose() override;
    void DirOnPicked(UCenterDir* Dir) override { PickedDir = Dir; }
    void mousePressEvent(QMouseEvent* Event) override;

private:
    void SolutionDirOnLoad(NetResponse& Reply);
    void NewOnClick();

    QString EnteredName;
    WeakObject<UCenterDir> PickedDir;
    bool bSaving = false;
};
