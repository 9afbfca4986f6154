#include "ModuleBase/Input/InputModule.h"

#include "ModuleBase/Log/Log.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

#include <algorithm>

namespace {

constexpr EInputButton AllButtons[] = {EInputButton::Left, EInputButton::Middle, EInputButton::Right};
// The mouse buttons come first, so that no key binding can take one of them.
constexpr int MousePriority = 1;
constexpr int KeyPriority = 0;

std::vector<IInputWorkNotice*> WorkNotices;

const FKey& KeyOf(EInputButton Button)
{
    static const FKey Keys[] = {EKeys::LeftMouseButton, EKeys::MiddleMouseButton, EKeys::RightMouseButton};
    return Keys[static_cast<int>(Button)];
}

} // namespace

void UInputModule::BeginPlay()
{
    ManagerComponent::BeginPlay();
    MainController = GetWorld()->GetFirstPlayerController();
    SetMouseLock(false, false);
    if (!MainController)
        return Log(ELogLevel::Error, "no MainController");

    InputComponent = &MainController->GetInputComponent();
    MainController->DragThreshold = MouseMinDrag;
    ViewMousePosition = MainController->GetMousePosition();
    MainController->OnMouseMove.Add(this, [this](const FVector2D& Position) { ViewMousePosition = Position; });
    MapMouseButtons();
    ReadActionData();
    MainController->GetInputSystem().AddMappingContext(InputMapping, KeyPriority);
}

void UInputModule::EndPlay()
{
    ManagerComponent::EndPlay();
    WorkNotices.clear();
}

void UInputModule::TickComponent(float /*DeltaTime*/)
{
    if (bHoldMouse && MainController)
        MainController->SetMousePosition(LockedMousePosition);
    if (!NowWork)
        return;
    for (const EInputButton Button : AllButtons)
        TickButton(Button);
    if (std::ranges::none_of(Buttons, &FInputButtonState::bPressed))
        NowWork->Hover();
}

void UInputModule::SetNowWork(EInputWorkType Type, std::shared_ptr<InputWork> Work)
{
    bSwitchingWork = true;
    // The work that a drag began in sees its end.
    EndDrags();
    PreviousWorkType = std::exchange(NowWorkType, Type);
    if (NowWork)
        NowWork->Leave(Type, Work);
    NowWork = std::move(Work);
    NowWork->Enter();
    MapFunctionsOfWork();
    // A receiver may make or destroy others.
    for (IInputWorkNotice* Receiver : std::vector(WorkNotices))
        if (std::ranges::count(WorkNotices, Receiver) > 0)
            Receiver->NoticeWorkType(PreviousWorkType, NowWorkType);
    bSwitchingWork = false;
}

void UInputModule::AddWorkNotice(IInputWorkNotice* Receiver, int NoticeOrder)
{
    RemoveWorkNotice(Receiver);
    Receiver->NoticeOrder = NoticeOrder;
    WorkNotices.push_back(Receiver);
}

void UInputModule::RemoveWorkNotice(IInputWorkNotice* Receiver)
{
    std::erase(WorkNotices, Receiver);
}

void UInputModule::SortWorkNotice()
{
    std::ranges::stable_sort(WorkNotices, {}, &IInputWorkNotice::NoticeOrder);
}

bool UInputModule::IsKeyDown(const FKey& Key) const
{
    return MainController && MainController->IsInputKeyDown(Key);
}

bool UInputModule::IsDragged(EInputButton Button) const
{
    const FInputButtonState& State = GetButton(Button);
    return State.bPressed && (State.bDragging || glm::distance(State.PressPosition, ViewMousePosition) > MouseMinDrag);
}

bool UInputModule::IsAnyDragging() const
{
    return std::ranges::any_of(Buttons, &FInputButtonState::bDragging);
}

bool UInputModule::CancelDrags()
{
    bool bAny = false;
    for (const EInputButton Button : AllButtons) {
        FInputButtonState& State = StateOf(Button);
        if (!State.bDragging)
            continue;
        bAny = true;
        State = {.bIgnoreRelease = true};
        if (NowWork)
            NowWork->CancelDrag(Button);
    }
    return bAny;
}

void UInputModule::EndDrags()
{
    for (const EInputButton Button : AllButtons) {
        FInputButtonState& State = StateOf(Button);
        if (!State.bDragging)
            continue;
        State = {.bIgnoreRelease = true};
        if (NowWork)
            NowWork->Drag(Button, EDragPhase::End);
    }
}

void UInputModule::SimulatePress(bool bDragging)
{
    if (!MainController)
        return;
    PressButton(EInputButton::Left);
    StateOf(EInputButton::Left).bDragging = bDragging;
}

void UInputModule::SetMouseLock(bool bLock, bool bHold)
{
    bHoldMouse = bLock && bHold;
    if (!MainController)
        return;
    MainController->SetShowMouseCursor(!bLock);
    if (bLock)
        LockedMousePosition = MainController->GetMousePosition();
    else if (LockedMousePosition.x != 0 && LockedMousePosition.y != 0)
        MainController->SetMousePosition(LockedMousePosition);
}

void UInputModule::MapMouseButtons()
{
    const auto MouseMapping = std::make_shared<UInputMappingContext>();
    for (const EInputButton Button : AllButtons) {
        const auto Action = std::make_shared<UInputAction>();
        MouseMapping->MapKey(Action, KeyOf(Button));
        InputComponent->BindAction(Action, ETriggerEvent::Started,
                                   {this, [this, Button](const FVector&) { PressButton(Button); }});
        InputComponent->BindAction(Action, ETriggerEvent::Completed,
                                   {this, [this, Button](const FVector&) { ReleaseButton(Button); }});
    }
    MainController->GetInputSystem().AddMappingContext(MouseMapping, MousePriority);
}

void UInputModule::PressButton(EInputButton Button)
{
    if (!NowWork)
        return;
    // A second button breaks off a drag of another, and does nothing else unless it is dragged itself.
    const bool bBreaksOff = IsAnyDragging() && !GetButton(Button).bDragging;
    if (bBreaksOff)
        CancelDrags();
    StateOf(Button) = {.bPressed = true, .bBreakingOff = bBreaksOff, .PressPosition = ViewMousePosition};
    OnInputPressed.ExecuteIfBound(Button);
    if (!bBreaksOff)
        NowWork->Press(Button);
}

void UInputModule::ReleaseButton(EInputButton Button)
{
    FInputButtonState& State = StateOf(Button);
    if (std::exchange(State.bIgnoreRelease, false))
        return;
    // The right button cancels, and does so even when the work never saw it go down.
    if (!NowWork || (!State.bPressed && Button != EInputButton::Right))
        return;
    // Up before the work hears of it, so that nothing that the end sets off can end the drag a second time.
    const bool bWasDragging = std::exchange(State.bDragging, false);
    State.bPressed = false;
    if (bWasDragging)
        NowWork->Drag(Button, EDragPhase::End);
    else if (!std::exchange(State.bBreakingOff, false))
        NowWork->Click(Button);
}

void UInputModule::TickButton(EInputButton Button)
{
    if (!IsDragged(Button))
        return;
    const bool bWasDragging = std::exchange(StateOf(Button).bDragging, true);
    NowWork->Drag(Button, bWasDragging ? EDragPhase::Continue : EDragPhase::Start);
}
