#pragma once

#include "ModuleBase/Element/ElementTypes.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/UI/Picture.h"
#include "ViewBase/Framework/Page/BasePageView.h"

#include <map>

class UButtonBaseWidget;
class UButtonImageWidget;
class UOutlineObjectDragView;
class USearchBoxWidget;
class UTreePanelWidget;

// The page of the outline: the scene's folders and elements as a tree, with a search, a button that groups the
// selection, and rows that are selected, hidden, frozen, renamed, deleted and dragged. It keeps no state of the tree:
// every change goes onto the undo stack, and the outline's notices redraw it.
class UOutlineView : public UBasePageView {
public:
    UOutlineView();
    ~UOutlineView() override;

    // The committed search; empty when the tree is shown whole.
    QString GetSearchText() const;
    UTreePanelWidget* GetTree() const { return TEVTree; }
    // Null when it could not be made.
    UOutlineObjectDragView* GetDragView() const { return DragView.get(); }
    FPicture GetIconOf(UOutlineObject& Object) const;

    FText NewFolderName{"Outline", "NewFolderName", "新建组"};
    FLinearColor DragThisColor;
    FLinearColor DragTargetColor;
    std::map<EElementActorType, FPicture> ActorIconMap;
    FPicture FolderOpenIcon = "folder-open";
    FPicture FolderCloseIcon = "folder-closed";
    // Of a row, per level.
    int ChildPaddingLeft = 16;

protected:
    void NativeInit() override;
    void NativeRefresh() override;
    void NativeTick(float DeltaSeconds) override;
    bool NativeOnMouseButtonUp(const QMouseEvent& Event) override;

private:
    void OutlineOnChangeChild(const OutlineFolderList& Changed);
    void OutlineOnObjectNotice(const OutlineObjectList& Objects, EOutlineNotice Kind);
    // Many changes of one frame make one rebuild.
    void RebuildTree();
    void SearchOnCommit();
    void NewFolderOnClick(UButtonBaseWidget* Button);

    USearchBoxWidget* SearchText;
    UButtonImageWidget* BTNNewFolder;
    UTreePanelWidget* TEVTree;
    std::unique_ptr<UOutlineObjectDragView> DragView;
    // One search node for each element that the last search found.
    std::map<const UOutlineObject*, std::shared_ptr<UOutlineSearch>> SearchMap;
    bool bRebuildPending = false;
    bool bItemsPending = false;
};
