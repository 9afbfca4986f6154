#pragma once

#include "Platform/Core/Delegate.h"
#include "ViewBase/Framework/Menu/MenuListSettings.h"
#include "ViewBase/Framework/Popup/BasePopupView.h"

#include <any>

class UMenuListView;

struct FMenuListRequest {
    EViewMenuListType Type = EViewMenuListType::None;
    std::any UserData;
    // They follow the entries of the menu's row.
    std::vector<FViewMenuListItemSetting> ItemList;
    QStringList HiddenIDs;
    QStringList DisabledIDs;
};

// Hears a choice, after the menu has closed unless the entry keeps it open.
using FMenuListResult = Delegate<void(UMenuListView& Menu)>;

// Opens the menu popup at a position of the main view, or else at the pointer:
// ShowMenu({EViewMenuListType::Outline}).Bind(this, &UThing::OnMenu). Where there is no such popup, that is logged and
// the result never runs.
FMenuListResult& ShowMenu(FMenuListRequest Request, const std::optional<FVector2D>& Position = {});

// The one popup for every menu; a row of MenuListSettings.cpp gives its entries.
class UMenuListView : public UBasePopupView {
public:
    UMenuListView();

    // A type that has no row is logged, and the popup closes again.
    FMenuListResult& InitShow(FMenuListRequest Request);

    const QString& GetChosenID() const { return ChosenID; }

    // Null when the request came with none of this type.
    template <class T>
    const T* GetUserData() const
    {
        return std::any_cast<T>(&UserData);
    }

protected:
    void NativeClose() override;

private:
    void _AddEntries(const FViewMenuListSetting& Row, const FMenuListRequest& Request);
    void _Choose(const QString& ID, bool bAutoClose);
    // Ends the request that is open, without a choice.
    void _Dismiss();

    UVerticalBox* VCBPanel;
    FMenuListResult OnResult;
    std::any UserData;
    QString ChosenID;
    bool bCallByClose = false;
};
