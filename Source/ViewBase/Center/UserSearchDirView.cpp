#include "ViewBase/Center/UserSearchDirView.h"

#include "ModuleBase/Center/CenterRecords.h"
#include "ViewBase/Center/UserView.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Widget/Buttons.h"

namespace {

constexpr int ResultHeight = 20;
constexpr int PopupWidth = 260;

} // namespace

UUserSearchDirView::UUserSearchDirView() : VCBRoot(new UVerticalBox(0))
{
    VCBRoot->setObjectName("SearchDirResults");
    SetContent(Column{VCBRoot}.Padding(Style::Grid(0.5)), {PopupWidth, 0});
}

void UUserSearchDirView::InitShow(UUserView* Owner, ECenterPanelType Panel,
                                  const std::vector<std::pair<UCenterDir*, QString>>& Results)
{
    OwnView = Owner;
    PanelType = Panel;
    ResultMap.clear();
    VCBRoot->ClearChildren();
    for (const auto& [Dir, Path] : Results) {
        auto* Button = new UButtonTextWidget;
        Button->SetText(Path);
        // Paths read from their start, and a long one is there in full under the pointer.
        Button->HorizontalAlignment = Qt::AlignLeft;
        Button->setToolTip(Path);
        Button->setObjectName({});
        Button->OnClickEvent.Bind(this, &UUserSearchDirView::ButtonOnClick);
        Button->SetLockSize({0, ResultHeight});
        ResultMap[Button] = Dir->weak_from_this();
        VCBRoot->AddChild(Button);
    }
}

void UUserSearchDirView::ButtonOnClick(UButtonBaseWidget* Button)
{
    UBaseMainView::Get()->ClosePopup(GetPopupType());
    const auto Found = ResultMap.find(Button);
    const std::shared_ptr<UTreeBaseData> Dir = Found == ResultMap.end() ? nullptr : Found->second.lock();
    if (Dir && OwnView)
        OwnView->JumpDir(PanelType, Dir->ID);
}
