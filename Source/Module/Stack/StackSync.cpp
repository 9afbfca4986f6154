#include "Module/Stack/StackSync.h"

#include "Module/Script/TypeScriptChannelElement.h"
#include "ModuleBase/Element/ElementActor.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Outline/OutlineModule.h"

namespace StackSync {

AElementActor* FindElementActor(const QString& ID)
{
    UOutlineObject* Object = UOutlineModule::Get()->FindObject(ID);
    const UOutlineElement* Element = Object ? Object->GetElement() : nullptr;
    return Element ? Element->GetActor() : nullptr;
}

std::vector<UOutlineObject*> FindObjects(const QStringList& IDs, bool bLogUnknown)
{
    std::vector<UOutlineObject*> Objects;
    for (const QString& ID : IDs) {
        if (UOutlineObject* Object = UOutlineModule::Get()->FindObject(ID))
            Objects.push_back(Object);
        else if (bLogUnknown)
            Log(ELogLevel::Error, "no outline object", ID);
    }
    return Objects;
}

std::vector<AElementActor*> ActorsOf(const std::vector<UOutlineObject*>& Objects)
{
    std::vector<AElementActor*> Actors;
    for (UOutlineObject* Object : Objects)
        if (const UOutlineElement* Element = Object->GetElement(); Element && Element->GetActor())
            Actors.push_back(Element->GetActor());
    return Actors;
}

void TellScript(const std::vector<AElementActor*>& Actors, EElementSyncType Type)
{
    if (const UTypeScriptChannelElement* Channel = UTypeScriptChannelElement::Get())
        Channel->OnSyncElementProperty.ExecuteIfBound(Actors, Type);
}

} // namespace StackSync
