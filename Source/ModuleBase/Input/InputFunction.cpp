#include "ModuleBase/Input/InputFunction.h"

void UInputFunction::RefreshMapping()
{
    OwnMapping->UnmapAction(*ActionObject);
    if (bActive)
        OwnMapping->MapKey(ActionObject, GetChord().Key);
    bMapped = bActive;
}

void UInputFunction::Execute(int Event, const FVector& Value) const
{
    OnInput.ExecuteIfBound(Event);
    OnInputAxis.ExecuteIfBound(Event, static_cast<float>(Value.x));
    OnInputValue.ExecuteIfBound(Event, Value);
}
