#pragma once

#include "ModuleBase/Center/CenterPanelType.h"
#include "Platform/UI/Boxes.h"
#include "Platform/UI/CanvasPanel.h"
#include "ViewBase/Framework/Page/BasePageView.h"
#include "ViewBase/Widget/ComboBoxWidget.h"

#include <map>

class NetResponse;
class UAreaSlideLineWidget;
class UButtonBaseWidget;
class UButtonBorderTextWidget;
class UCenterContent;
class UCenterDir;
class UCheckTextWidget;
class UConfirmView;
class UListPanelWidget;
class UListView;
class UMenuListView;
class USearchBoxWidget;
class UTextBlock;
class UTexture2D;
class UTilePanelWidget;
class UTreePanelWidget;
class UWidgetSwitcher;

// The payload of the page's menus: of a content menu its kind and record, of the folder menu its folder.
struct UserMenuData {
    int Kind = 0;
    std::shared_ptr<UCenterDir> Dir;
    std::shared_ptr<UCenterContent> Content;
};

// The payload of the page's confirms: what the question is about, and what Ok does.
struct UserConfirmData {
    std::shared_ptr<UObject> Target;
    int Action = 0;
};

// The designer's own content on the server, one panel at a time: solutions, materials, pictures, mouldings and
// templates in folders, the history of the latest changed solutions and the recycle bin. Content is shown as tiles
// or as a list, a page at a time while the user scrolls, with search, sort and selection tools.
class UUserView : public UBasePageView {
public:
    UUserView();

    // A panel's letter: "S", "M", "I", "L", "T", "H" or "R". Any other text is dropped. Every call reloads.
    void SetShowParam(const QString& Param) override;
    QString GetShowParam() const override { return ShowParam; }

    // Shows a folder of a panel, switching the panel when needed; an empty id is the panel's root.
    void JumpDir(ECenterPanelType Type, const QString& DirID);
    // Opens a folder of the tree, or the root with none.
    void OpenTreeDir(UCenterDir* Dir);

    // What the Work button of an entry does, by the panel shown.
    void ApplyContentWorkButton(const std::shared_ptr<UCenterContent>& Content);
    // The content menu of a record of the panel; none opens nothing.
    void ShowContentRight(const std::shared_ptr<UCenterContent>& Content);
    // Opens the folder, or the root with none, and shows the folder menu for it.
    void ShowTreeRight(const std::shared_ptr<UCenterDir>& Dir);

    // The drawing of a moulding's outline, kept on the record: full size, or the small one of a list row (only for a
    // moulding record). Null when it cannot be drawn.
    std::shared_ptr<UTexture2D> CheckLineLowIcon(UCenterContent* Content, bool bLow);

    // Makes the select-all box follow the selection.
    void RefreshSelectAll();
    bool IsShowSize() const;
    bool IsListMode() const;
    ECenterPanelType GetPanelType() const { return CurPanelType; }
    UListView* GetActiveView() const;
    bool IsLoading() const { return PendingRequests > 0; }
    // Counts the content fills, so that a test can wait for one.
    int GetFillCount() const { return FillCount; }

    // The folder icon of deleted folders in the recycle bin.
    FPicture FolderIcon = "folder";
    int OnePageCallCount = 15;
    // The caption of the button for a new item, on the panels that have one.
    std::map<ECenterPanelType, FText> WorkNewMap;
    std::map<ECenterPanelType, FPicture> TitleIconMap;
    std::map<ECenterPanelType, FText> TitleNameMap;
    // The caption of each entry's Work button.
    std::map<ECenterPanelType, FText> ContentWorkMap;

    UTextBlock* const TBKPath;
    UButtonBorderTextWidget* const BTNWorkNew;
    UComboBoxWidget* const CBXSort;
    USearchBoxWidget* const SearchText;
    UCheckTextWidget* const CheckSearchTree;
    UTextBlock* const TBKListSizeTitle;
    UTextBlock* const TBKNullSign;
    UCheckTextWidget* const CheckShowSize;
    UCheckTextWidget* const CheckSelectAll;
    UButtonBaseWidget* const BTNInverse;
    UButtonBaseWidget* const BTNListMode;
    UButtonBaseWidget* const BTNTileMode;
    UTreePanelWidget* const TEVTree;
    UTilePanelWidget* const TLVList;
    UListPanelWidget* const LTVList;
    UWidget* const CVPLoading;
    UWidgetSwitcher* const WSTContent;
    UWidget* const LTVPanel;
    USizeBox* const SZBTree;
    // The folder tree's area, as wide as the splitter makes the tree.
    UCanvasPanel* const CVPTree;
    UAreaSlideLineWidget* const AreaSlideLine;
    // The tool bar of the panels with folders; it keeps its height whichever of its tools a panel shows.
    USizeBox* const SZBTool;
    // The whole content area: the tool bars over the content, which takes the height they leave.
    UVerticalBox* const VCBContent;

protected:
    void NativeInit() override;
    void NativeShow() override;
    bool NativeOnMouseButtonDown(const QMouseEvent& Event) override;
    bool NativeOnMouseButtonUp(const QMouseEvent& Event) override;

private:
    // Loading.
    void LoadPanel(ECenterPanelType Panel);
    void _ReloadContent();
    void _RequestPage(int Page, int PageCount);
    void LoadDirOnCallback(NetResponse& Reply);
    void LoadContentOnCallback(NetResponse& Reply);
    void ChangeContentOnCallback(NetResponse& Reply);
    void ContentOnScrolled(float ItemOffset, float DistanceRemaining);
    void _FillActiveView();
    void _SetLoading(int Change);
    // Hides the cover; false after an error, which it shows.
    bool _EndRequest(const NetResponse& Reply);
    int _GetHeldCount() const;
    int _GetOrderIndex() const;

    // Navigation and search.
    void _OpenPanelDir();
    static UCenterDir* _FindDir(const QString& Wanted, UCenterDir* Folder);
    void _SearchDir(UCenterDir* Folder, const QString& Prefix, std::vector<std::pair<UCenterDir*, QString>>& Results);
    void _ShowSearchDir();
    void SearchTreeOnChange(UCheckTextWidget* Check);
    void SearchTextOnCommit(const QString& Text);

    // Tools.
    void ModeOnClick(UButtonBaseWidget* Button);
    void SortOnChange(UComboBoxWidget* Box, const FComboOption& Item, ESelectInfo SelectInfo);
    void SelectAllOnChange(UCheckTextWidget* Check);
    void InverseOnClick();
    void ShowSizeOnChange();
    void MaterialCollectOnCallback(bool bSuccess);

    // Menus, confirms and new items.
    void ContentRightOnCallback(UMenuListView& Menu);
    void _ShowContentConfirm(EViewConfirmType Type, int Action, const std::shared_ptr<UCenterContent>& Content);
    void ContentRightConfirmOnCallback(UConfirmView& Confirm, bool& bClose);
    void _CopySelection();
    void RenameContentOnNetCallback(NetResponse& Reply);
    void TreeRightOnCallback(UMenuListView& Menu);
    void _ShowTreeConfirm(EViewConfirmType Type, int Action, const std::shared_ptr<UCenterDir>& Dir);
    void TreeRightConfirmOnCallback(UConfirmView& Confirm, bool& bClose);
    void TreeDirOnNetCallback(NetResponse& Reply);
    void DoPaste();
    void _SendPaste();
    void WorkNewOnClick();
    void UploadImageOnCallback(const QString& Message);
    void MaterialDetailOnCallback(NetResponse& Reply, const QString& Name);
    void _PutContent(const std::shared_ptr<UCenterContent>& Content, bool bLine);
    // The ids of the records selected in the view shown; a selected record that is no Record is logged and left out.
    template <class Record>
    std::vector<QString> _GetSelectedIds() const;

    QString ShowParam;
    bool bLeftMouseDown = false;
    ECenterPanelType CurPanelType = ECenterPanelType::No;
    int LoadedCount = 0;
    std::map<ECenterPanelType, QString> PanelDirMap;
    QString ContentSearchText;
    QString DirSearchText;
    std::vector<QString> CopyFileIDList;
    std::vector<QString> PasteDirIDList;
    std::shared_ptr<UCenterDir> LoadContentDir;

    // The order with which the first page of the listing was asked for; its further pages keep it.
    int ListingOrder = -1;
    // Once a page brings nothing new, the listing asks for no further page.
    bool bPagesEnded = false;
    // While the views are refilled: a view that the switch from the empty sign shows tells of a scroll before the
    // count of what it holds is known, and the page that follows would be asked for again.
    bool bFilling = false;
    int PendingRequests = 0;
    // Each fresh listing and tree has a number; a reply of an older one fills nothing.
    int ListingNumber = 0;
    int TreeNumber = 0;
    int FillCount = 0;
};
