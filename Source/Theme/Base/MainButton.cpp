#include "Theme/Base/MainButton.h"

#include "Module/Stack/StackModule.h"
#include "Module/Startup/MainGameMode.h"
#include "ModuleBase/Input/InputModule.h"
#include "ViewBase/Framework/BaseMainView.h"
#include "ViewBase/Framework/Menu/MenuListView.h"
#include "ViewBase/Widget/Controls.h"

namespace {

constexpr FVector2D RailSize{60, 56};
constexpr FVector2D SegmentSize{80, 28};

IInputWorkBase* FindWorkOwner(EInputWorkType Work)
{
    for (IInputWorkBase* Owner : AMainGameMode::Get()->GetComponents<IInputWorkBase>())
        if (Owner->GetWorkType() == Work)
            return Owner;
    return nullptr;
}

// Null when the entry has no command, or its action is not registered.
const FMainMenuCommand* FindCommand(std::span<const FMainMenuCommand> Commands, EViewMenuListType Menu,
                                    const QString& ID)
{
    for (const FMainMenuCommand& Command : Commands) {
        const auto* Action = std::get_if<EInputActionType>(&Command.Run);
        if (Command.Menu == Menu && Command.ID == ID && (!Action || UInputModule::Get()->HasFunction(*Action)))
            return &Command;
    }
    return nullptr;
}

QStringList GetIDsWithoutCommand(std::span<const FMainMenuCommand> Commands, EViewMenuListType Menu)
{
    QStringList IDs;
    for (const FViewMenuListItemSetting& Item : FindMenuListSetting(Menu)->ItemList)
        if (!FindCommand(Commands, Menu, Item.ID))
            IDs << Item.ID;
    return IDs;
}

bool HasNothingToDo(EInputActionType Action)
{
    return (Action == EInputActionType::SolutionUndo && !UStackModule::Get()->CanUndo()) ||
           (Action == EInputActionType::SolutionRedo && !UStackModule::Get()->CanRedo());
}

} // namespace

bool UN_MainButton::HasTarget(const FMainButtonSetting& Row, std::span<const FMainMenuCommand> Commands)
{
    if (const auto* Popup = std::get_if<EViewPopupType>(&Row.Target))
        return UBaseMainView::Get()->HasPopup(*Popup);
    if (const auto* Menu = std::get_if<EViewMenuListType>(&Row.Target))
        return GetIDsWithoutCommand(Commands, *Menu).size() < std::ssize(FindMenuListSetting(*Menu)->ItemList);
    if (const auto* Action = std::get_if<EInputActionType>(&Row.Target))
        return UInputModule::Get()->HasFunction(*Action);
    if (const auto* Work = std::get_if<EInputWorkType>(&Row.Target))
        return FindWorkOwner(*Work) != nullptr;
    return UBaseMainView::Get()->HasPage(Row.GetPage());
}

UN_MainButton::UN_MainButton(const FMainButtonSetting& InRow, EMainButtonShape InShape,
                             std::span<const FMainMenuCommand> InCommands)
    : Setting(InRow), Shape(InShape), Commands(InCommands)
{
    setObjectName("Main" + Setting.Key);
    NameText = Setting.GetName();
    IconTexture = Setting.Icon;
    _ApplyShape();
    OnClick(this, [this] { std::visit([this](const auto& Target) { _Open(Target); }, Setting.Target); });
    Refresh();
}

void UN_MainButton::_ApplyShape()
{
    if (Shape == EMainButtonShape::Rail || Shape == EMainButtonShape::Tab) {
        LockSize = RailSize;
        return Controls::ApplyTileStyle(*this);
    }
    NameFont = Style::Font();
    IconSize = FVector2D(Style::Size("Icon"));
    IconTextSpace = static_cast<float>(Style::Grid(0.75));
    Padding = {Style::Grid(), 0, Style::Grid(), 0};
    bCentered = true;
    LockSize = Shape == EMainButtonShape::Segment ? SegmentSize : FVector2D(0, Style::Size("RowHeight"));
    if (std::holds_alternative<EInputActionType>(Setting.Target)) {
        setToolTip(std::exchange(NameText, {}).ToString());
        IconTextSpace = 0;
    }
    Controls::ApplyFlatStyle(*this);
}

void UN_MainButton::Refresh()
{
    SetShown(Setting.IsOfferedIn(UInputModule::Get()->GetNowWorkType()));
    SetSelected(_IsLit());
    if (const auto* Action = std::get_if<EInputActionType>(&Setting.Target))
        SetDisabled(HasNothingToDo(*Action));
}

bool UN_MainButton::_IsLit() const
{
    if (const auto* Work = std::get_if<EInputWorkType>(&Setting.Target))
        return *Work == UInputModule::Get()->GetNowWorkType();
    const UBaseMainView& Main = *UBaseMainView::Get();
    if (!Main.IsPageShow(Setting.GetPage()))
        return bMenuOpen;
    return Shape != EMainButtonShape::Tab ||
           Main.FindPage(Setting.GetPage())->GetShowParam() == std::get<FPageTab>(Setting.Target).Param;
}

void UN_MainButton::_Open(EViewPageType Page)
{
    UBaseMainView::Get()->SwitchPage(Page);
}

void UN_MainButton::_Open(const FPageTab& Tab)
{
    if (Shape == EMainButtonShape::Tab)
        UBaseMainView::Get()->ShowPage(Tab.Page, Tab.Param);
    else
        UBaseMainView::Get()->SwitchPage(Tab.Page, Tab.Param);
}

void UN_MainButton::_Open(EViewPopupType Popup)
{
    UBaseMainView& Main = *UBaseMainView::Get();
    const QPointF BesideTheRail(width() + Style::Grid(), 0);
    Main.ShowPopup(Popup, Shape == EMainButtonShape::Rail ? Main.ToViewPosition(this, BesideTheRail)
                                                          : Main.GetPositionBelow(this));
}

void UN_MainButton::_Open(EViewMenuListType Menu)
{
    const FMenuListRequest Request{.Type = Menu, .HiddenIDs = GetIDsWithoutCommand(Commands, Menu)};
    ShowMenu(Request, UBaseMainView::Get()->GetPositionBelow(this)).Bind(this, [this, Menu](UMenuListView& View) {
        bMenuOpen = false;
        Refresh();
        const FMainMenuCommand* Command = FindCommand(Commands, Menu, View.GetChosenID());
        if (!Command)
            return;
        if (const auto* Action = std::get_if<EInputActionType>(&Command->Run))
            _Open(*Action);
        else
            std::get<std::function<void()>>(Command->Run)();
    });
    bMenuOpen = true;
    Refresh();
}

void UN_MainButton::_Open(EInputActionType Action)
{
    UInputModule::Get()->CallKeyAction(Action);
}

void UN_MainButton::_Open(EInputWorkType Work)
{
    if (!_IsLit())
        FindWorkOwner(Work)->ActivateWork();
}
