#pragma once

#include "Platform/UI/ListView.h"

// Lets the entries of a panel reach the view that owns it.
class IPanelOwnership {
public:
    // Set by that view when it initialises.
    QPointer<UWidget> OwnView;

protected:
    ~IPanelOwnership() = default;
};

class UListPanelWidget : public UListView, public IPanelOwnership {};

class UTilePanelWidget : public UTileView, public IPanelOwnership {};

// Its items are tree nodes, whose active children it shows.
class UTreePanelWidget : public UTreeView, public IPanelOwnership {
protected:
    std::vector<FListItem> OnGetChildrenInternal(const FListItem& Item) const override;
};
