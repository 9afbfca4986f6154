#include "Module/Home/Parts/HomePartBase.h"

#include "Module/Canvas/CanvasModule.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "Module/Stack/StackModule.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/World/PlayerController.h"
#include "Platform/World/World.h"

HomePartBase::~HomePartBase()
{
    bReleased = true;
    HomePartBase::NativeReleaseProxy(true);
}

PointPtr HomePartBase::GetPoint()
{
    return As<HomePartPoint>();
}

WallPtr HomePartBase::GetWall()
{
    return As<HomePartWall>();
}

RoomPtr HomePartBase::GetRoom()
{
    return As<HomePartRoom>();
}

bool HomePartBase::Remove()
{
    Log(ELogLevel::Trace, QString("...unimplemented... type:%1").arg(static_cast<int>(Type)));
    return false;
}

void HomePartBase::UpdateProxyVisible()
{
    if (HasLiveProxy())
        Proxy->SetVisible(bVisible);
}

void HomePartBase::ReleaseProxy()
{
    if (bReleased)
        return Log(ELogLevel::Trace, QString::asprintf("=== the bug: already destruction... %p eleType: %d ",
                                                       static_cast<void*>(this), static_cast<int>(Type)));
    NativeReleaseProxy(false);
}

void HomePartBase::NativeReleaseProxy(bool /*bFromDestructor*/)
{
    // A canvas that has gone has released everything itself.
    if (HasLiveProxy())
        UCanvasModule::Get()->ReleaseMeshProxy(Proxy);
    Proxy.reset();
}

EHomePartStateType HomePartBase::GetState() const
{
    using enum EHomePartStateType;
    // A part that cannot stand where it is shows so under the pointer too, as a dragged one always is.
    return bError ? Error : bHover ? Hover : bSelect ? Select : Normal;
}

void HomePartBase::ShowStateMaterial(const HomeAppearance::FStateMaterials& Materials)
{
    const auto* Material = FindValue(Materials, GetState());
    if (!Proxy || !Material)
        return;
    Proxy->Material = *Material;
    Proxy->SortPriority = 0;
}

void HomePartBase::BindParam(FParamValueBase& Param)
{
    Param.OnValueApply.Bind(this, &HomePartBase::ParamValueOnChange);
    Param.OnValueCommit.Bind(this, &HomePartBase::ParamValueOnApply);
}

void HomePartBase::RecordEdit(const QString& Name)
{
    UStackModule::Get()->BeginStack(Name);
    UStackModule::Get()->EndStack(Name);
}

FVector2D HomePartBase::ProjectToScreen(const FVector2D& PlanPoint)
{
    const APlayerController* Player = UHomeModule::Get()->GetWorld()->GetFirstPlayerController();
    return Player ? Player->ProjectWorldToScreen(FVector(PlanPoint, 0)).value_or(FVector2D(0)) : FVector2D(0);
}
