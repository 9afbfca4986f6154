// A U-shaped widget: its values, its three walls, and its record for the script.
#include "Module/Home/Parts/HomePartWidgetWallU.h"

#include "Common/Geometry/MathAloLibrary.h"
#include "Common/Param/ParamSettingRegistry.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeWork.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "ModuleBase/Log/Log.h"

namespace {

constexpr float LeastArmLength = 50;
// In cm: how far back from an arm's end its depth grip stands.
constexpr double DepthGripInset = 32;

// Turned by a quarter, counter-clockwise when bLeft.
FVector2D Quarter(const FVector2D& Vector, bool bLeft)
{
    return bLeft ? FVector2D(-Vector.y, Vector.x) : FVector2D(Vector.y, -Vector.x);
}

} // namespace

HomePartWidgetWallU::HomePartWidgetWallU(EHomeWidgetType InType, bool bInPreview)
    : HomePartWidgetArms(InType, EHomeWidgetPlaceType::WallU, bInPreview, "HomeWidgetWallU"),
      Depth(MakeLengthParam("HomeWidgetWallU", "Depth", "深度"))
{
    BindLengthParam(*Depth);
}

ParamValueList HomePartWidgetWallU::GetParamList() const
{
    if (IsTable())
        return {LeftLength, RightLength, LeftDepth, RightDepth, Depth, Height, Floor, LeftWall, RightWall};
    return {LeftLength, RightLength, Height, Floor};
}

void HomePartWidgetWallU::LinkWalls(const WallPtr& Main)
{
    const auto Self = GetWidgetWallU();
    Main->WallUWidget = Self;
    Main->FirstPoint->WallUWidget = Self;
    Main->SecondPoint->WallUWidget = Self;
}

void HomePartWidgetWallU::UnlinkWalls(const WallPtr& Main)
{
    if (Main->WallUWidget.get() == this)
        Main->WallUWidget.reset();
    for (const PointPtr& End : {Main->FirstPoint, Main->SecondPoint})
        if (End->WallUWidget.lock().get() == this)
            End->WallUWidget.reset();
}

bool HomePartWidgetWallU::Remove()
{
    const PartPtr Self = weak_from_this().lock();
    for (std::weak_ptr<HomePartWall>* Side : {&LeftSideWall, &RightSideWall}) {
        if (const WallPtr Wall = Side->lock(); Wall && Wall->WallUWidget.get() == this)
            Wall->WallUWidget.reset();
        Side->reset();
    }
    if (const WallPtr Main = OwnWall.lock())
        UnlinkWalls(Main);
    OwnWall.reset();
    BackupOwnWall.reset();
    BackupLeftSideWall.reset();
    BackupRightSideWall.reset();
    return HomePartWidget::Remove();
}

void HomePartWidgetWallU::Mirror()
{
    if (LeftSideWall.expired() || RightSideWall.expired() || OwnWall.expired())
        return Log(ELogLevel::Error, "HomePartWidgetWallU::Mirror");
    SwapSides();
    HomePartWidget::Mirror();
}

FVector2D HomePartWidgetWallU::GetScreenPosition() const
{
    const WallPtr Main = OwnWall.lock();
    return Main ? ProjectToScreen(Main->GetMiddle()) : FVector2D(0);
}

FVector2D HomePartWidgetWallU::GetOpenDirection() const
{
    const WallPtr Main = OwnWall.lock();
    return Main ? Math::SafeNormal(Quarter(Main->GetDirection(), !bInverse)) : FVector2D(0);
}

bool HomePartWidgetWallU::_CheckOwnWallU(const WallPtr& Wall, const FVector2D& Position)
{
    OwnWall = Wall;
    Location = Position;
    const auto IsFreeFor = [this](const HomePartPoint& End) {
        const auto Niche = End.WallUWidget.lock();
        return !Niche || Niche.get() == this;
    };
    const bool bUsable =
        Wall && Wall->Widgets.empty() && (!Wall->WallUWidget || Wall->WallUWidget.get() == this) &&
        Wall->FirstPoint->Walls.size() > 1 && Wall->SecondPoint->Walls.size() > 1 && !Wall->FirstPoint->CornerWidget &&
        !Wall->SecondPoint->CornerWidget && IsFreeFor(*Wall->FirstPoint) && IsFreeFor(*Wall->SecondPoint) &&
        !(Wall->FirstPoint->WallUWidget.lock().get() == this && Wall->SecondPoint->WallUWidget.lock().get() == this);
    if (bUsable) {
        const PointPtr& First = Wall->FirstPoint;
        bSide = Math::Cross(Wall->GetDirectionFrom(*First), Math::SafeNormal(Location - First->Location)) > 0;
        LeftSideWall = First->GetNeighbourWall(*Wall, bSide);
        RightSideWall = Wall->SecondPoint->GetNeighbourWall(*Wall, !bSide);
        if (!LeftSideWall.expired() && !RightSideWall.expired()) {
            bError = false;
            RefreshState();
            return false;
        }
        Log(ELogLevel::Error, "HomePartWidgetWallU::_CheckOwnWallU");
    }
    OwnWall.reset();
    LeftSideWall.reset();
    RightSideWall.reset();
    bError = true;
    RefreshState();
    return true;
}

void HomePartWidgetWallU::DragMove(const FVector2D& Position)
{
    const std::optional<FWallSnap> Snap = UHomeModule::Get()->SnapToNearWall(Position);
    const FVector2D OnWall = Snap ? Snap->Position : Position;
    if (Snap && !_CheckOwnWallU(Snap->Wall, Position)) {
        if (glm::dot(GetOpenDirection(), Math::SafeNormal(Position - OnWall)) > 0)
            Inverse();
        return;
    }
    OwnWall.reset();
    LeftSideWall.reset();
    RightSideWall.reset();
    bError = true;
    Location = OnWall;
    RefreshState();
    bInverse = false;
}

void HomePartWidgetWallU::BackupPlacement(const FVector2D& /*Position*/, bool bKeep)
{
    bMoving = bKeep;
    if (bKeep) {
        BackupOwnWall = OwnWall;
        BackupLeftSideWall = LeftSideWall;
        BackupRightSideWall = RightSideWall;
        bBackupSide = bSide;
        BackupInverse = bInverse;
        return;
    }
    OwnWall = BackupOwnWall;
    LeftSideWall = BackupLeftSideWall;
    RightSideWall = BackupRightSideWall;
    bSide = bBackupSide;
    bInverse = BackupInverse;
    bError = false;
    bDirty = true;
    RefreshState();
}

void HomePartWidgetWallU::RefreshAidedPoints()
{
    const WallPtr Old = BackupOwnWall.lock();
    const WallPtr Main = OwnWall.lock();
    if (Old && Old != Main)
        UnlinkWalls(Old);
    bMoving = false;
    BackupOwnWall.reset();
    BackupLeftSideWall.reset();
    BackupRightSideWall.reset();
    bBackupSide = false;
    if (Main)
        LinkWalls(Main);
}

void HomePartWidgetWallU::ApplyBrushValue(const PartPtr& Brush)
{
    const WidgetPtr Widget = Brush ? Brush->GetWidget() : nullptr;
    const auto Other = Widget ? Widget->GetWidgetWallU() : nullptr;
    if (!Other || bPreview)
        return Log(ELogLevel::Error, "HomePartWidgetWallU::ApplyBrushValue");
    const WallPtr Main = Other->OwnWall.lock();
    if (!Main || Main->WallUWidget || !Main->Widgets.empty())
        return Log(ELogLevel::Error, "HomePartWidgetWallU::ApplyBrushValue");
    bInverse = Other->bInverse;
    bMirrorFlag = Other->bMirrorFlag;
    for (const auto& [Mine, Theirs] :
         {std::pair{LeftLength, Other->LeftLength}, std::pair{RightLength, Other->RightLength},
          std::pair{LeftDepth, Other->LeftDepth}, std::pair{RightDepth, Other->RightDepth},
          std::pair{Depth, Other->Depth}, std::pair{Height, Other->Height}, std::pair{Floor, Other->Floor}})
        Mine->CopyFrom(Theirs, true);
    LeftWall->CopyFrom(Other->LeftWall, true);
    RightWall->CopyFrom(Other->RightWall, true);
    OwnWall = Main;
    LeftSideWall = Other->LeftSideWall;
    RightSideWall = Other->RightSideWall;
    LinkWalls(Main);
}

void HomePartWidgetWallU::ParamValueOnChange(const ParamValuePtr& Param)
{
    if (CorrectArms(Param, LeastArmLength))
        return;
    bDirty = true;
    _CheckSideLength();
}

void HomePartWidgetWallU::ParamValueOnApply(const ParamValuePtr& /*Param*/)
{
    if (bSelect)
        RecordEdit("widget-wallu-value");
}

bool HomePartWidgetWallU::_CheckSideLength()
{
    const WallPtr Main = OwnWall.lock();
    if (!Main)
        return false;
    for (const auto& [Side, Length, Corner] : {std::tuple{LeftSideWall.lock(), LeftLength, Main->FirstPoint},
                                               std::tuple{RightSideWall.lock(), RightLength, Main->SecondPoint}}) {
        if (!Side)
            return false;
        const std::vector<FWallRange> Free = Side->GetFreeRanges(this);
        if (Free.empty())
            return false;
        const FWallRange Nearest =
            UMathAloLibrary::GetNearestRange(Free, static_cast<float>(Side->GetProjectLength(Corner->Location)));
        const float Room = std::abs(Nearest.y - Nearest.x);
        if (Room <= 1e-8f)
            return false;
        // A stretch shorter than an arm may be is left alone: the arm could never fit it.
        if (Room < Length->Value && Room >= LeastArmLength && !bPreview && !bMoving)
            Fire(*Length, Room);
    }
    return true;
}

std::optional<std::array<HomePartWidgetArms::FArm, 2>> HomePartWidgetWallU::GetArms() const
{
    const WallPtr Main = OwnWall.lock();
    const WallPtr Left = LeftSideWall.lock();
    const WallPtr Right = RightSideWall.lock();
    if (!Main || !Left || !Right)
        return std::nullopt;
    const double Half = Main->WallWidth->Value;
    return std::array{FArm{Left, Main->FirstPoint, LeftLength->Value, Half},
                      FArm{Right, Main->SecondPoint, RightLength->Value, Half}};
}

void HomePartWidgetWallU::UpdateAidedEditPoints()
{
    const WallPtr Main = OwnWall.lock();
    const WallPtr Left = LeftSideWall.lock();
    const WallPtr Right = RightSideWall.lock();
    if (!Main || !Left || !Right)
        return;
    const FVector2D A = Main->FirstPoint->Location;
    const FVector2D B = Main->SecondPoint->Location;
    const FVector2D U1 = Left->GetDirectionFrom(*Main->FirstPoint);
    const FVector2D U2 = Right->GetDirectionFrom(*Main->SecondPoint);
    PlaceAidedPoint(0, A + U1 * static_cast<double>(LeftLength->Value));
    PlaceAidedPoint(1, B + U2 * static_cast<double>(RightLength->Value));
    if (!IsTable())
        return;
    PlaceAidedPoint(2, A + Quarter(U1, !bInverse) * static_cast<double>(RightDepth->Value) +
                           U1 * (LeftLength->Value - DepthGripInset));
    PlaceAidedPoint(3, B + Quarter(U2, bInverse) * static_cast<double>(LeftDepth->Value) +
                           U2 * (RightLength->Value - DepthGripInset));
    PlaceAidedPoint(4, (A + B) / 2.0 + Quarter(Main->GetDirection(), bInverse) * static_cast<double>(Depth->Value));
}

FVector2D HomePartWidgetWallU::GetAidedPointConstraintDirection(int Index) const
{
    const WallPtr Main = OwnWall.lock();
    const WallPtr Left = LeftSideWall.lock();
    const WallPtr Right = RightSideWall.lock();
    if (!Main || !Left || !Right)
        return FVector2D(0);
    const FVector2D U1 = Left->GetDirectionFrom(*Main->FirstPoint);
    const FVector2D U2 = Right->GetDirectionFrom(*Main->SecondPoint);
    switch (Index) {
    case 0:
        return U1;
    case 1:
        return U2;
    case 2:
        return Quarter(U1, !bInverse);
    case 3:
        return Quarter(U2, bInverse);
    case 4:
        return Quarter(Main->GetDirection(), bInverse);
    default:
        return FVector2D(0);
    }
}

void HomePartWidgetWallU::ApplyAidedPointOffseting(int Index, float Offset)
{
    if (OwnWall.expired())
        return;
    const std::shared_ptr<FParamValueFloat> Params[] = {LeftLength, RightLength, RightDepth, LeftDepth, Depth};
    if (Index >= 0 && Index < std::ssize(Params))
        Fire(*Params[Index], Params[Index]->Value + Offset);
}

void HomePartWidgetWallU::_FillWorkGeometry(FHomeWorkWidget& OutRecord, float Z) const
{
    OutRecord.PointList.clear();
    OutRecord.DepthList.clear();
    OutRecord.WallIDList.clear();
    const WallPtr Main = OwnWall.lock();
    const WallPtr Left = LeftSideWall.lock();
    const WallPtr Right = RightSideWall.lock();
    if (!Main || !Left || !Right)
        return;
    const FVector2D A = Main->FirstPoint->Location;
    const FVector2D B = Main->SecondPoint->Location;
    const FVector2D LeftEnd = A + Math::SafeNormal(Left->GetOtherPoint(*Main->FirstPoint)->Location - A) *
                                      static_cast<double>(LeftLength->Value);
    const FVector2D RightEnd = B + Math::SafeNormal(Right->GetOtherPoint(*Main->SecondPoint)->Location - B) *
                                       static_cast<double>(RightLength->Value);
    if (!bInverse) {
        OutRecord.PointList = {FVector(LeftEnd, Z), FVector(A, Z), FVector(B, Z), FVector(RightEnd, Z)};
        OutRecord.DepthList = {RightDepth->Value, Depth->Value, LeftDepth->Value};
        OutRecord.WallIDList = {Left->Id, Main->Id, Right->Id};
    } else {
        OutRecord.PointList = {FVector(RightEnd, Z), FVector(B, Z), FVector(A, Z), FVector(LeftEnd, Z)};
        OutRecord.DepthList = {LeftDepth->Value, Depth->Value, RightDepth->Value};
        OutRecord.WallIDList = {Right->Id, Main->Id, Left->Id};
    }
}

bool HomePartWidgetWallU::GetWorkInfo(FHomeWorkWidget& OutRecord, float BaseElevation)
{
    const WallPtr Main = OwnWall.lock();
    if (!Main)
        return false;
    const WallPtr Left = LeftSideWall.lock();
    const WallPtr Right = RightSideWall.lock();
    if (!Left || !Right || !Left->IsAdjacent(*Main) || !Right->IsAdjacent(*Main)) {
        Log(ELogLevel::Trace, "nonadjacent...");
        return false;
    }
    return FillArmsRecord(OutRecord, BaseElevation,
                          [this](FHomeWorkWidget& Record, float Elevation) { _FillWorkGeometry(Record, Elevation); });
}

void HomePartWidgetWallU::SetWorkInfo(const FHomeWorkWidget& Record, bool bApplyValues)
{
    if (bApplyValues) {
        const WallList Walls = WallsNamedLastFirst(Record);
        if (Walls.size() < 3 || Record.PointList.size() < 4)
            return Log(ELogLevel::Error, "HomePartWidgetWallU::SetWorkInfo");
        auto FirstArm = static_cast<float>(glm::distance(Record.PointList[0], Record.PointList[1]));
        auto SecondArm = static_cast<float>(glm::distance(Record.PointList[2], Record.PointList[3]));
        const bool bDepths = IsTable() && Record.DepthList.size() >= 3;
        float DepthA = bDepths ? Record.DepthList[0] : 0;
        const float DepthB = bDepths ? Record.DepthList[1] : 0;
        float DepthC = bDepths ? Record.DepthList[2] : 0;

        const auto Brush = std::make_shared<HomePartWidgetWallU>(WidgetType, true);
        // The height is limited by the floor, which must not keep the default meanwhile.
        FireAndApply(*Brush->Floor, 0);
        FireAndApply(*Brush->Height, Record.Height);
        FireAndApply(*Brush->Floor, Record.Floor);
        const WallPtr& Main = Walls[1];
        Brush->OwnWall = Main;
        if (Walls[2]->GetPointEnd(*Main->FirstPoint) != 0) {
            Brush->LeftSideWall = Walls[2];
            Brush->RightSideWall = Walls[0];
        } else {
            Brush->LeftSideWall = Walls[0];
            Brush->RightSideWall = Walls[2];
            std::swap(FirstArm, SecondArm);
            std::swap(DepthA, DepthC);
        }
        const FVector2D Run = Math::SafeNormal(FVector2D(Record.PointList[2] - Record.PointList[1]));
        if (glm::dot(Run, Main->GetDirection()) < 0)
            Brush->Inverse();
        FireAndApply(*Brush->LeftLength, FirstArm);
        FireAndApply(*Brush->RightLength, SecondArm);
        FireAndApply(*Brush->LeftDepth, DepthC);
        FireAndApply(*Brush->Depth, DepthB);
        FireAndApply(*Brush->RightDepth, DepthA);
        FireAndApply(*Brush->LeftWall, Record.TableLeftWall);
        FireAndApply(*Brush->RightWall, Record.TableRightWall);
        ApplyBrushValue(Brush);
    }
    TakeRecordId(Record);
    bDirty = true;
}
