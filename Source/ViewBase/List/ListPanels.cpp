#include "ViewBase/List/ListPanels.h"

#include "Common/Tree/TreeBaseData.h"

std::vector<FListItem> UTreePanelWidget::OnGetChildrenInternal(const FListItem& Item) const
{
    std::vector<FListItem> Children;
    if (const auto* Node = Cast<UTreeBaseData>(Item.get()))
        std::ranges::copy_if(Node->ChildList, std::back_inserter(Children), &UTreeBaseData::bActive);
    return Children;
}
