#include "ModuleBase/Element/Line/ElementLineWork.h"

#include "ModuleBase/Element/ElementActor.h"
#include "Platform/Core/Json.h"

bool IElementLineWork::SetOutline(const QString& Text)
{
    if (OutlineData == Text)
        return false;
    OutlineData = Text;
    // Counted as the document counts them: whatever the points' shape, a profile that is no object has none.
    const std::optional<Json> Profile = JsonUtil::ParseObject(Text);
    const Json* Points = Profile ? JsonUtil::FindArray(*Profile, "points") : nullptr;
    ProfilePoints = Points ? static_cast<int>(Points->size()) : 0;
    return true;
}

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
