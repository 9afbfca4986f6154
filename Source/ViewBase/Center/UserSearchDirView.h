#pragma once

#include "Common/Tree/TreeBaseData.h"
#include "ModuleBase/Center/CenterPanelType.h"
#include "ViewBase/Framework/Popup/BasePopupView.h"

#include <QPointer>

#include <map>

class UButtonTextWidget;
class UButtonBaseWidget;
class UCenterDir;
class UUserView;

// The folders that a folder search of the user centre found, each with its path; choosing one opens it.
class UUserSearchDirView : public UBasePopupView {
public:
    UUserSearchDirView();

    // One button for each folder, in the order given. An empty list leaves the popup empty.
    void InitShow(UUserView* Owner, ECenterPanelType Panel,
                  const std::vector<std::pair<UCenterDir*, QString>>& Results);

    UVerticalBox* const VCBRoot;

private:
    void ButtonOnClick(UButtonBaseWidget* Button);

    QPointer<UUserView> OwnView;
    ECenterPanelType PanelType = ECenterPanelType::No;
    // Weak, since a reload of the tree may free the folders while the popup is open.
    std::map<const UButtonBaseWidget*, std::weak_ptr<UTreeBaseData>> ResultMap;
};
