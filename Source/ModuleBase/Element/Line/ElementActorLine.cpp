#include "ModuleBase/Element/Line/ElementActorLine.h"

#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetResponse.h"

bool AElementActorLine::NativeInit(const FElementInitData& Init)
{
    const auto* Line = std::get_if<FLineInit>(&Init);
    if (!Line)
        return false;
    if (!Line->ID.isEmpty()) {
        UElementModule::RequestTopLineDetail(Line->ID).Bind(this, &AElementActorLine::TopLineDataOnCallback);
    } else if (Line->Data) {
        OfferMatrix(Line->Data->Matrix);
        SetGeometry(*Line->Data);
        SetCurves(Line->Curves);
    }
    return true;
}

void AElementActorLine::TopLineDataOnCallback(NetResponse& Reply)
{
    const Json* Detail = Reply.ErrCode == 0 ? JsonUtil::FindObject(Reply.Json, "toplines") : nullptr;
    if (!Detail)
        return Log(ELogLevel::Error, Reply.ErrCode);
    if (const std::optional<QString> Profile = JsonUtil::FindString(*Detail, "file"))
        SetOutline(*Profile);
}
