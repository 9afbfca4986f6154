#include "Module/Canvas/CanvasProxy.h"

#include "Module/Canvas/CanvasLine.h"
#include "Module/Canvas/CanvasMesh.h"
#include "Module/Canvas/CanvasText.h"

namespace {

template <class T>
void DestroyActor(WeakObject<T>& Actor)
{
    if (T* Released = std::exchange(Actor, {}))
        Released->Destroy();
}

QString ToText(const FCanvasTextValue& Value)
{
    if (const float* Number = std::get_if<float>(&Value))
        return QString::number(Math::TruncateToInt(*Number));
    const QString* Label = std::get_if<QString>(&Value);
    return Label ? *Label : QString();
}

} // namespace

void FCanvasMeshProxy::ReleaseActor()
{
    DestroyActor(Actor);
}

void FCanvasMeshProxy::SetLocation(const FVector2D& NewLocation)
{
    Location = NewLocation;
    bLocationDirty = true;
}

void FCanvasMeshProxy::SetYaw(float Degrees)
{
    Yaw = Degrees;
    bRotationDirty = true;
}

void FCanvasLineProxy::ReleaseActor()
{
    DestroyActor(Actor);
}

void FCanvasLineProxy::Reset()
{
    Segments.clear();
    Arcs.clear();
    SignChange();
}

void FCanvasTextProxy::ReleaseActor()
{
    DestroyActor(Actor);
}

void FCanvasTextProxy::SetValue(const FCanvasTextValue& NewValue)
{
    if (NewValue == Value)
        return;
    Value = EditValue = NewValue;
    SignChange();
}

void FCanvasTextProxy::SetEditValue(const FCanvasTextValue& NewValue)
{
    bActive |= std::exchange(EditValue, NewValue) != NewValue;
}

void FCanvasTextProxy::Commit()
{
    OnCommitted.Broadcast(FCanvasTextValue(Value));
}

void FCanvasTextProxy::SetLocation(const FVector2D& NewLocation)
{
    constexpr double LeastMove = 0.01;
    if (Math::IsNearlyEqual(Location, NewLocation, LeastMove))
        return;
    Location = NewLocation;
    bLocationDirty = true;
}

void FCanvasTextProxy::SetNormal(const FVector2D& NewNormal)
{
    bDirty |= std::exchange(Normal, NewNormal) != NewNormal;
}

void FCanvasTextProxy::RequestFocus()
{
    bDirty |= !std::exchange(bFocus, true);
}

QString FCanvasTextProxy::GetShownText() const
{
    return Prefix + ToText(Value) + Suffix;
}
