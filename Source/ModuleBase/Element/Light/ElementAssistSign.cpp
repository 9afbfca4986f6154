#include "ModuleBase/Element/Light/ElementAssistSign.h"

#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Scene/Texture2D.h"
#include "Platform/World/Components/BillboardComponent.h"
#include "Platform/World/Components/ShapeComponents.h"

bool IElementAssistSign::AssistSignInit(AElementActor& Owner, const FElementSignIconSetting* Row)
{
    if (!Row) {
        Log(ELogLevel::Error, "no Row");
        return false;
    }
    Look = *Row;
    SignIconComponent = Owner.NewElementComponent<UBillboardComponent>("NoCollision");
    SignIconComponent->SetRelativeScale3D(FVector(Look.IconScale));
    SignIconComponent->bHelper = true;
    SignPickupComponent = Owner.NewElementComponent<USphereComponent>("AssistSign");
    SignPickupComponent->SetSphereRadius(Look.PickupSize);
    SetAssistSignSelected(false);
    SetAssistSignHidden(Owner.bHidden);
    return true;
}

void IElementAssistSign::SetAssistSignHidden(bool bHide)
{
    SignIconComponent->SetVisibility(!bHide);
    SignPickupComponent->SetCollisionProfileName(bHide ? "NoCollision" : "AssistSign");
}

void IElementAssistSign::SetAssistSignSelected(bool bSelect)
{
    SignIconComponent->SetSprite(bSelect ? Look.SelectIcon : Look.NormalIcon);
}
