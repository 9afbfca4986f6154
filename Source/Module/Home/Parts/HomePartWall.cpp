// A wall's values and geometry.
#include "Module/Home/Parts/HomePartWall.h"

#include "Common/Param/ParamSettingRegistry.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeWork.h"
#include "Module/Home/Parts/WallCrossings.h"
#include "ModuleBase/Log/Log.h"

namespace {

// From half the thickness in cm to the whole in mm.
constexpr float ShownWidthScale = 20;
constexpr float LeastHalfWidth = 0.5f;
constexpr float MostHalfWidth = 25;
// An arc of 358.9°: a wall bends no further, and a solution that holds more is not opened.
constexpr float MostBulge = 100;

} // namespace

HomePartWall::HomePartWall(PointPtr First, PointPtr Second, bool bInPreview, bool bInLengthInput)
    : HomePartBase(EHomePartType::Wall, bInPreview),
      WallType(MakeParam<FParamValueFloat>("WallType", "墙类型", 0)),
      Height(MakeParam<FParamValueFloat>("Height", "高度", 0)),
      WallWidth(MakeParam<FParamValueFloat>("WallWidth", "墙厚", DefaultHalfWidth)),
      FirstPoint(std::move(First)),
      SecondPoint(std::move(Second))
{
    bLengthInput = bInLengthInput;
    BindParam(*WallWidth);
    ParamSettingRegistry::Register(*WallWidth, {ParamSetting::Scale(ShownWidthScale),
                                                ParamSetting::Limit(LeastHalfWidth, MostHalfWidth, 0),
                                                ParamSetting::Unit(ParamSetting::Millimetres)});
}

HomePartWall::~HomePartWall()
{
    HomePartWall::NativeReleaseProxy(true);
}

void HomePartWall::ApplyBrushValue(const PartPtr& Brush)
{
    const WallPtr Other = Brush ? Brush->GetWall() : nullptr;
    if (!Other)
        return Log(ELogLevel::Error, "no Other");
    WallWidth->CopyFrom(Other->WallWidth, true);
    Height->CopyFrom(Other->Height, true);
    bArc = Other->bArc;
    Bulge = Other->Bulge;
}

void HomePartWall::ParamValueOnChange(const ParamValuePtr& Param)
{
    if (Param == WallWidth)
        RelatedProxyChange();
    else
        SignChange();
}

void HomePartWall::ParamValueOnApply(const ParamValuePtr& /*Param*/)
{
    if (bSelect)
        RecordEdit("wall-half-wdith");
}

void HomePartWall::RelatedProxyChange()
{
    SignChange();
    FirstPoint->FlagNeighboursDirty(*this);
    SecondPoint->FlagNeighboursDirty(*this);
    FlagWidgetsDirty();
    RefitWidgets();
}

void HomePartWall::GetWorkInfo(FHomeWorkWall& OutRecord)
{
    const HomeLayerContent* Content = UHomeModule::GetEditContent();
    OutRecord.ID = Id;
    OutRecord.bChange = !bNew;
    OutRecord.StartPoint = FVector(FirstPoint->Location, 0);
    OutRecord.EndPoint = FVector(SecondPoint->Location, 0);
    OutRecord.bArc = bArc;
    OutRecord.Bulge = Bulge;
    OutRecord.Width = 2 * WallWidth->Value;
    OutRecord.Height = Content ? Content->Layer->Height->Value : 0;
    OutRecord.Part = GetWall();
}

void HomePartWall::SetWorkInfo(const FHomeWorkWall& Record, bool bApplyValues)
{
    if (bApplyValues) {
        WallWidth->Value = WallWidth->AppliedValue = Record.Width / 2;
        Height->Value = Height->AppliedValue = Record.Height;
        bArc = Record.bArc;
        Bulge = Record.Bulge;
        FirstPoint->FlagNeighboursDirty(*this);
        SecondPoint->FlagNeighboursDirty(*this);
    }
    bNew = false;
    Id = Record.ID;
    DrawGeometry = std::make_shared<FResourceGeometry>(Record.Geometry);
    MeasureInsets();
    SignChange();
}

void HomePartWall::MeasureInsets()
{
    FirstInset = SecondInset = 0;
    const std::span<const FVector> Outline = GetOutline();
    if (Outline.size() < 4)
        return;
    const auto Along = [&](int Corner) { return GetProjectLength(Outline[Corner]); };
    FirstInset = std::max({0.0, Along(0), Along(1)});
    SecondInset = std::max(0.0, GetChordLength() - std::min(Along(2), Along(3)));
}

void HomePartWall::RefreshAidedPoints()
{
    if (IAidedPointsHost::IsShowing(*this))
        UpdateAidedEditPoints();
}

void HomePartWall::UpdateAidedEditPoints()
{
    // In cm: the grips stand above the plan.
    constexpr double GripHeight = 100;
    if (IAidedPointsHost* Host = IAidedPointsHost::Get(); Host && bArc)
        Host->SetAidedPointLocation(0, FVector(GetArcMiddle(), GripHeight));
}

FVector2D HomePartWall::GetAidedPointConstraintDirection(int Index) const
{
    return bArc && Index == 0 ? -GetNormal() : FVector2D(0);
}

void HomePartWall::ApplyAidedPointOffseting(int /*Index*/, float Offset)
{
    if (!bArc || GetDirection() == FVector2D(0))
        return;
    Bulge = std::clamp(Bulge - static_cast<float>(2 * Offset / GetChordLength()), -MostBulge, MostBulge);
    bDirty |= Offset != 0;
    for (const PointPtr& End : {FirstPoint, SecondPoint})
        if (End->Walls.size() > 1)
            End->RelatedProxyChange();
}

bool HomePartWall::GetBoundBox(FVector2D& OutCenter, FVector2D& OutSize) const
{
    const FVector2D Along = glm::abs(GetDirection());
    OutCenter = GetMiddle();
    OutSize = glm::abs(SecondPoint->Location - FirstPoint->Location) + 2 * WallWidth->Value * (Along.x + Along.y);
    return true;
}

FVector2D HomePartWall::GetDirectionFrom(const HomePartPoint& Point) const
{
    return &Point == FirstPoint.get() ? GetDirection() : GetReverseDirection();
}

FVector2D HomePartWall::GetNormal() const
{
    const FVector2D Direction = GetDirection();
    return {-Direction.y, Direction.x};
}

double HomePartWall::GetProjectLength(const FVector2D& Point) const
{
    return glm::dot(Point - FirstPoint->Location, GetDirection());
}

FWallNearestPoint HomePartWall::NearestPoint(const FVector2D& Point, double SnapRadius) const
{
    const double Along = GetProjectLength(Point);
    if (glm::distance(Point, SecondPoint->Location) <= SnapRadius || Along >= GetChordLength())
        return {SecondPoint->Location, GetChordLength(), SecondPoint};
    if (glm::distance(Point, FirstPoint->Location) <= SnapRadius || Along <= 0)
        return {FirstPoint->Location, 0, FirstPoint};
    return {GetPointAtLength(Along), Along, nullptr};
}

std::optional<FWallOutlineSnap> HomePartWall::SnapToOutline(const FVector2D& Point)
{
    const double Half = WallWidth->Value;
    const auto Face = [&](bool bFirst) {
        const FVector2D Aside = GetNormal() * (bFirst ? Half : -Half);
        const double From = FirstPoint->GetWallOccupyAngle(*this, Half, bFirst);
        const double To = GetChordLength() - SecondPoint->GetWallOccupyAngle(*this, Half, !bFirst);
        return Geometry::Segment2D{GetPointAtLength(From) + Aside, GetPointAtLength(To) + Aside};
    };
    const Geometry::Segment2D Faces[] = {Face(true), Face(false)};

    std::optional<FWallOutlineSnap> Best;
    const auto Offer = [&](const FVector2D& Position, const PointPtr& End, const WallPtr& Side) {
        const double Distance = glm::distance(Point, Position);
        if (Distance < (Best ? Best->Distance : UHomeModule::Get()->NearPointLength))
            Best = {Position, Distance, End, Side};
    };
    for (const Geometry::Segment2D& Each : Faces) {
        Offer(Each.Start, FirstPoint, nullptr);
        Offer(Each.End, SecondPoint, nullptr);
    }
    if (!Best)
        for (const Geometry::Segment2D& Each : Faces)
            Offer(Geometry::NearestPointOnSegment(Point, Each.Start, Each.End), nullptr, GetWall());
    return Best;
}

std::optional<FWallRange> HomePartWall::GetOverlapRange(const HomePartWall& Other) const
{
    constexpr double LeastOverlap = 4e-4;
    if (!IsParallel(GetDirection(), Other.GetDirection()))
        return std::nullopt;
    std::array Ends{0.0, GetProjectLength(Other.FirstPoint->Location), GetProjectLength(Other.SecondPoint->Location),
                    GetChordLength()};
    std::ranges::sort(Ends);
    return Ends[2] - Ends[1] > LeastOverlap ? std::optional(FWallRange(Ends[1], Ends[2])) : std::nullopt;
}

const PointPtr& HomePartWall::GetOtherPoint(const HomePartPoint& Point) const
{
    return &Point == SecondPoint.get() ? FirstPoint : SecondPoint;
}

const PointPtr& HomePartWall::GetCommonPoint(const HomePartWall& Other) const
{
    return Other.GetPointEnd(*FirstPoint) != 0 ? FirstPoint : SecondPoint;
}

int HomePartWall::GetPointEnd(const HomePartPoint& Point) const
{
    return &Point == FirstPoint.get() ? -1 : &Point == SecondPoint.get() ? 1 : 0;
}

bool HomePartWall::IsAdjacent(const HomePartWall& Other) const
{
    return GetPointEnd(*Other.FirstPoint) != 0 || GetPointEnd(*Other.SecondPoint) != 0;
}

std::vector<HomePartWall::FUncutJunction> HomePartWall::FindUncutJunctions() const
{
    std::vector<FUncutJunction> Found;
    const HomeLayerContent* Content = UHomeModule::GetEditContent();
    if (!Content || bArc)
        return Found;
    // Strictly between the wall's ends, on its chord.
    const auto OnBody = [](const FVector2D& Point, const HomePartWall& Wall) {
        const double Along = Wall.GetProjectLength(Point);
        return Along > WallCrossings::Tolerance && Along < Wall.GetChordLength() - WallCrossings::Tolerance &&
               Geometry::DistanceToSegment(Point, Wall.FirstPoint->Location, Wall.SecondPoint->Location) <=
                   WallCrossings::Tolerance;
    };
    for (const WallPtr& Other : Content->Walls) {
        if (Other.get() == this || Other->bArc || IsAdjacent(*Other))
            continue;
        for (const PointPtr& End : {Other->FirstPoint, Other->SecondPoint})
            if (OnBody(End->Location, *this))
                Found.push_back({Other, GetProjectLength(End->Location), Other->GetDirectionFrom(*End)});
        for (const PointPtr& End : {FirstPoint, SecondPoint})
            if (OnBody(End->Location, *Other))
                for (const FVector2D& Away : {Other->GetDirection(), Other->GetReverseDirection()})
                    Found.push_back({Other, End == FirstPoint ? 0 : GetChordLength(), Away});
    }
    return Found;
}

bool HomePartWall::IsFreeBesides(const WallList& Ignored) const
{
    return FirstPoint->IsFreeBesides(Ignored) && SecondPoint->IsFreeBesides(Ignored);
}
