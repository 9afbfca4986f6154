#include "ViewBase/Framework/BaseMainView.h"

#include "Module/Character/MainCharacter.h"
#include "Module/Home/HomeModule.h"
#include "Module/Scene/SceneModule.h"
#include "Module/Startup/MainGameInstance.h"
#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"
#include "ViewBase/Framework/ViewRegistry.h"
#include "ViewBase/Widget/DropDownMenu.h"

#include <QApplication>

namespace {

// The first entry of each enum stands for none.
template <class Enum>
std::map<Enum, QString> FindLayouts(const char* Complaint)
{
    std::map<Enum, QString> Found;
    for (const auto& [Value, Name] : std::span(EnumEntries<Enum>()).subspan(1)) {
        if (const QString Path = GetLayoutPath(Value); LayoutRegistry::Contains(Path))
            Found[Value] = Path;
        else
            Log(ELogLevel::Error, Complaint, Name);
    }
    return Found;
}

// The open list of a combo box lies outside the popup that holds the box, and takes its own presses and Escape.
bool IsInDropDown(const QWidget* Widget)
{
    return Widget && (Cast<UDropDownMenu>(Widget) || IsInDropDown(Widget->parentWidget()));
}

} // namespace

UBaseMainView::UBaseMainView()
{
    SetGlobal(this);
    SetVisibility(EVisibility::SelfHitTestInvisible);
}

UBaseMainView::~UBaseMainView()
{
    QCoreApplication::instance()->removeEventFilter(this);
    if (Get() == this)
        SetGlobal(nullptr);
}

void UBaseMainView::NativeInit()
{
    PageClassMap = FindLayouts<EViewPageType>("no page view");
    PopupClassMap = FindLayouts<EViewPopupType>("no popup view");
    ViewportClassMap = FindLayouts<EInputWorkType>("no viewport view");

    QCoreApplication::instance()->installEventFilter(this);
    if (UInputModule* Input = UInputModule::Get()) {
        UInputModule::AddWorkNotice(this);
        Input->OnInputPressed.Bind(this, [this](EInputButton) { _ClosePopupsOnPress(); });
    }
    if (AMainCharacter* Character = AMainCharacter::Get())
        Character->OnEscape.Bind(this, [this] {
            // With nothing left to close, Escape lets go of what is selected. In the 3D scene that is the elements
            // and the wall, floor or opening of the home, which the scene holds apart from them; in the plan, every
            // part of the storey (walls, doors, windows, rooms, pillars) and the element in the frame.
            const UInputModule* Input = UInputModule::Get();
            if (_CloseTopmost() || !Input)
                return;
            if (Input->GetNowWorkType() == EInputWorkType::Scene) {
                if (UOutlineModule* Outline = UOutlineModule::Get())
                    Outline->ClearSelect();
                if (USceneModule* Scene = USceneModule::Get())
                    Scene->SetHomeSelection(nullptr);
            } else if (Input->GetNowWorkType() == EInputWorkType::Home) {
                if (UHomeModule* Home = UHomeModule::Get())
                    Home->ClearSelect();
            }
        });
    // A double click in the scene opens the properties of what it selected, and one on nothing closes them.
    if (USceneModule* Scene = USceneModule::Get())
        Scene->OnPropertyPageRequest.Bind(this, [this](bool bSelected) {
            if (bSelected)
                ShowPage(EViewPageType::SceneProperty);
            else
                ClosePage(EViewPageType::SceneProperty);
        });
}

void UBaseMainView::SetMainShow(bool bShow)
{
    bMainShown = bShow;
    _UpdateModal();
}

FVector2D UBaseMainView::ToViewPosition(const QWidget* Widget, QPointF Point) const
{
    return ToVector(mapFromGlobal(Widget->mapToGlobal(Point)));
}

FVector2D UBaseMainView::GetPositionBelow(const QWidget* Widget) const
{
    return ToViewPosition(Widget, QPointF(0, Widget->height() + Style::Grid(0.5)));
}

void UBaseMainView::NoticeWorkType(EInputWorkType Previous, EInputWorkType New)
{
    if (Previous != New) {
        _ClosePopupsOfWork();
        if (UBaseViewportView** Left = FindValue(ViewportMap, Previous))
            (*Left)->SetVisibility(EVisibility::Collapsed);
    }
    _ShowViewport(New);
}

void UBaseMainView::_ShowViewport(EInputWorkType Work)
{
    if (const QString* Path = FindValue(ViewportClassMap, Work); Path && !ViewportMap.contains(Work)) {
        auto* View = CreateWidget<UBaseViewportView>(*Path);
        if (!View)
            return Log(ELogLevel::Error, "no viewport view", EnumName(Work));
        View->setParent(this);
        ViewportMap[Work] = View;
        AddViewportWidget(View);
    }
    if (UBaseViewportView** View = FindValue(ViewportMap, Work))
        (*View)->ShowByWorkType();
}

void UBaseMainView::ViewSizeChange()
{
    for (UBasePageView* Page : ShownPages)
        _PlacePage(*Page);
    for (UBasePopupView* Popup : ShownPopups)
        Popup->UpdateShowType();
    if (UMainGameInstance* Game = UMainGameInstance::Get())
        Game->CheckSaveRoot();
}

void UBaseMainView::NativeTick(float /*DeltaSeconds*/)
{
    // A placement shows no preview behind a panel, and a click there places nothing.
    if (USceneModule* Scene = USceneModule::Get())
        Scene->SetPutVisible(!bPointerOverView);
    if (DragOwner)
        DragTarget->ViewDragMove(PointerPosition);
    if (!WaitingQuestions.empty() && !_FindTopPopup(EViewPopupShowType::Modal)) {
        const Delegate<void()> Ask = std::move(WaitingQuestions.front());
        WaitingQuestions.pop_front();
        Ask.ExecuteIfBound();
    }
}

void UBaseMainView::resizeEvent(QResizeEvent* /*Event*/)
{
    ViewSizeChange();
}

// The pointer is followed by its events, wherever in the window they go: a press and its release may both fall
// between two frames.
bool UBaseMainView::eventFilter(QObject* Receiver, QEvent* Event)
{
    auto* Widget = qobject_cast<QWidget*>(Receiver);
    if (!Widget || Widget->window() != window())
        return false;
    switch (Event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        _TrackPointer(*Widget, *static_cast<QMouseEvent*>(Event));
        return false;
    case QEvent::KeyPress: {
        // A modal popup silences the input actions, the one for Escape among them.
        const auto& Key = *static_cast<QKeyEvent*>(Event);
        return Key.key() == Qt::Key_Escape && !Key.isAutoRepeat() && !IsInDropDown(Widget) &&
               _FindTopPopup(EViewPopupShowType::Modal) && _CloseTopmost();
    }
    case QEvent::WindowDeactivate:
        _EndDrag();
        return false;
    default:
        return false;
    }
}

void UBaseMainView::_TrackPointer(QWidget& Receiver, const QMouseEvent& Event)
{
    PointerPosition = ToViewPosition(&Receiver, Event.position());
    // The event comes by each widget on its way up, and reaches the window only when no widget took it.
    if (Event.type() != QEvent::MouseButtonRelease)
        bPointerOverView = &Receiver != window();
    if (Event.type() == QEvent::MouseButtonRelease && Event.button() == Qt::LeftButton)
        _EndDrag();

    // A press that is not taken comes by again for each parent.
    if (Event.isBeginEvent() && !Receiver.childAt(Event.position().toPoint()) && !IsInDropDown(&Receiver)) {
        _ClosePopupsOnPress();
        _RaisePageOf(Receiver);
    }
}

void UBaseMainView::_EndDrag()
{
    if (std::exchange(DragOwner, nullptr))
        DragTarget->ViewDragEnd(PointerPosition);
}

// Says whether there was something that Escape could close.
bool UBaseMainView::_CloseTopmost()
{
    using enum EViewPopupShowType;
    for (const EViewPopupShowType Layer : {Modal, Tip, Point}) {
        UBasePopupView* Popup = _FindTopPopup(Layer);
        if (Popup && Popup->bCanDismiss && !Popup->bHeld) {
            ClosePopup(Popup->PopupType);
            return true;
        }
        if (Popup && Layer == Modal)
            return Popup->NativeOnEscape();
    }
    const auto Floating =
        std::find_if(ShownPages.rbegin(), ShownPages.rend(), std::mem_fn(&UBasePageView::FloatingPanel));
    if (Floating == ShownPages.rend())
        return false;
    ClosePage((*Floating)->PageType);
    return true;
}
