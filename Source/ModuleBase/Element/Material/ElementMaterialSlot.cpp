#include "ModuleBase/Element/Material/ElementMaterialSlot.h"

#include "ModuleBase/Element/ElementActor.h"

AElementActor* UElementInterfaceSlotBase::GetOwnActor() const
{
    return OwnActor.Get();
}

void UElementInterfaceSlotBase::SetOwnActor(AElementActor* Owner)
{
    OwnActor = Owner;
}
