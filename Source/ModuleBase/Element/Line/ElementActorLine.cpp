#include "ModuleBase/Element/Line/ElementActorLine.h"

#include "ModuleBase/Element/ElementModule.h"
#include "ModuleBase/Log/Log.h"
#include "ModuleBase/Net/NetResponse.h"
#include "Platform/Core/Json.h"

bool AElementActorLine::NativeInit(const FElementInitData& Init)
{
    const auto* Line = std::get_if<FLineInit>(&Init);
    if (!Line)
        return false;
    if (!Line->ID.isEmpty()) {
        NetCallback* Detail = UElementModule::RequestTopLineDetail(Line->ID);
        if (!Detail)
            return false;
        Detail->Bind(this, &AElementActorLine::TopLineDataOnCallback);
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

namespace {

// A curve as one array: its start, its end, its bulge, then the points of an arc.
Json CurveToJson(const FResourceCurve& Curve)
{
    Json Row = Json::array({Curve.Start.x, Curve.Start.y, Curve.Start.z, Curve.End.x, Curve.End.y, Curve.End.z,
                            Curve.bArc ? Curve.ArcBul : 0.0F});
    for (const FVector& Point : Curve.ArcPointList)
        for (int Axis = 0; Axis < 3; ++Axis)
            Row.push_back(Point[Axis]);
    return Row;
}

std::optional<FResourceCurve> CurveFromJson(const Json& Row)
{
    constexpr std::size_t Fixed = 7;
    if (!Row.is_array() || Row.size() < Fixed || (Row.size() - Fixed) % 3 != 0 ||
        !std::ranges::all_of(Row, [](const Json& Value) { return Value.is_number(); }))
        return std::nullopt;
    const auto At = [&Row](std::size_t Index) { return Row[Index].get<double>(); };
    FResourceCurve Curve{{At(0), At(1), At(2)}, {At(3), At(4), At(5)}, At(6) != 0, static_cast<float>(At(6)), {}};
    for (std::size_t Index = Fixed; Index < Row.size(); Index += 3)
        Curve.ArcPointList.emplace_back(At(Index), At(Index + 1), At(Index + 2));
    return Curve;
}

} // namespace

std::vector<QString> AElementActorLine::GetElementData() const
{
    Json Rows = Json::array();
    for (const FResourceCurve& Curve : GetCurves())
        Rows.push_back(CurveToJson(Curve));
    return {GetOutlineData(), JsonUtil::ToText(Rows)};
}

bool AElementActorLine::InitByData(const std::vector<QString>& Texts)
{
    const std::optional<Json> Rows = Texts.size() >= 2 ? JsonUtil::Parse(Texts[1]) : std::nullopt;
    if (!Rows || !Rows->is_array() || Texts[0].isEmpty())
        return false;
    std::vector<FResourceCurve> Curves;
    for (const Json& Row : *Rows) {
        std::optional<FResourceCurve> Curve = CurveFromJson(Row);
        if (!Curve)
            return false;
        Curves.push_back(std::move(*Curve));
    }
    SetOutline(Texts[0]);
    SetCurves(std::move(Curves));
    return true;
}
