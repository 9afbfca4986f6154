// A corner widget: its values, its place at a point between two walls, and its record for the script.
#include "Module/Home/Parts/HomePartWidgetPoint.h"

#include "Common/Geometry/MathAloLibrary.h"
#include "Common/Param/ParamSettingRegistry.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeWork.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "ModuleBase/Log/Log.h"
#include "Platform/Core/Geometry.h"

namespace {

constexpr float LeastSideLength = 50;
// In cm: how far back from a side's end the depth grip of a counter stands.
constexpr double DepthGripInset = 16;

} // namespace

HomePartWidgetPoint::HomePartWidgetPoint(EHomeWidgetType InType, bool bInPreview)
    : HomePartWidgetArms(InType, EHomeWidgetPlaceType::Point, bInPreview, "HomeWidgetPoint")
{
}

bool HomePartWidgetPoint::IsAttached() const
{
    return !CornerPoint.expired() && !LeftSideWall.expired() && !RightSideWall.expired();
}

bool HomePartWidgetPoint::Remove()
{
    const PartPtr Self = weak_from_this().lock();
    if (const PointPtr Point = CornerPoint.lock(); Point && Point->CornerWidget.get() == this)
        Point->CornerWidget.reset();
    CornerPoint.reset();
    LeftSideWall.reset();
    RightSideWall.reset();
    return HomePartWidget::Remove();
}

ParamValueList HomePartWidgetPoint::GetParamList() const
{
    if (IsTable())
        return {LeftLength, RightLength, LeftDepth, RightDepth, Height, Floor, LeftWall, RightWall};
    return {LeftLength, RightLength, Height, Floor};
}

void HomePartWidgetPoint::Inverse()
{
    Mirror();
    HomePartWidget::Inverse();
}

void HomePartWidgetPoint::Mirror()
{
    SwapSides();
    HomePartWidget::Mirror();
}

FVector2D HomePartWidgetPoint::GetScreenPosition() const
{
    const PointPtr Point = CornerPoint.lock();
    return Point ? ProjectToScreen(Point->Location) : FVector2D(0);
}

FVector2D HomePartWidgetPoint::GetSideDirection(const WallPtr& Wall) const
{
    const PointPtr Point = CornerPoint.lock();
    return Wall && Point ? Wall->GetDirectionFrom(*Point) : FVector2D(0);
}

void HomePartWidgetPoint::GetSideNormals(FVector2D& OutLeft, FVector2D& OutRight) const
{
    const FVector2D Left = GetSideDirection(LeftSideWall.lock());
    const FVector2D Right = GetSideDirection(RightSideWall.lock());
    const bool bCounterClockwise = Math::Cross(Left, Right) >= 0;
    OutLeft = bCounterClockwise ? -Geometry::LeftNormal(Left) : Geometry::LeftNormal(Left);
    OutRight = bCounterClockwise ? Geometry::LeftNormal(Right) : -Geometry::LeftNormal(Right);
}

void HomePartWidgetPoint::ParamValueOnChange(const ParamValuePtr& Param)
{
    if (CorrectArms(Param, LeastSideLength))
        return;
    bDirty = true;
    FitToWalls();
}

void HomePartWidgetPoint::ParamValueOnApply(const ParamValuePtr& /*Param*/)
{
    if (bSelect)
        RecordEdit("widget-point-value");
}

bool HomePartWidgetPoint::FitToWalls()
{
    for (const auto& [Side, Length] :
         {std::pair{LeftSideWall.lock(), LeftLength}, std::pair{RightSideWall.lock(), RightLength}}) {
        const PointPtr Point = CornerPoint.lock();
        if (!Side || !Point)
            return false;
        const std::vector<FWallRange> Free = Side->GetFreeRanges(this);
        if (Free.empty())
            return false;
        const FWallRange Nearest =
            UMathAloLibrary::GetNearestRange(Free, static_cast<float>(Side->GetProjectLength(Point->Location)));
        const float Room = std::abs(Nearest.y - Nearest.x);
        if (Room <= 1e-8f)
            return false;
        if (Room < Length->Value && Room > LeastSideLength && !bPreview && !bDragging)
            Fire(*Length, Room);
    }
    return true;
}

void HomePartWidgetPoint::DragMove(const FVector2D& Position)
{
    UHomeModule& Home = *UHomeModule::Get();
    PointPtr Point;
    WallPtr Wall;
    if (Home.NearestWallEndPoint(Position, Point, Wall, Home.NearWidgetPointLength) &&
        !AttachToPoint(Point, Wall, Position))
        return;
    CornerPoint.reset();
    LeftSideWall.reset();
    RightSideWall.reset();
    bError = true;
    Location = Position;
    RefreshState();
}

bool HomePartWidgetPoint::AttachToPoint(const PointPtr& Point, const WallPtr& Wall, const FVector2D& Position)
{
    CornerPoint = Point;
    LeftSideWall.reset();
    RightSideWall.reset();
    Location = Position;
    const bool bTaken = !Point || Point->Walls.size() < 2 || Point->CornerWidget || !Point->WallUWidget.expired();
    if (!bTaken && Wall) {
        // The other side is the next wall round the point on the pointer's side of this one.
        const bool bCounterClockwise =
            Math::Cross(Wall->GetDirectionFrom(*Point), Math::SafeNormal(Location - Point->Location)) > 0;
        if (const WallPtr Other = Point->GetNeighbourWall(*Wall, bCounterClockwise)) {
            RightSideWall = Other;
            LeftSideWall = Wall;
            bError = false;
            RefreshState();
            return false;
        }
    }
    CornerPoint.reset();
    bError = true;
    RefreshState();
    return true;
}

void HomePartWidgetPoint::BackupPlacement(const FVector2D& /*Position*/, bool bKeep)
{
    bDragging = bKeep;
    if (bKeep) {
        BackupCornerPoint = CornerPoint;
        BackupLeftSideWall = LeftSideWall;
        BackupRightSideWall = RightSideWall;
        return;
    }
    CornerPoint = BackupCornerPoint;
    LeftSideWall = BackupLeftSideWall;
    RightSideWall = BackupRightSideWall;
    bError = false;
    bDirty = true;
    RefreshState();
}

void HomePartWidgetPoint::RefreshAidedPoints()
{
    const PointPtr Old = BackupCornerPoint.lock();
    const PointPtr Current = CornerPoint.lock();
    if (Old && Old != Current && Old->CornerWidget.get() == this)
        Old->CornerWidget.reset();
    const bool bDropped = std::exchange(bDragging, false);
    BackupCornerPoint.reset();
    BackupLeftSideWall.reset();
    BackupRightSideWall.reset();
    if (Current)
        Current->CornerWidget = GetWidgetPoint();
    // The sides were left as they were while the widget was carried; at the new corner they give way to what stands
    // in its walls, as they do when a length is typed.
    if (bDropped)
        FitToWalls();
    HomePartWidget::RefreshAidedPoints();
}

void HomePartWidgetPoint::ApplyBrushValue(const PartPtr& Brush)
{
    const WidgetPtr Widget = Brush ? Brush->GetWidget() : nullptr;
    if (!Widget || Widget->PlaceType != PlaceType)
        return Log(ELogLevel::Error, "HomePartWidgetPoint::ApplyBrushValue");
    const auto Other = Widget->GetWidgetPoint();
    if (!Other)
        return Log(ELogLevel::Error, "HomePartWidgetPoint::ApplyBrushValue");
    for (const auto& [Mine, Theirs] :
         {std::pair{LeftLength, Other->LeftLength}, std::pair{RightLength, Other->RightLength},
          std::pair{LeftDepth, Other->LeftDepth}, std::pair{RightDepth, Other->RightDepth},
          std::pair{Height, Other->Height}, std::pair{Floor, Other->Floor}})
        Mine->CopyFrom(Theirs, true);
    LeftWall->CopyFrom(Other->LeftWall, true);
    RightWall->CopyFrom(Other->RightWall, true);
    CornerPoint = Other->CornerPoint;
    LeftSideWall = Other->LeftSideWall;
    RightSideWall = Other->RightSideWall;
    if (const PointPtr Point = CornerPoint.lock())
        Point->CornerWidget = GetWidgetPoint();
}

std::optional<std::array<HomePartWidgetArms::FArm, 2>> HomePartWidgetPoint::GetArms() const
{
    const PointPtr Point = CornerPoint.lock();
    const WallPtr Left = LeftSideWall.lock();
    const WallPtr Right = RightSideWall.lock();
    if (!Point || !Left || !Right)
        return std::nullopt;
    return std::array{FArm{Left, Point, LeftLength->Value, Left->WallWidth->Value},
                      FArm{Right, Point, RightLength->Value, Right->WallWidth->Value}};
}

void HomePartWidgetPoint::UpdateAidedEditPoints()
{
    const PointPtr Point = CornerPoint.lock();
    if (!Point || !IsAttached())
        return;
    const FVector2D Left = GetSideDirection(LeftSideWall.lock());
    const FVector2D Right = GetSideDirection(RightSideWall.lock());
    PlaceAidedPoint(0, Point->Location + Left * static_cast<double>(LeftLength->Value));
    PlaceAidedPoint(1, Point->Location + Right * static_cast<double>(RightLength->Value));
    if (!IsTable())
        return;
    FVector2D LeftOut, RightOut;
    GetSideNormals(LeftOut, RightOut);
    PlaceAidedPoint(2, Point->Location + Left * (LeftLength->Value - DepthGripInset) +
                           LeftOut * static_cast<double>(LeftDepth->Value));
    PlaceAidedPoint(3, Point->Location + Right * (RightLength->Value - DepthGripInset) +
                           RightOut * static_cast<double>(RightDepth->Value));
}

FVector2D HomePartWidgetPoint::GetAidedPointConstraintDirection(int Index) const
{
    if (!IsAttached())
        return FVector2D(0);
    FVector2D LeftOut, RightOut;
    GetSideNormals(LeftOut, RightOut);
    switch (Index) {
    case 0:
        return GetSideDirection(LeftSideWall.lock());
    case 1:
        return GetSideDirection(RightSideWall.lock());
    case 2:
        return LeftOut;
    case 3:
        return RightOut;
    default:
        return FVector2D(0);
    }
}

void HomePartWidgetPoint::ApplyAidedPointOffseting(int Index, float Offset)
{
    const std::shared_ptr<FParamValueFloat> Params[] = {LeftLength, RightLength, LeftDepth, RightDepth};
    if (Index >= 0 && Index < std::ssize(Params))
        Fire(*Params[Index], Params[Index]->Value + Offset);
}

void HomePartWidgetPoint::FillWorkGeometry(FHomeWorkWidget& OutRecord, float Z) const
{
    OutRecord.PointList.clear();
    OutRecord.DepthList.clear();
    OutRecord.WallIDList.clear();
    const PointPtr Point = CornerPoint.lock();
    const WallPtr Left = LeftSideWall.lock();
    const WallPtr Right = RightSideWall.lock();
    if (!Point || !Left || !Right)
        return;
    const FVector2D P = Point->Location;
    const FVector2D L = P + GetSideDirection(Left) * static_cast<double>(LeftLength->Value);
    const FVector2D R = P + GetSideDirection(Right) * static_cast<double>(RightLength->Value);
    const float DepthLeft = IsTable() ? LeftDepth->Value : 0;
    const float DepthRight = IsTable() ? RightDepth->Value : 0;
    // Always counter-clockwise: first end, corner, second end.
    const double Area = ((P.x * R.y - P.y * R.x) + (P.y * L.x - P.x * L.y) + (R.x * L.y - R.y * L.x)) * 0.5;
    if (Area >= 0) {
        OutRecord.PointList = {FVector(L, Z), FVector(P, Z), FVector(R, Z)};
        OutRecord.DepthList = {DepthLeft, DepthRight};
        OutRecord.WallIDList = {Left->Id, Right->Id};
    } else {
        OutRecord.PointList = {FVector(R, Z), FVector(P, Z), FVector(L, Z)};
        OutRecord.DepthList = {DepthRight, DepthLeft};
        OutRecord.WallIDList = {Right->Id, Left->Id};
    }
}

bool HomePartWidgetPoint::GetWorkInfo(FHomeWorkWidget& OutRecord, float BaseElevation)
{
    if (!IsAttached())
        return false;
    return FillArmsRecord(OutRecord, BaseElevation,
                          [this](FHomeWorkWidget& Record, float Elevation) { FillWorkGeometry(Record, Elevation); });
}

void HomePartWidgetPoint::SetWorkInfo(const FHomeWorkWidget& Record, bool bApplyValues)
{
    if (bApplyValues) {
        const WallList Walls = WallsNamedLastFirst(Record);
        if (Walls.size() < 2 || Record.PointList.size() < 3)
            return Log(ELogLevel::Error, "HomePartWidgetPoint::SetWorkInfo");
        const PointPtr& Corner =
            Walls[1]->GetPointEnd(*Walls[0]->FirstPoint) != 0 ? Walls[0]->FirstPoint : Walls[0]->SecondPoint;
        const auto Brush = std::make_shared<HomePartWidgetPoint>(WidgetType, true);
        // The height is limited by the floor, which must not keep the default meanwhile.
        FireAndApply(*Brush->Floor, 0);
        FireAndApply(*Brush->LeftLength, static_cast<float>(glm::distance(Record.PointList[1], Record.PointList[2])));
        FireAndApply(*Brush->RightLength, static_cast<float>(glm::distance(Record.PointList[1], Record.PointList[0])));
        const bool bDepths = Record.DepthList.size() >= 2;
        FireAndApply(*Brush->LeftDepth, bDepths ? Record.DepthList[1] : 0);
        FireAndApply(*Brush->RightDepth, bDepths ? Record.DepthList[0] : 0);
        FireAndApply(*Brush->Height, Record.Height);
        FireAndApply(*Brush->Floor, Record.Floor);
        FireAndApply(*Brush->LeftWall, Record.TableLeftWall);
        FireAndApply(*Brush->RightWall, Record.TableRightWall);
        Brush->CornerPoint = Corner;
        Brush->LeftSideWall = Walls[0];
        Brush->RightSideWall = Walls[1];
        ApplyBrushValue(Brush);
    }
    TakeRecordId(Record);
    bDirty = true;
}
