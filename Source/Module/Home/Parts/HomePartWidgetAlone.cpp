// A beam or a pillar: its values, its links, its drag and its record for the script.
#include "Module/Home/Parts/HomePartWidgetAlone.h"

#include "Common/Geometry/MathAloLibrary.h"
#include "Common/Param/ParamSettingRegistry.h"
#include "Module/Canvas/CanvasMesh.h"
#include "Module/Home/HomeModule.h"
#include "Module/Home/HomeWork.h"
#include "Module/Home/Parts/HomePartRoom.h"
#include "Module/Home/Parts/HomePartWall.h"
#include "ModuleBase/Log/Log.h"

namespace {

// In cm: how close to a wall's face a pillar comes before it leans on the wall, and into a corner.
constexpr double AttachReach = 12;
constexpr double CornerReach = 15;

std::shared_ptr<FParamValueFloat> MakeAloneParam(const QString& Key, const QString& Label, float Value)
{
    return std::make_shared<FParamValueFloat>(FText{"HomeWidgetAlone", "GroupNormal", "属性"},
                                              FText{"HomeWidgetAlone", Key, Label}, Value);
}

// Degrees counter-clockwise from +x, in [0, 360).
float AngleOf(const FVector2D& Direction)
{
    return static_cast<float>(Math::ClampAxis(glm::degrees(std::atan2(Direction.y, Direction.x))));
}

// Whether P lies to the left of the line through A along D.
bool IsLeftOf(const FVector2D& Point, const FVector2D& From, const FVector2D& Direction)
{
    return Math::Cross(Direction, Point - From) > 0;
}

} // namespace

HomePartWidgetAlone::HomePartWidgetAlone(EHomeWidgetType InType, bool bInPreview)
    : HomePartWidget(InType, EHomeWidgetPlaceType::Alone, bInPreview),
      Length(MakeAloneParam("Length", "长度", 25)),
      Width(MakeAloneParam("Width", "宽度", 25)),
      Angle(MakeAloneParam("Angle", "角度", 0)),
      Height(MakeAloneParam("Height", "高度", 36)),
      Floor(MakeAloneParam("Floor", "离地", 0))
{
    ParamSettingRegistry::Register(*Length, {ParamSetting::Scale(20), ParamSetting::Unit(ParamSetting::Millimetres)});
    ParamSettingRegistry::Register(*Width, {ParamSetting::Scale(20), ParamSetting::Unit(ParamSetting::Millimetres)});
    ParamSettingRegistry::Register(*Angle, {ParamSetting::Limit(0, 360, 2), ParamSetting::Unit(ParamSetting::Degrees)});
    ParamSettingRegistry::Register(*Height, {ParamSetting::Scale(10), ParamSetting::Unit(ParamSetting::Millimetres)});
    ParamSettingRegistry::Register(*Floor, {ParamSetting::Scale(10), ParamSetting::Unit(ParamSetting::Millimetres)});
    for (const auto& Each : {Length, Width, Angle, Height, Floor})
        BindWidgetParam(*Each);
}

bool HomePartWidgetAlone::Remove()
{
    const PartPtr Self = weak_from_this().lock();
    if (UHomeModule* Home = UHomeModule::Get())
        Home->RemoveAloneWidget(*this);
    OwnerRoom.reset();
    HostWall.reset();
    CornerWall.reset();
    return HomePartWidget::Remove();
}

ParamValueList HomePartWidgetAlone::GetParamList() const
{
    if (IsPillar())
        return {Length, Width, Angle};
    return {Width, Angle, Height};
}

void HomePartWidgetAlone::SetAttachFlag(bool bNewAttach)
{
    bAttach = bNewAttach;
    SetCornerWall({});
    SetHostWall({});
}

void HomePartWidgetAlone::SetHalfSize(float NewWidth, float NewLength, bool bForce)
{
    if (NewWidth == LastWidth && NewLength == LastLength && !bForce)
        return;
    LastWidth = NewWidth;
    Fire(*Width, NewWidth);
    LastLength = NewLength;
    Fire(*Length, NewLength);
}

namespace {

template <class Target>
bool Relink(std::weak_ptr<Target>& Link, const std::weak_ptr<Target>& NewTarget, auto&& SetOf,
            const std::shared_ptr<HomePartWidgetAlone>& Self)
{
    const auto Old = Link.lock();
    const auto New = NewTarget.lock();
    if (Old == New)
        return false;
    if (Old)
        SetOf(*Old).Remove(Self.get());
    Link = NewTarget;
    if (New && Self)
        SetOf(*New).Add(Self);
    return true;
}

} // namespace

bool HomePartWidgetAlone::SetOwnerRoom(const std::weak_ptr<HomePartRoom>& Room)
{
    const auto Self = GetWidgetAlone();
    if (!Relink(
            OwnerRoom, Room, [](HomePartRoom& Each) -> auto& { return Each.Widgets; }, Self))
        return false;
    if (!IsPillar())
        bDirty = true;
    return true;
}

bool HomePartWidgetAlone::SetHostWall(const std::weak_ptr<HomePartWall>& Wall)
{
    return Relink(
        HostWall, Wall, [](HomePartWall& Each) -> auto& { return Each.AloneWidgets; }, GetWidgetAlone());
}

bool HomePartWidgetAlone::SetCornerWall(const std::weak_ptr<HomePartWall>& Wall)
{
    return Relink(
        CornerWall, Wall, [](HomePartWall& Each) -> auto& { return Each.AloneWidgets; }, GetWidgetAlone());
}

void HomePartWidgetAlone::SetHeight(float NewHeight)
{
    Fire(*Height, NewHeight);
    if (!IsPillar())
        Fire(*Floor, GetLayerHeight() - NewHeight);
}

void HomePartWidgetAlone::SetFloor(float NewFloor)
{
    Fire(*Floor, NewFloor);
}

void HomePartWidgetAlone::SetAngle(float Degrees)
{
    Fire(*Angle, Degrees);
}

void HomePartWidgetAlone::UpdateProxy()
{
    ACanvasMesh* Actor = Proxy ? Proxy->Actor.Get() : nullptr;
    const auto IsScaled = [](const AActor& Each) {
        return glm::any(glm::notEqual(Each.GetActorScale3D(), FVector(1)));
    };
    if (!bDirty && !(Actor && IsScaled(*Actor)))
        return;
    bDirty = false;
    const LineProxyPtr Lines = LineProxy.lock();
    if (!HasLiveProxy() || !Lines || !Lines->bAlive) {
        // The base builds both; this kind turns its fill by Angle.
        bDirty = true;
        HomePartWidget::UpdateProxy();
        Proxy->SetYaw(Angle->Value);
        Actor = nullptr;
    }
    if (Proxy->Location != Location)
        Proxy->SetLocation(Location);
    if (Actor) {
        // A turn or a stretch made on the actor flows back into the values.
        const auto Yaw = static_cast<float>(Math::ClampAxis(Actor->GetActorRotation().Yaw));
        if (std::abs(Math::ClampAxis(Yaw - Angle->Value + 180) - 180) > 1e-4f)
            SetAngle(Yaw);
        if (IsScaled(*Actor)) {
            const FVector Scale = Actor->GetActorScale3D();
            Actor->SetActorScale3D(FVector(1));
            SetHalfSize(Width->Value * static_cast<float>(Scale.y), Length->Value * static_cast<float>(Scale.x), false);
            UHomeModule::Get()->OnSelectChange.Broadcast();
        }
    }
    UpdateGeometry(Location);
}

void HomePartWidgetAlone::ParamValueOnChange(const ParamValuePtr& Param)
{
    if (Param != Angle || !Proxy)
        return SignChange();
    // The fill is built in the widget's own frame and the actor carries the turn.
    const auto Changed = [&](float Yaw) { return std::abs(Math::ClampAxis(Yaw - Angle->Value + 180) - 180) > 1e-4f; };
    if (ACanvasMesh* Actor = Proxy->Actor.Get()) {
        const FRotator Rotation = Actor->GetActorRotation();
        if (Changed(static_cast<float>(Rotation.Yaw)) || std::abs(Rotation.Pitch) > 1e-4 ||
            std::abs(Rotation.Roll) > 1e-4) {
            Actor->SetActorRotation(FRotator(0, Angle->Value, 0));
            UHomeModule::Get()->OnSelectChange.Broadcast();
        }
    } else if (Changed(Proxy->Yaw)) {
        // Until the actor exists, the proxy holds the turn for it.
        Proxy->SetYaw(Angle->Value);
    }
    // A turn is a change of the record: a typed angle must reach the script.
    if (Angle->Value != std::exchange(BuiltAngle, Angle->Value))
        bDirty = true;
}

void HomePartWidgetAlone::ParamValueOnApply(const ParamValuePtr& /*Param*/)
{
    if (bSelect)
        RecordEdit("widget-point-value");
}

void HomePartWidgetAlone::DragMove(const FVector2D& Point)
{
    if (!IsPillar()) {
        Location = Point;
        if (Proxy)
            Proxy->SetLocation(Location);
        bDirty = true;
        return;
    }
    FVector2D Center = Point;
    WallPtr Host;
    WallPtr Corner;
    const double Reach = std::hypot(Width->Value, Length->Value) + AttachReach;
    const WallList Near = UHomeModule::Get()->FindNearWalls(Point, Reach);
    if (!Near.empty() && !Near.front()->bArc && bAttach) {
        Host = Near.front();
        const FVector2D Along = Host->GetDirection();
        const FVector2D Foot = Host->GetPointAtLength(Host->GetProjectLength(Point));
        const FVector2D Out = Math::SafeNormal(Point - Foot);
        SetAngle(AngleOf(IsLeftOf(Point, Host->FirstPoint->Location, Along) ? -Along : Along));
        Center = Foot + Out * static_cast<double>(Host->WallWidth->Value + Width->Value);
        // Into the corner with a wall at right angles at either end, on the pillar's side, when it is near.
        const auto IntoCornerWith = [&](const WallPtr& Other) {
            const FVector2D OnOther = Other->GetPointAtLength(Other->GetProjectLength(Center));
            if (glm::distance(Center, OnOther) - Length->Value > CornerReach)
                return false;
            Center = OnOther +
                     Math::SafeNormal(Center - OnOther) * static_cast<double>(Length->Value + Other->WallWidth->Value);
            Corner = Other;
            return true;
        };
        const bool bLeftSide = Math::Cross(Along, Out) >= 0;
        for (const PointPtr& End : {Host->FirstPoint, Host->SecondPoint}) {
            const WallPtr Other =
                bLeftSide ? End->FindFirstSideWall(Along, {Host}) : End->FindLastSideWall(-Along, {Host});
            if (Other && std::abs(glm::dot(Out, Other->GetDirectionTo(*End))) >= HomePartWall::ParallelCosine &&
                IntoCornerWith(Other))
                break;
        }
        // A plan opened from a file keeps a wall whole where a partition meets it: that corner is taken as where the
        // plan, drawn, would have cut the wall.
        if (!Corner)
            for (const HomePartWall::FUncutJunction& Junction : Host->FindUncutJunctions())
                if (glm::dot(Out, Junction.Away) >= HomePartWall::ParallelCosine && IntoCornerWith(Junction.Wall))
                    break;
    }
    Location = Center;
    if (Proxy)
        Proxy->SetLocation(Location);
    const auto Measure = [&](const WallPtr& Wall, bool& bRight, float& Offset) {
        const FVector2D Along = Wall->GetDirection();
        bRight = static_cast<float>(Math::Cross(Along, Math::SafeNormal(Wall->FirstPoint->Location - Center))) > 0;
        const double Face = bRight ? Wall->GetSecondFaceLength() : Wall->GetFirstFaceLength();
        Offset = static_cast<float>(std::clamp(Wall->GetProjectLength(Center), 0.0, std::max(0.0, Face)));
    };
    if (Host)
        Measure(Host, bRightOfHost, HostOffset);
    if (Corner)
        Measure(Corner, bRightOfCorner, CornerOffset);
    SetHostWall(Host);
    SetCornerWall(Corner);
    bDirty = true;
}

void HomePartWidgetAlone::ApplyBrushValue(const PartPtr& Brush)
{
    const WidgetPtr Widget = Brush ? Brush->GetWidget() : nullptr;
    const auto Other = Widget ? Widget->GetWidgetAlone() : nullptr;
    if (!Other)
        return Log(ELogLevel::Error, "HomePartWidgetAlone::ApplyBrushValue");
    SetHalfSize(Other->Width->Value, Other->Length->Value, false);
    for (const auto& [Mine, Theirs] :
         {std::pair{Angle, Other->Angle}, std::pair{Height, Other->Height}, std::pair{Floor, Other->Floor}})
        Mine->CopyFrom(Theirs, true);
    SetOwnerRoom(Other->OwnerRoom);
    SetHostWall(Other->HostWall);
    SetCornerWall(Other->CornerWall);
    bRightOfHost = Other->bRightOfHost;
    HostOffset = Other->HostOffset;
    bRightOfCorner = Other->bRightOfCorner;
    CornerOffset = Other->CornerOffset;
    Outline = Other->Outline;
    Location = Other->Location;
    if (Proxy)
        Proxy->SetLocation(Location);
    if (!bPreview)
        UHomeModule::Get()->AddAloneWidget(GetWidget());
    bDirty = true;
}

bool HomePartWidgetAlone::GetWorkInfo(FHomeWorkWidget& OutRecord, float /*BaseElevation*/)
{
    FillRecordBase(OutRecord);
    OutRecord.BRep = Outline;
    const float Storey = GetLayerHeight();
    // A beam hangs from the ceiling; a pillar stands from floor to ceiling.
    OutRecord.Height = IsPillar() ? Storey : Height->Value;
    OutRecord.Floor = IsPillar() ? 0 : Storey - Height->Value;
    return true;
}

void HomePartWidgetAlone::SetWorkInfo(const FHomeWorkWidget& Record, bool bForce)
{
    TakeRecordId(Record);
    const std::vector<FVector2D>& Ring = Record.BRep;
    if (Ring.size() >= 2) {
        Outline = Ring;
        const FVector2D Along = Math::SafeNormal(Ring[1] - Ring[0]);
        SetAngle(AngleOf(Along));
        Fire(*Height, Record.Height);
        Fire(*Floor, Record.Floor);
        // The centre is the middle of the first edge and the edge that runs back along it; the half width is half
        // the distance between the two. An open ring of four is what this widget writes itself.
        double HalfWidth = 30;
        FVector2D Center = Location;
        for (std::size_t Edge = 2; Edge + 1 < Ring.size(); ++Edge) {
            const FVector2D Direction = Math::SafeNormal(Ring[Edge + 1] - Ring[Edge]);
            if (std::abs(static_cast<float>(glm::dot(Direction, Along))) < HomePartWall::ParallelCosine)
                continue;
            Center = (Ring[0] + Ring[1] + Ring[Edge] + Ring[Edge + 1]) / 4.0;
            HalfWidth = std::abs(Math::Cross(Direction, Ring[0] - Ring[Edge])) / 2;
            break;
        }
        Location = Center;
        if (Proxy)
            Proxy->SetLocation(Location);
        // Both are half extents.
        SetHalfSize(static_cast<float>(HalfWidth), static_cast<float>(glm::distance(Ring[0], Ring[1]) / 2), bForce);
    }
    bDirty = true;
}
