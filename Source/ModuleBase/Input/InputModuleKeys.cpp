#include "ModuleBase/Input/InputModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/World/Input/InputComponent.h"

UInputFunction* UInputModule::NewFunction(EInputActionType Action, int EventMask)
{
    const FInputActionSetting* Setting = FindValue(SettingMap, Action);
    if (!Setting || FunctionMap.contains(Action)) {
        Log(ELogLevel::Error, static_cast<int>(Action));
        return nullptr;
    }

    UInputFunction* Function = (FunctionMap[Action] = std::make_shared<UInputFunction>()).get();
    Function->WorkType = Setting->WorkType;
    Function->OwnMapping = InputMapping;
    Function->ActionObject = Setting->ActionObject ? Setting->ActionObject : std::make_shared<UInputAction>();
    Function->EventMask = EventMask;
    Function->DefaultChord = std::make_shared<FInputKeyChord>(Setting->GetDefaultChord());
    Function->RefreshMapping();
    // The press is always heard, as it fixes the modifiers of the chord.
    for (const int Event : {InputEvent::Press, InputEvent::Hold, InputEvent::Release})
        if ((EventMask & Event) != 0 || Event == InputEvent::Press)
            InputComponent->BindAction(
                Function->ActionObject, static_cast<ETriggerEvent>(Event),
                {this, [this, Function, Event](const FVector& Value) { Dispatch(*Function, Event, Value); }});
    return Function;
}

void UInputModule::IC_ApplyInputMap(const FInputKeyChordMap& Bindings)
{
    for (const auto& [Action, Chord] : Bindings) {
        if (UInputFunction* Function = FindFunction(Action))
            ApplyChord(Action, *Function, Chord);
        else
            Log(ELogLevel::Error, static_cast<int>(Action));
    }
}

void UInputModule::CallKeyAction(EInputActionType Action) const
{
    const UInputFunction* Function = FindFunction(Action);
    if (!Function || !Function->OnInput.ExecuteIfBound(Function->EventMask))
        Log(ELogLevel::Error, static_cast<int>(Action));
}

void UInputModule::ReadActionData()
{
    for (const FInputActionSetting& Row : ActionData)
        if (!SettingMap.try_emplace(Row.InputType, Row).second)
            Log(ELogLevel::Error, static_cast<int>(Row.InputType));
}

UInputFunction* UInputModule::FindFunction(EInputActionType Action) const
{
    const auto* Found = FindValue(FunctionMap, Action);
    return Found ? Found->get() : nullptr;
}

// The modifiers count as they were when the key went down: a quick hand lets go of Control before the Z of an undo,
// often within the same frame, and an action that fires on the release would otherwise be lost.
void UInputModule::Dispatch(UInputFunction& Function, int Event, const FVector& Value) const
{
    const FInputKeyChord& Chord = Function.GetChord();
    const FInputKeyChord Held{Chord.Key, IsKeyDown(EKeys::LeftShift), IsKeyDown(EKeys::LeftControl),
                              IsKeyDown(EKeys::LeftAlt)};
    if (Event == InputEvent::Press)
        Function.PressedChord = Held;
    // A key that was already down when it was mapped has no press of its own.
    const bool bMatches = Function.PressedChord.value_or(Held) == Chord;
    if (Event == InputEvent::Release)
        Function.PressedChord.reset();
    if (!bUIModal && bMatches && (Function.EventMask & Event) != 0)
        Function.Execute(Event, Value);
}

void UInputModule::ApplyChord(EInputActionType Action, UInputFunction& Function,
                              const std::shared_ptr<FInputKeyChord>& Chord)
{
    if (Chord) {
        if (UnboundActions.erase(Action) > 0)
            Function.bActive = Function.WorkType == NowWorkType || Function.WorkType == EInputWorkType::Global;
        Function.CustomChord = *Chord == *Function.DefaultChord ? nullptr : Chord;
    } else {
        UnboundActions.insert(Action);
        Function.bActive = false;
    }
    Function.RefreshMapping();
}

void UInputModule::MapFunctionsOfWork()
{
    for (const auto& [Action, Function] : FunctionMap) {
        if (Function->WorkType == EInputWorkType::Global || UnboundActions.contains(Action))
            continue;
        Function->bActive = Function->WorkType == NowWorkType;
        Function->RefreshMapping();
    }
}
