#include "Common/Param/ParamValueUnit.h"

namespace ParamValueUnit {
namespace {

QString ValueToJson(FParamValueBase& Param)
{
    if (const auto Flag = Param.AsBool())
        return Flag->Value ? "True" : "False";
    // "nan" as a bare word would make the whole file unreadable.
    const auto Number = Param.AsFloat();
    return Number && std::isfinite(Number->Value) ? Param.ToString() : JsonUtil::ToText(Param.ToString());
}

void ValueFromJson(const Json& Member, FParamValueBase& Param)
{
    if (const auto Flag = Param.AsBool())
        Flag->SetValue(JsonUtil::AsBool(Member).value_or(false));
    else
        Param.FromString(JsonUtil::AsString(Member).value_or(""));
    Param.Apply();
}

} // namespace

QString ParamListToJson(const ParamValueList& Params)
{
    QStringList Members;
    for (const ParamValuePtr& Param : Params)
        Members += JsonUtil::ToText(Param->GetKey()) + u':' + ValueToJson(*Param);
    return u'{' + Members.join(u',') + u'}';
}

void ParamListFromJson(const Json* Object, const ParamValueList& Params)
{
    if (!Object || !Object->is_object())
        return;
    StringMap<ParamValuePtr> ByKey;
    for (const ParamValuePtr& Param : Params)
        ByKey[Param->GetKey()] = Param;
    for (const auto& [Key, Member] : Object->items())
        if (const ParamValuePtr* Param = FindValue(ByKey, QString::fromStdString(Key)))
            ValueFromJson(Member, **Param);
}

} // namespace ParamValueUnit
