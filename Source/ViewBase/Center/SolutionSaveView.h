#pragma once

#include "ModuleBase/Center/CenterRecords.h"
#include "ViewBase/Framework/Popup/BasePopupView.h"

class UButtonBottomTextWidget;
class UCanvasPanel;
class UTextBoxWidget;
class UTreePanelWidget;

// Asks where a solution is saved as a new file: one of the user's solution folders, and a name. Closing it without
// a save lets a later request to close the application ask again.
class USolutionSaveView : public UBasePopupView {
public:
    USolutionSaveView();

    // Proposed at each show; when empty, the name the open solution goes by, else one made from the day's date.
    QString DefaultName;

    UCanvasPanel* const CVPTree;
    UTreePanelWidget* const TEVTree;
    UTextBoxWidget* const TXBNew;
    UButtonBottomTextWidget* const BTNNew;

protected:
    void NativeInit() override;
    void NativeShow(FVector2D Position) override;
    void NativeClose() override;
    void mousePressEvent(QMouseEvent* Event) override;

private:
    void SolutionDirOnLoad(NetResponse& Reply);
    void NewOnClick();
    // The folder chosen in the tree; null for the root.
    const UCenterDir* GetPickedDir() const;
    static QString ProposedName();

    QString EnteredName;
    bool bSaving = false;
};
