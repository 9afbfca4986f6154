#include "ViewBase/Outline/OutlineObjectView.h"

#include "Module/Stack/StackModule.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "Platform/UI/Layout.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/World/Input/Keys.h"
#include "ViewBase/Framework/Confirm/ConfirmView.h"
#include "ViewBase/Framework/Menu/MenuListView.h"
#include "ViewBase/Outline/OutlineObjectDragView.h"
#include "ViewBase/Outline/OutlineView.h"
#include "ViewBase/Widget/Buttons.h"
#include "ViewBase/Widget/Controls.h"

#include <QResizeEvent>

namespace {

constexpr int SignThickness = 2;

bool IsDown(const FKey& Key)
{
    const UInputModule* Input = UInputModule::Get();
    return Input && Input->IsKeyDown(Key);
}

// Shift, Ctrl and Alt, tested in this order, choose range, toggle and group.
EOutlineSelectMode SelectModeFromKeys()
{
    if (IsDown(EKeys::LeftShift))
        return EOutlineSelectMode::Range;
    if (IsDown(EKeys::LeftControl))
        return EOutlineSelectMode::Toggle;
    if (IsDown(EKeys::LeftAlt))
        return EOutlineSelectMode::Group;
    return EOutlineSelectMode::Single;
}

void Rename(UOutlineObject& Object)
{
    ShowConfirm(EViewConfirmType::Rename, {{"name", Object.GetText()}})
        .Bind(&Object, [Target = WeakObject<UOutlineObject>(&Object)](UConfirmView& Confirm, bool& bClose) {
            const EViewConfirmButtonType Pressed = Confirm.GetButtonType();
            if (Pressed == EViewConfirmButtonType::No || Pressed == EViewConfirmButtonType::Cancel || !Target)
                return;
            if (const std::optional<QString> Text = Confirm.GetName(bClose))
                UStackModule::Get()->NewStack<UStackOutlineRename>(QStringList{Target->GetID()}, QStringList{*Text});
        });
}

// With Shift only this object, with all it holds; else the whole selection, whose folders give up their children.
void Delete(UOutlineObject& Object)
{
    const bool bShift = IsDown(EKeys::LeftShift);
    QStringList IDs;
    if (bShift) {
        IDs = UOutlineModule::GetObjectIDs({&Object});
    } else {
        for (const UOutlineObject* Selected : UOutlineModule::Get()->GetSelectObjectList())
            IDs.append(Selected->GetID());
    }
    if (!IDs.isEmpty())
        UStackModule::Get()->NewStack<UStackOutlineActive>(std::move(IDs), false, bShift);
}

} // namespace

UOutlineObjectView::UOutlineObjectView()
    : HZBContent(new UWidget),
      BTNIcon(Controls::SmallIconButton("folder-open", FText{"Outline", "FoldTip", "展开或收起（Shift：连同子组）"})),
      TBKName(new UTextBlock({}, EFontSize::Body)),
      BTNFreeze(Controls::SmallIconButton("lock-open", FText{"Outline", "FreezeTip", "冻结：不能再选中"})),
      BTNHide(Controls::SmallIconButton("eye", FText{"Outline", "HideTip", "隐藏"})),
      IMGDragSign(new UBorder)
{
    Row{BTNIcon, Fill{TBKName}, BTNFreeze, BTNHide}
        .Spacing(Style::Grid(0.5))
        .Padding(Style::Grid(0.5), 0)
        .AttachTo(HZBContent);
    SetContent(HZBContent);

    IMGDragSign->setParent(this);
    IMGDragSign->setAttribute(Qt::WA_TransparentForMouseEvents);
    IMGDragSign->hide();
    bDetectDrag = true;
}

void UOutlineObjectView::NativeOnInitialized()
{
    BTNIcon->setObjectName("Icon");
    BTNFreeze->setObjectName("Freeze");
    BTNHide->setObjectName("Hide");
    for (UButtonImageWidget* Button : {BTNIcon, BTNFreeze, BTNHide})
        Button->OnClickEvent.Bind(this, &UOutlineObjectView::ButtonOnClick);
}

void UOutlineObjectView::NativeOnListItemObjectSet(const FListItem& NewItem)
{
    UBaseItemView::NativeOnListItemObjectSet(NewItem);
    OwnObject = Cast<UOutlineObject>(NewItem.get());
    if (const auto* Search = Cast<UOutlineSearch>(NewItem.get()); !OwnObject && Search)
        OwnObject = Search->Object;
    OwnPanel = Cast<UTreePanelWidget>(GetOwningListView());
    OwnView = UBaseItemView::GetOwnView<UOutlineView>();
    if (!OwnObject || !OwnPanel || !OwnView) {
        Log(ELogLevel::Error, "a row without its object, tree or page");
        OwnObject = nullptr;
        return;
    }
    BTNIcon->SetDisabled(!OwnObject->IsFolder());
    UpdateAttribute(EOutlineRowPart::All);
}

void UOutlineObjectView::NativeOnEntryReleased()
{
    UBaseItemView::NativeOnEntryReleased();
    SetDragSign(EOutlineDragSign::None);
    OwnObject = nullptr;
}

int UOutlineObjectView::GetDepth() const
{
    return OwnObject ? OwnObject->Level : 0;
}

void UOutlineObjectView::UpdateAttribute(EOutlineRowPart Part)
{
    if (!OwnObject)
        return Log(ELogLevel::Error, "a row without its object");
    using enum EOutlineRowPart;
    const bool bAll = Part == All;
    if (bAll || (Part == Fold && OwnObject->IsFolder())) {
        BTNIcon->SetIconTexture(OwnView->GetIconOf(*OwnObject));
        if (Part == Fold)
            OwnPanel->SetItemExpansion(OwnObject, !OwnObject->GetFolder()->IsFold());
    }
    if (bAll) {
        const int Indent = OwnView->GetSearchText().isEmpty() ? (GetDepth() - 1) * OwnView->ChildPaddingLeft : 1;
        HZBContent->layout()->setContentsMargins(Style::Grid(0.5) + Indent, 0, Style::Grid(0.5), 0);
    }
    if (bAll || Part == Name)
        TBKName->SetText(OwnObject->GetText());
    if (bAll || Part == Select) {
        OwnPanel->SetItemSelection(OwnObject, OwnObject->bSelect);
        SetStyleState(IsHovered(), OwnObject->bSelect);
    }
    if (bAll || Part == Hide) {
        BTNHide->SetSelected(OwnObject->IsHide());
        BTNHide->SetIconTexture(OwnObject->IsHide() ? "eye-off" : "eye");
    }
    if (bAll || Part == Freeze) {
        BTNFreeze->SetSelected(OwnObject->IsFreeze());
        BTNFreeze->SetIconTexture(OwnObject->IsFreeze() ? "lock" : "lock-open");
        TBKName->SetColor(Style::Color(OwnObject->IsFreeze() ? "TextMuted" : "Text"));
        if (OwnObject->IsFreeze())
            SetStyleState(false, false);
    }
}

void UOutlineObjectView::ButtonOnClick(UButtonBaseWidget* Button)
{
    if (!OwnObject)
        return;
    const QString Which = Button->objectName();
    if (Which == "Icon" && OwnObject->IsFolder()) {
        if (IsDown(EKeys::LeftShift))
            UOutlineModule::Get()->DoFold(OwnObject->GetFolder());
        else
            ToggleFoldDirectly();
    } else if (Which == "Freeze") {
        UStackModule::Get()->NewStack<UStackOutlineFreeze>(QStringList{OwnObject->GetID()});
    } else if (Which == "Hide") {
        UStackModule::Get()->NewStack<UStackOutlineHide>(QStringList{OwnObject->GetID()});
    }
}

void UOutlineObjectView::ToggleFoldDirectly()
{
    UOutlineFolder* Folder = OwnObject->GetFolder();
    Folder->bFold = !Folder->bFold;
    BTNIcon->SetIconTexture(OwnView->GetIconOf(*Folder));
    OwnPanel->SetItemExpansion(Folder, !Folder->bFold);
}

void UOutlineObjectView::NoticeDoubleClick()
{
    if (!OwnObject || !OwnObject->IsFolder())
        return;
    if (IsDown(EKeys::LeftShift) || IsDown(EKeys::LeftControl) || IsDown(EKeys::LeftAlt))
        return;
    ToggleFoldDirectly();
}

void UOutlineObjectView::CustomClick()
{
    if (OwnObject)
        UOutlineModule::Get()->DoSelect(OwnObject, SelectModeFromKeys());
}

void UOutlineObjectView::RightClick()
{
    if (!OwnObject)
        return;
    if (!OwnObject->bSelect)
        UOutlineModule::Get()->DoSelect(OwnObject, EOutlineSelectMode::Single);
    ShowMenu({EViewMenuListType::Outline})
        .Bind(OwnObject, [Target = WeakObject<UOutlineObject>(OwnObject)](UMenuListView& Menu) {
            if (!Target)
                return;
            if (Menu.GetChosenID() == "Rename")
                Rename(*Target);
            else if (Menu.GetChosenID() == "Delete")
                Delete(*Target);
        });
}

bool UOutlineObjectView::IsFrozen() const
{
    return OwnObject && OwnObject->IsFreeze();
}

void UOutlineObjectView::NativeOnMouseEnter()
{
    if (!IsFrozen())
        UBaseItemView::NativeOnMouseEnter();
}

void UOutlineObjectView::NativeOnMouseLeave()
{
    if (!IsFrozen())
        UBaseItemView::NativeOnMouseLeave();
}

bool UOutlineObjectView::NativeOnMouseButtonDown(const QMouseEvent& Event)
{
    return IsFrozen() || UBaseItemView::NativeOnMouseButtonDown(Event);
}

bool UOutlineObjectView::NativeOnMouseButtonUp(const QMouseEvent& Event)
{
    return IsFrozen() || UBaseItemView::NativeOnMouseButtonUp(Event);
}

bool UOutlineObjectView::NativeOnDragDetected()
{
    UOutlineObjectDragView* Drag = OwnView ? OwnView->GetDragView() : nullptr;
    return Drag && Drag->BeginDrag(OwnObject);
}

void UOutlineObjectView::NativeOnDragEnter()
{
    if (UOutlineObjectDragView* Drag = OwnView ? OwnView->GetDragView() : nullptr)
        Drag->SetTarget(OwnObject);
}

void UOutlineObjectView::NativeOnDragOver(QPointF LocalPosition)
{
    if (UOutlineObjectDragView* Drag = OwnView ? OwnView->GetDragView() : nullptr)
        Drag->FollowPointer(LocalPosition);
}

void UOutlineObjectView::NativeOnDragLeave()
{
    if (UOutlineObjectDragView* Drag = OwnView ? OwnView->GetDragView() : nullptr)
        Drag->SetTarget(nullptr);
}

bool UOutlineObjectView::NativeOnDrop()
{
    UOutlineObjectDragView* Drag = OwnView ? OwnView->GetDragView() : nullptr;
    return Drag && Drag->DoConfirm(OwnObject);
}

void UOutlineObjectView::NativeOnDragCancelled()
{
    if (UOutlineObjectDragView* Drag = OwnView ? OwnView->GetDragView() : nullptr)
        Drag->EndDrag();
    SetDragSign(EOutlineDragSign::None);
}

bool UOutlineObjectView::SetDragSign(EOutlineDragSign Type, int Level)
{
    DragSign = Type;
    DragSignLevel = Level;
    if (Type == EOutlineDragSign::None || !OwnView) {
        IMGDragSign->hide();
        return false;
    }
    const bool bWhole = Type == EOutlineDragSign::Whole;
    IMGDragSign->SetBrush({.Fill = bWhole ? OwnView->DragThisColor : OwnView->DragTargetColor});
    PlaceDragSign();
    IMGDragSign->show();
    IMGDragSign->raise();
    return true;
}

void UOutlineObjectView::PlaceDragSign()
{
    if (DragSign == EOutlineDragSign::None || !OwnView)
        return;
    if (DragSign == EOutlineDragSign::Whole)
        return IMGDragSign->setGeometry(rect());
    const int Left = std::max(0, (GetDepth() - 1 + DragSignLevel) * OwnView->ChildPaddingLeft);
    const int Top = DragSign == EOutlineDragSign::Top ? 0 : height() - SignThickness;
    IMGDragSign->setGeometry(Left, Top, std::max(0, width() - Left), SignThickness);
}

void UOutlineObjectView::resizeEvent(QResizeEvent* Event)
{
    UBaseItemView::resizeEvent(Event);
    PlaceDragSign();
}
