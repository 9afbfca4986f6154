#pragma once

#include "ModuleBase/Resource/CustomTypes.h"
#include "Platform/UI/Picture.h"
#include "ViewBase/Framework/Page/BasePageView.h"
#include "ViewBase/List/BaseItemView.h"

#include <map>

class UButtonBaseWidget;
class UConfirmView;
class UCustomBase;
class UBaseImageWidget;
class UMenuListView;
class USearchBoxWidget;
class UTextBlock;
class UTilePanelWidget;

// The models that the designer imported from files on this machine: import more, find them by name, and place one by
// clicking its tile; its menu imports it again, renames it, draws its picture anew or deletes it.
class UCustomView : public UBasePageView {
public:
    UCustomView();

    // The records whose name holds the committed search, in the module's order.
    void UpdateList();
    // Adds each file that the module takes, and says how many it took.
    int ImportFiles(const QStringList& Files);

    USearchBoxWidget* const SearchText;
    UButtonBaseWidget* const BTNNew;
    UTilePanelWidget* const TLVContent;

protected:
    void NativeInit() override;
    void NativeRefresh() override { UpdateList(); }

private:
    void NewOnClick();
    void CustomOnChange(const QStringList& Guids, bool bLoaded);
};

class UCustomContentView : public UBaseItemView {
public:
    UCustomContentView();

    void UpdateView();
    std::shared_ptr<UCustomBase> GetRecord() const { return OwnObject; }

    // Shown while the entry has no thumbnail, and the icon and name of each import state.
    FPicture NullIcon{"box"};
    std::map<ECustomStatusType, FPicture> StatusIconMap;
    std::map<ECustomStatusType, FText> StatusNameMap;
    // The tooltip of a model whose file is missing or would not import.
    FText FailHint{"CustomView", "FailHint", "模型文件缺失或导入失败，请重新导入后使用"};

protected:
    void NativeOnListItemObjectSet(const FListItem& NewItem) override;
    void CustomClick() override;
    void RightClick() override;

private:
    void MenuListOnCallback(UMenuListView& Menu);
    void RenameOnCallback(UConfirmView& Confirm, bool& bClose);

    UBaseImageWidget* IMGIcon;
    UTextBlock* TBKName;
    UBaseImageWidget* IMGStatus;
    // Over the picture while the model cannot be used, or while its file is being read.
    UWidget* FailNotice;
    UBaseImageWidget* IMGFail;
    UTextBlock* TBKFail;
    std::shared_ptr<UCustomBase> OwnObject;
};
