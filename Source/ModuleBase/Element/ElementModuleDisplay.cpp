#include "ModuleBase/Element/ElementModule.h"
#include "Platform/World/World.h"

namespace {

void SetSeeThrough(AElementActor& Element, bool bSeeThrough)
{
    if (std::exchange(Element.bSeeThrough, bSeeThrough) != bSeeThrough)
        Element.UpdateThrough();
}

} // namespace

std::vector<AElementActor*> UElementModule::GetRegisteredElements() const
{
    std::vector<AElementActor*> Elements = GetWorld()->GetActors<AElementActor>();
    std::erase_if(Elements, [](const AElementActor* Element) { return !Element->bDisplayReady; });
    return Elements;
}

void UElementModule::SetDisplayFlag(EElementDisplayFlag Flag, bool bOn)
{
    if (HasDisplayFlag(Flag) == bOn)
        return;
    DisplayFlags ^= static_cast<int>(Flag);
    for (AElementActor* Element : GetRegisteredElements()) {
        if (Flag == EElementDisplayFlag::HelperHidden) {
            Element->bHelperHidden = bOn;
            Element->ShowHelper();
        } else {
            Element->bSelectHighlightOff = bOn;
            Element->OnSelectChange();
        }
    }
}

int UElementModule::SwitchTypeHidden(EElementActorType Type)
{
    HiddenTypeMask ^= static_cast<int>(Type);
    for (AElementActor* Element : GetRegisteredElements()) {
        if (Element->ElementType == Type) {
            Element->bTypeHidden = IsTypeHidden(Type);
            Element->UpdateHidden();
        }
    }
    return HiddenTypeMask;
}

void UElementModule::SetLayerRange(float Low, float High)
{
    LayerRange = {Low, High};
    for (AElementActor* Element : GetRegisteredElements()) {
        Element->bRangeCut = LayerRange.IsActive();
        Element->UpdateHidden();
    }
}

void UElementModule::SetThrough(const std::vector<AElementActor*>& Actors)
{
    for (AElementActor* Listed : std::exchange(ThroughActorList, {Actors.begin(), Actors.end()}))
        if (Listed && std::ranges::count(Actors, Listed) == 0)
            SetSeeThrough(*Listed, false);
    for (AElementActor* Listed : ThroughActorList)
        if (Listed)
            SetSeeThrough(*Listed, true);
}

std::vector<const AActor*> UElementModule::GetThroughActors() const
{
    std::vector<const AActor*> Actors;
    for (const AElementActor* Listed : ThroughActorList)
        if (Listed && Listed->IsShownThrough())
            Actors.push_back(Listed);
    return Actors;
}
