#pragma once

#include "ModuleBase/Element/ElementSignIconSetting.h"

class AElementActor;
class UBillboardComponent;
class USphereComponent;

// What an element without a mesh is seen and picked by: an icon, and an invisible sphere around it.
class IElementAssistSign {
public:
    virtual ~IElementAssistSign() = default;

protected:
    // False without a row.
    bool AssistSignInit(AElementActor& Owner, const FElementSignIconSetting* Row);
    // A hidden sign is not picked either.
    void SetAssistSignHidden(bool bHide);
    void SetAssistSignSelected(bool bSelect);

private:
    FElementSignIconSetting Look;
    UBillboardComponent* SignIconComponent = nullptr;
    USphereComponent* SignPickupComponent = nullptr;
};
