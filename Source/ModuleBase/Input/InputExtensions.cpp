#include "ModuleBase/Input/InputExtensions.h"

#include "ModuleBase/Input/InputModule.h"
#include "Platform/World/PlayerController.h"

namespace {

ETriggerState TriggeredIf(bool bCondition)
{
    return bCondition ? ETriggerState::Triggered : ETriggerState::None;
}

} // namespace

ETriggerState UInputRoamLookEnableTrigger::UpdateState() const
{
    const UInputModule* Input = UInputModule::Get();
    return TriggeredIf(Input && Input->IsKeyDown(EKeys::RightMouseButton));
}

ETriggerState UInputRightDragTrigger::UpdateState() const
{
    const UInputModule* Input = UInputModule::Get();
    return TriggeredIf(Input && Input->IsDragged(EInputButton::Right));
}

FVector UInputCanvasDragModifier::ModifyRaw(const FVector& Value) const
{
    const UInputModule* Input = UInputModule::Get();
    const int Width = Input && Input->GetController() ? Input->GetController()->GetViewportSize().x : 0;
    if (Width <= 0)
        return FVector(0);
    // The pan input is in view widths a second.
    return FVector(Value.y, -Value.x, 0) / (Width * static_cast<double>(PointerFrameSeconds));
}
