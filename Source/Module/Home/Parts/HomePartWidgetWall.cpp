// A widget in one wall: its values, its place on the wall, and its record for the script.
#include "Module/Home/Parts/HomePartWidgetWall.h"

#include "Common/Geometry/MathAloLibrary.h"
#include "Common/Param/ParamSettingRegistry.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeWork.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "ModuleBase/Log/Log.h"

namespace {

constexpr double FloatingHalfThickness = 12;
constexpr float LeastTableDepth = 36;
constexpr float MostTableDepth = 500;

template <class Param>
std::shared_ptr<Param> MakeWallParam(const QString& Key, const QString& Label, typename Param::ValueType Value)
{
    return std::make_shared<Param>(FText{"HomeWidgetWall", "Normal", "属性"}, FText{"HomeWidgetWall", Key, Label},
                                   Value);
}

} // namespace

HomePartWidgetWall::HomePartWidgetWall(EHomeWidgetType InType, bool bInPreview)
    : HomePartWidget(InType, EHomeWidgetPlaceType::Wall, bInPreview),
      Length(MakeWallParam<FParamValueFloat>("Length", "长度", 0)),
      Depth(MakeWallParam<FParamValueFloat>("Depth", "深度", 50)),
      Height(MakeWallParam<FParamValueFloat>("Height", "高度", 0)),
      Floor(MakeWallParam<FParamValueFloat>("Floor", "离地", 0)),
      LeftWall(MakeWallParam<FParamValueBool>("LeftWall", "左边为墙", false)),
      RightWall(MakeWallParam<FParamValueBool>("RightWall", "右边为墙", false))
{
    ParamSettingRegistry::Register(*Length, {ParamSetting::Scale(20), ParamSetting::Unit(ParamSetting::Millimetres)});
    for (const auto& Each : {Depth, Height, Floor})
        ParamSettingRegistry::Register(*Each, {ParamSetting::Scale(10), ParamSetting::Unit(ParamSetting::Millimetres)});
    for (FParamValueBase* Each : std::initializer_list<FParamValueBase*>{Length.get(), Depth.get(), Height.get(),
                                                                         Floor.get(), LeftWall.get(), RightWall.get()})
        BindWidgetParam(*Each);
}

bool HomePartWidgetWall::Remove()
{
    const PartPtr Self = weak_from_this().lock();
    const WallPtr Wall = HostWall.lock();
    if (Wall)
        LeaveWall(Wall);
    HostWall.reset();
    const bool bRemoved = HomePartWidget::Remove();
    if (Wall && Wall->HasLiveProxy())
        Wall->UpdateTip();
    return bRemoved;
}

ParamValueList HomePartWidgetWall::GetParamList() const
{
    if (IsTable())
        return {Length, Depth, Height, Floor, LeftWall, RightWall};
    return {Length, Height, Floor};
}

FVector2D HomePartWidgetWall::GetScreenPosition() const
{
    return HostWall.expired() ? Location : ProjectToScreen(GetCenter());
}

FVector2D HomePartWidgetWall::GetAlong() const
{
    const WallPtr Wall = HostWall.lock();
    return Wall ? Wall->GetDirection() : FVector2D(1, 0);
}

FVector2D HomePartWidgetWall::GetCenter() const
{
    const WallPtr Wall = HostWall.lock();
    return Wall ? Wall->GetPointAtLength(Position) : Location;
}

double HomePartWidgetWall::GetHalfThickness() const
{
    const WallPtr Wall = HostWall.lock();
    return Wall ? Wall->WallWidth->Value : FloatingHalfThickness;
}

FVector2D HomePartWidgetWall::GetOpenDirection() const
{
    if (HostWall.expired())
        return FVector2D(0);
    const FVector2D Along = GetAlong();
    return bInverse ? FVector2D(Along.y, -Along.x) : FVector2D(-Along.y, Along.x);
}

void HomePartWidgetWall::ParamValueOnChange(const ParamValuePtr& Param)
{
    // The least length is a whole length, as the refit of the wall takes it.
    if (Param == Length && Length->Value * 2 < GetMinLength())
        return Fire(*Length, GetMinLength() / 2);
    if (ClampHeights(*Floor, *Height, Param))
        return;
    bDirty = true;
    FitToFreeRange();
}

void HomePartWidgetWall::ParamValueOnApply(const ParamValuePtr& /*Param*/)
{
    RecordEdit("widget-wall-value");
}

bool HomePartWidgetWall::FitToFreeRange()
{
    const WallPtr Wall = HostWall.lock();
    if (!Wall)
        return false;
    const std::vector<FWallRange> Free = Wall->GetFreeRanges(this);
    if (Free.empty())
        return false;
    const FWallRange Nearest = UMathAloLibrary::GetNearestRange(Free, Position);
    const float Start = Nearest.x;
    const float End = Nearest.y;
    if (std::abs(End - Start) <= 1e-8f)
        return false;
    const float Room = (End - Start) / 2;
    if (HalfLength <= Room) {
        // A squeezed widget grows back towards its own length.
        if (HalfLength != Length->Value)
            HalfLength = std::min(Room, Length->Value);
    } else {
        HalfLength = Room;
        if (!bPreview && !bDragging)
            Fire(*Length, Room);
    }
    if (Start > Position - HalfLength)
        Position += Start - (Position - HalfLength);
    else if (End < Position + HalfLength)
        Position += End - (Position + HalfLength);
    return true;
}

bool HomePartWidgetWall::AttachToWall(const WallPtr& Wall, float Distance)
{
    HostWall = Wall;
    const float OldPosition = std::exchange(Position, Distance);
    const bool bFailed = !FitToFreeRange() || !Wall || Wall->bArc;
    if (bFailed) {
        HostWall.reset();
        Position = OldPosition;
    }
    bError = bFailed;
    RefreshState();
    return bFailed;
}

void HomePartWidgetWall::DragMove(const FVector2D& Point)
{
    const std::optional<FWallSnap> Snap = UHomeModule::Get()->SnapToNearWall(Point);
    if (Snap && !AttachToWall(Snap->Wall, static_cast<float>(Snap->Distance))) {
        // The swing and the counter lie on the pointer's side.
        if (glm::dot(GetOpenDirection(), Math::SafeNormal(Point - Snap->Position)) > 0)
            Inverse();
        return;
    }
    HostWall.reset();
    Location = Snap ? Snap->Position : Point;
    if (HalfLength != Length->Value)
        HalfLength = Length->Value;
    bError = true;
    RefreshState();
    bInverse = false;
}

void HomePartWidgetWall::BackupPlacement(const FVector2D& /*Position*/, bool bKeep)
{
    bDragging = bKeep;
    if (bKeep) {
        BackupHostWall = HostWall;
        BackupPosition = Position;
        BackupInverse = bInverse;
        BackupHalfLength = HalfLength;
        return;
    }
    HostWall = BackupHostWall;
    Position = BackupPosition;
    bInverse = BackupInverse;
    HalfLength = BackupHalfLength;
    bError = false;
    bDirty = true;
    RefreshState();
}

void HomePartWidgetWall::RefreshAidedPoints()
{
    if (!bSelect) {
        bSelect = true;
        RefreshState();
    }
    const WallPtr Old = BackupHostWall.lock();
    const WallPtr Host = HostWall.lock();
    if (Old && Old != Host)
        LeaveWall(Old);
    bDragging = false;
    BackupHostWall.reset();
    BackupPosition = 0;
    if (std::abs(Length->Value - HalfLength) > 1e-8f)
        Fire(*Length, HalfLength);
    if (Host)
        EnterWall(Host);
    HomePartWidget::RefreshAidedPoints();
}

void HomePartWidgetWall::EnterWall(const WallPtr& Wall)
{
    const auto Self = std::static_pointer_cast<HomePartWidgetWall>(weak_from_this().lock());
    if (std::ranges::find(Wall->Widgets, Self) == Wall->Widgets.end())
        Wall->Widgets.push_back(Self);
    std::ranges::stable_sort(Wall->Widgets, {}, &HomePartWidgetWall::Position);
}

void HomePartWidgetWall::LeaveWall(const WallPtr& Wall)
{
    std::erase_if(Wall->Widgets, [this](const auto& Each) { return Each.get() == this; });
}

void HomePartWidgetWall::ApplyBrushValue(const PartPtr& Brush)
{
    const WidgetPtr Widget = Brush ? Brush->GetWidget() : nullptr;
    if (!Widget || Widget->PlaceType != PlaceType)
        return Log(ELogLevel::Error, "HomePartWidgetWall::ApplyBrushValue");
    const std::shared_ptr<HomePartWidgetWall> Other = Widget->GetWidgetWall();
    if (!Other)
        return Log(ELogLevel::Error, "HomePartWidgetWall::ApplyBrushValue");
    bInverse = Other->bInverse;
    bMirrorFlag = Other->bMirrorFlag;
    Position = Other->Position;
    HalfLength = Other->HalfLength;
    FireAndApply(*Other->Length, Other->HalfLength);
    for (const auto& [Mine, Theirs] : {std::pair{Length, Other->Length}, std::pair{Depth, Other->Depth},
                                       std::pair{Height, Other->Height}, std::pair{Floor, Other->Floor}})
        Mine->CopyFrom(Theirs, true);
    LeftWall->CopyFrom(Other->LeftWall, true);
    RightWall->CopyFrom(Other->RightWall, true);
    HostWall = Other->HostWall;
    if (const WallPtr Wall = HostWall.lock())
        EnterWall(Wall);
}

void HomePartWidgetWall::SetWorkInfo(const FHomeWorkWidget& Record, bool bApplyValues)
{
    if (bApplyValues) {
        if (Record.PointList.size() < 2)
            return Log(ELogLevel::Error, "HomePartWidgetWall::SetWorkInfo");
        const FVector2D First(Record.PointList[0]);
        const FVector2D Second(Record.PointList[1]);
        float Distance = 0;
        const WallPtr Wall = UHomeModule::Get()->FindNearestWall((First + Second) / 2.0, Distance);
        if (!Wall)
            return Log(ELogLevel::Error, "HomePartWidgetWall::SetWorkInfo");
        const auto Brush = std::make_shared<HomePartWidgetWall>(WidgetType, true);
        Brush->Position = Distance;
        Brush->HalfLength = static_cast<float>(glm::distance(First, Second) / 2);
        FireAndApply(*Brush->Length, Brush->HalfLength);
        bInverse = Brush->bInverse = glm::dot(Math::SafeNormal(Second - First), Wall->GetDirection()) < 0;
        FireAndApply(*Brush->Depth, Record.DepthList.empty() ? 0 : Record.DepthList.front());
        FireAndApply(*Brush->Height, Record.Height);
        FireAndApply(*Brush->Floor, Record.Floor);
        FireAndApply(*Brush->LeftWall, Record.TableLeftWall);
        FireAndApply(*Brush->RightWall, Record.TableRightWall);
        Brush->HostWall = Wall;
        Brush->bMirrorFlag = !Record.bMirror;
        ApplyBrushValue(Brush);
    }
    TakeRecordId(Record);
    bDirty = true;
}

bool HomePartWidgetWall::GetWorkInfo(FHomeWorkWidget& OutRecord, float BaseElevation)
{
    const WallPtr Wall = HostWall.lock();
    if (!Wall)
        return false;
    FillRecordBase(OutRecord);
    OutRecord.bMirror = !bMirrorFlag;
    GetEndPoints(OutRecord.PointList, BaseElevation + Floor->Value);
    OutRecord.DepthList = {Depth->Value};
    OutRecord.WallIDList = {Wall->Id};
    OutRecord.Height = Height->Value;
    OutRecord.Floor = Floor->Value;
    OutRecord.TableLeftWall = LeftWall->Value;
    OutRecord.TableRightWall = RightWall->Value;
    return true;
}

void HomePartWidgetWall::GetEndPoints(std::vector<FVector>& Out, float Z) const
{
    const WallPtr Wall = HostWall.lock();
    if (!Wall)
        return;
    Out.clear();
    // What is drawn is what is reported: a squeezed widget's opening is no wider in 3D.
    const float Half = bInverse ? -HalfLength : HalfLength;
    Out.emplace_back(Wall->GetPointAtLength(Position - Half), Z);
    Out.emplace_back(Wall->GetPointAtLength(Position + Half), Z);
}

bool HomePartWidgetWall::GetBoundBox(FVector2D& OutCenter, FVector2D& OutSize) const
{
    if (HostWall.expired())
        return false;
    const FVector2D Along = glm::abs(GetAlong());
    const double Half = std::abs(HalfLength);
    const double Thickness = GetHalfThickness();
    OutCenter = GetCenter();
    OutSize = {2 * (Along.x * Half + Along.y * Thickness), 2 * (Along.y * Half + Along.x * Thickness)};
    return true;
}

void HomePartWidgetWall::UpdateAidedEditPoints()
{
    if (HostWall.expired())
        return;
    const FVector2D Center = GetCenter();
    const FVector2D Along = GetAlong();
    PlaceAidedPoint(0, Center - Along * static_cast<double>(HalfLength));
    PlaceAidedPoint(1, Center + Along * static_cast<double>(HalfLength));
    if (IsTable())
        PlaceAidedPoint(2, Center - GetOpenDirection() * static_cast<double>(Depth->Value));
}

FVector2D HomePartWidgetWall::GetAidedPointConstraintDirection(int Index) const
{
    if (HostWall.expired())
        return FVector2D(0);
    switch (Index) {
    case 0:
        return -GetAlong();
    case 1:
        return GetAlong();
    case 2:
        return -GetOpenDirection();
    default:
        return FVector2D(0);
    }
}

void HomePartWidgetWall::ApplyAidedPointOffseting(int Index, float Offset)
{
    if (HostWall.expired())
        return;
    const float Half = Offset * 0.5f;
    if (Index == 0 || Index == 1) {
        // The far end stays where it was.
        Fire(*Length, Length->Value + Half);
        Position += Index == 0 ? -Half : Half;
    } else if (Index == 2) {
        Fire(*Depth, std::clamp(Depth->Value + Offset, LeastTableDepth, MostTableDepth));
    }
}
