#include "Module/Home/Parts/HomePartWidgetArms.h"

#include "Common/Param/ParamSettingRegistry.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeWork.h"
#include "Module/Home/Parts/HomePartPoint.h"
#include "Module/Home/Parts/HomePartWall.h"

HomePartWidgetArms::HomePartWidgetArms(EHomeWidgetType InType, EHomeWidgetPlaceType InPlaceType, bool bInPreview,
                                       const QString& InParamNamespace)
    : HomePartWidget(InType, InPlaceType, bInPreview),
      LeftLength(MakeLengthParam(InParamNamespace, "LeftLength", "左侧长度")),
      RightLength(MakeLengthParam(InParamNamespace, "RightLength", "右侧长度")),
      LeftDepth(MakeLengthParam(InParamNamespace, "LeftDepth", "左侧深度")),
      RightDepth(MakeLengthParam(InParamNamespace, "RightDepth", "右侧深度")),
      Height(MakeLengthParam(InParamNamespace, "Height", "高度")),
      Floor(MakeLengthParam(InParamNamespace, "Floor", "离地")),
      LeftWall(std::make_shared<FParamValueBool>(FText{InParamNamespace, "Normal", "属性"},
                                                 FText{InParamNamespace, "LeftWall", "左边为墙"}, false)),
      RightWall(std::make_shared<FParamValueBool>(FText{InParamNamespace, "Normal", "属性"},
                                                  FText{InParamNamespace, "RightWall", "右边为墙"}, false))
{
    for (const auto& Each : {LeftLength, RightLength, LeftDepth, RightDepth, Height, Floor})
        BindLengthParam(*Each);
    BindWidgetParam(*LeftWall);
    BindWidgetParam(*RightWall);
}

std::shared_ptr<FParamValueFloat> HomePartWidgetArms::MakeLengthParam(const QString& Namespace, const QString& Key,
                                                                      const QString& Label)
{
    return std::make_shared<FParamValueFloat>(FText{Namespace, "Normal", "属性"}, FText{Namespace, Key, Label}, 50);
}

void HomePartWidgetArms::BindLengthParam(FParamValueFloat& Param)
{
    ParamSettingRegistry::Register(Param, {ParamSetting::Scale(10), ParamSetting::Unit(ParamSetting::Millimetres)});
    BindWidgetParam(Param);
}

float HomePartWidgetArms::GetLengthOnWall(const WallPtr& Wall) const
{
    if (Wall && LeftSideWall.lock() == Wall)
        return LeftLength->Value;
    if (Wall && RightSideWall.lock() == Wall)
        return RightLength->Value;
    return -1;
}

bool HomePartWidgetArms::SetLengthOnWall(const WallPtr& Wall, float NewLength)
{
    if (Wall && LeftSideWall.lock() == Wall)
        return Fire(*LeftLength, NewLength), true;
    if (Wall && RightSideWall.lock() == Wall)
        return Fire(*RightLength, NewLength), true;
    return false;
}

// The box around both arms, each from the face of the wall at its corner to its end, as thick as that wall.
bool HomePartWidgetArms::GetBoundBox(FVector2D& OutCenter, FVector2D& OutSize) const
{
    const std::optional<std::array<FArm, 2>> Arms = GetArms();
    if (!Arms)
        return false;
    FVector2D Low(std::numeric_limits<double>::max());
    FVector2D High(std::numeric_limits<double>::lowest());
    for (const FArm& Arm : *Arms) {
        const FVector2D Along = Arm.Side->GetDirectionFrom(*Arm.Corner);
        const double Reach = (Arm.Length + Arm.HalfWidth) / 2;
        const FVector2D Middle = Arm.Corner->Location + Along * (Reach - Arm.HalfWidth);
        const FVector2D Extent = glm::abs(Along) * Reach + glm::abs(FVector2D(Along.y, Along.x)) * Arm.HalfWidth;
        Low = glm::min(Low, Middle - Extent);
        High = glm::max(High, Middle + Extent);
    }
    OutCenter = (Low + High) / 2.0;
    OutSize = High - Low;
    return true;
}

void HomePartWidgetArms::SwapSides()
{
    std::swap(LeftLength, RightLength);
    std::swap(LeftDepth, RightDepth);
    std::swap(LeftWall, RightWall);
    if (bSelect && !bPreview)
        if (UHomeModule* Home = UHomeModule::Get())
            Home->OnSelectChange.Broadcast();
}

WallList HomePartWidgetArms::WallsNamedLastFirst(const FHomeWorkWidget& Record)
{
    WallList Walls = UHomeModule::Get()->GetWallsByID(Record.WallIDList);
    const auto Rank = [&](const WallPtr& Wall) {
        return std::ranges::find(Record.WallIDList, Wall->Id) - Record.WallIDList.begin();
    };
    std::ranges::stable_sort(Walls, std::greater(), Rank);
    return Walls;
}

bool HomePartWidgetArms::FillArmsRecord(FHomeWorkWidget& OutRecord, float BaseElevation,
                                        const std::function<void(FHomeWorkWidget&, float Elevation)>& FillGeometry)
{
    FillRecordBase(OutRecord);
    FillGeometry(OutRecord, BaseElevation + Floor->Value);
    OutRecord.Height = Height->Value;
    OutRecord.Floor = Floor->Value;
    OutRecord.TableLeftWall = LeftWall->Value;
    OutRecord.TableRightWall = RightWall->Value;
    return true;
}

bool HomePartWidgetArms::CorrectArms(const ParamValuePtr& Param, float Least)
{
    for (const std::shared_ptr<FParamValueFloat>& Arm : {LeftLength, RightLength})
        if (Param == Arm && Arm->Value < Least) {
            Fire(*Arm, Least);
            return true;
        }
    return ClampHeights(*Floor, *Height, Param);
}
