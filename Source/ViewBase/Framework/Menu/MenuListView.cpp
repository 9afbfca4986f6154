#include "ViewBase/Framework/Menu/MenuListView.h"

#include "ModuleBase/Log/Log.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Menu/MenuListItemView.h"

namespace {

FMenuListResult& NeverChosen()
{
    static FMenuListResult Result;
    return Result;
}

} // namespace

FMenuListResult& ShowMenu(FMenuListRequest Request, const std::optional<FVector2D>& Position)
{
    if (UBaseMainView* Main = UBaseMainView::Get()) {
        UBasePopupView* Popup =
            Main->ShowPopup(EViewPopupType::MenuList, Position.value_or(Main->GetPointerPosition()));
        if (auto* Menu = Cast<UMenuListView>(Popup))
            return Menu->InitShow(std::move(Request));
    }
    Log(ELogLevel::Error, "err_view_menulist");
    return NeverChosen();
}

UMenuListView::UMenuListView() : VCBPanel(new UVerticalBox(0))
{
    bAutoPlace = false;
    SetContent(new UScrollBox(VCBPanel));
}

FMenuListResult& UMenuListView::InitShow(FMenuListRequest Request)
{
    _Dismiss();
    const FViewMenuListSetting* Row = FindMenuListSetting(Request.Type);
    if (!Row) {
        Log(ELogLevel::Warning, EnumName(Request.Type));
        Close();
        return NeverChosen();
    }
    UserData = std::move(Request.UserData);
    bCallByClose = Row->bCallByClose;
    VCBPanel->layout()->setContentsMargins(Row->BorderSize);
    _AddEntries(*Row, Request);
    SZBRoot->SetWidthOverride(VCBPanel->sizeHint().width());
    SZBRoot->SetHeightOverride(std::min(VCBPanel->sizeHint().height(), parentWidget()->height() - Style::Grid()));
    UpdateShowType();
    return OnResult;
}

void UMenuListView::_AddEntries(const FViewMenuListSetting& Row, const FMenuListRequest& Request)
{
    std::vector<FViewMenuListItemSetting> Items = Row.ItemList;
    Items.insert(Items.end(), Request.ItemList.begin(), Request.ItemList.end());
    std::erase_if(Items, [&](const auto& Item) { return Request.HiddenIDs.contains(Item.ID); });
    const bool bIcons = std::ranges::any_of(Items, [](const auto& Item) { return !Item.Icon.IsEmpty(); });

    VCBPanel->ClearChildren();
    for (const FViewMenuListItemSetting& Item : Items) {
        auto* Entry = bIcons ? new UMenuListItemView_Icon(Item) : new UMenuListItemView_Text(Item);
        Entry->setMinimumWidth(std::max(Row.ItemSize.width(), Entry->sizeHint().width()));
        Entry->setFixedHeight(Row.ItemSize.height());
        Entry->SetDisabled(Request.DisabledIDs.contains(Item.ID));
        Entry->OnClick(this, [this, Item] { _Choose(Item.ID, Item.bAutoClose); });
        VCBPanel->AddChild(Entry);
    }
}

void UMenuListView::_Choose(const QString& ID, bool bAutoClose)
{
    const FMenuListResult Handler = OnResult;
    if (bAutoClose) {
        OnResult.Unbind();
        Close();
    }
    ChosenID = ID;
    Handler.ExecuteIfBound(*this);
}

void UMenuListView::_Dismiss()
{
    ChosenID.clear();
    if (const FMenuListResult Handler = std::exchange(OnResult, {}); bCallByClose)
        Handler.ExecuteIfBound(*this);
}

void UMenuListView::NativeClose()
{
    _Dismiss();
}
