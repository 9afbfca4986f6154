#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ViewBase/Framework/BaseMainView.h"

UBasePopupView* UBaseMainView::ShowPopup(EViewPopupType Type, FVector2D Position)
{
    UBasePopupView* Popup = _GetPopup(Type);
    if (!Popup)
        return nullptr;
    for (const UBasePopupView* Other : std::vector(ShownPopups))
        if (Other != Popup && Other->ShowType == Popup->ShowType)
            ClosePopup(Other->PopupType);

    std::erase(ShownPopups, Popup);
    ShownPopups.push_back(Popup);
    Popup->Show(Position);
    // The popup may have closed itself again.
    if (!IsPopupShow(Type))
        Popup->SetVisibility(EVisibility::Collapsed);
    _UpdateModal();
    return Popup;
}

UBasePopupView* UBaseMainView::ShowTip(EViewPopupType Type)
{
    const UBasePopupView* Popup = _GetPopup(Type);
    if (!Popup || Popup->ShowType != EViewPopupShowType::Tip)
        return nullptr;
    const FVector2D ClearOfTheCursor(Style::Grid(2));
    return ShowPopup(Type, PointerPosition + ClearOfTheCursor);
}

void UBaseMainView::ClosePopup(EViewPopupType Type)
{
    if (!IsPopupShow(Type) || PopupMap[Type]->bHeld)
        return;
    UBasePopupView* Popup = PopupMap[Type];
    std::erase(ShownPopups, Popup);
    Popup->SetVisibility(EVisibility::Collapsed);
    _UpdateModal();
    Popup->NativeClose();
}

void UBaseMainView::HoldPopup(EViewPopupType Type, bool bHold)
{
    if (IsPopupShow(Type))
        PopupMap[Type]->bHeld = bHold;
}

bool UBaseMainView::IsPopupShow(EViewPopupType Type) const
{
    return std::ranges::count(ShownPopups, Type, &UBasePopupView::PopupType) > 0;
}

UBasePopupView* UBaseMainView::_GetPopup(EViewPopupType Type)
{
    if (UBasePopupView** Known = FindValue(PopupMap, Type))
        return *Known;
    const QString* Path = FindValue(PopupClassMap, Type);
    UBasePopupView* Popup = Path ? CreateWidget<UBasePopupView>(*Path) : nullptr;
    if (!Popup) {
        Log(ELogLevel::Error, "no popup view", EnumName(Type));
        return nullptr;
    }
    Popup->PopupType = Type;
    Popup->SetBlocksPointer(true);
    Popup->SetVisibility(EVisibility::Collapsed);
    Popup->setParent(this);
    PopupMap[Type] = Popup;
    AddPopupWidget(Popup);
    Popup->NativeInit();
    return Popup;
}

UBasePopupView* UBaseMainView::_FindTopPopup(EViewPopupShowType Layer) const
{
    const auto Top = std::ranges::find(ShownPopups.rbegin(), ShownPopups.rend(), Layer, &UBasePopupView::ShowType);
    return Top == ShownPopups.rend() ? nullptr : *Top;
}

void UBaseMainView::_ClosePopupsOnPress()
{
    if (_FindTopPopup(EViewPopupShowType::Modal))
        return;
    for (const UBasePopupView* Popup : std::vector(ShownPopups))
        if (!Popup->IsHovered())
            ClosePopup(Popup->PopupType);
}

void UBaseMainView::_ClosePopupsOfWork()
{
    for (UBasePopupView* Popup : std::vector(ShownPopups)) {
        if (Popup->ShowType == EViewPopupShowType::Modal)
            continue;
        Popup->bHeld = false;
        ClosePopup(Popup->PopupType);
    }
}

void UBaseMainView::_UpdateModal()
{
    UBasePopupView* Modal = _FindTopPopup(EViewPopupShowType::Modal);
    SetPopupModalCover(Modal, Modal ? Modal->ModalCoverType : EViewPopupCoverType::No);
    if (UInputModule* Input = UInputModule::Get())
        Input->bUIModal = Modal || !bMainShown;
}
