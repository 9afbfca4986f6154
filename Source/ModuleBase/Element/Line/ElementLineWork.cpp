#include "ModuleBase/Element/Line/ElementLineWork.h"

#include "ModuleBase/Element/ElementActor.h"

void IElementLineWork::SetActorLocation(const FVector& Location)
{
    AElementActor::OfferValue(*LineActor.LocationParam, Location);
}

FVector IElementLineWork::GetElementScale() const
{
    return LineActor.ScaleParam->Value;
}

void IElementLineWork::SetLineThrough(bool bThrough)
{
    if (std::exchange(LineActor.bSeeThrough, bThrough) != bThrough)
        LineActor.UpdateThrough();
}

void IElementLineWork::CopyLocation(const IElementLineWork& Other)
{
    SetActorLocation(Other.LineActor.LocationParam->Value);
}
